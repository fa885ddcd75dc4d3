// The real kav32 on a demo folder whose path is long enough to run through
// a frame: every built screen, reached from the menu bar, keeps the frames
// of its boxes whole at every wait for a key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "kav32_run.h"
#include "temp_dir.h"

namespace kav {
namespace {

using Rows = std::vector<std::u32string>;

// The 25 rows of one dumped screen (after its "=== reason ===" line), as
// code points.
Rows screen_rows(const std::string& dump) {
  Rows rows;
  size_t at = dump.find('\n') + 1;
  while (rows.size() < 25 && at < dump.size()) {
    const size_t end = dump.find('\n', at);
    std::u32string row;
    for (size_t i = at; i < end;) {
      const unsigned char b = static_cast<unsigned char>(dump[i]);
      const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
      char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
      for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (dump[i + k] & 0x3F);
      row += cp;
      i += 1 + extra;
    }
    rows.push_back(row);
    at = end + 1;
  }
  return rows;
}

// The characters of one kind of frame and the tees that may join its sides.
struct Family {
  char32_t top_left, horizontal, top_right, vertical, bottom_right, bottom_left;
  std::u32string joins;
};
const Family kFamilies[] = {
    {U'┌', U'─', U'┐', U'│', U'┘', U'└', U"┬┴├┤┼"},
    {U'╔', U'═', U'╗', U'║', U'╝', U'╚', U"╦╩╠╣╬╤╧╟╢"},
    {U'╒', U'═', U'╕', U'│', U'╛', U'╘', U"╤╧"},
    {U'╓', U'─', U'╖', U'║', U'╜', U'╙', U"╥╨"},
};

bool line_drawing(char32_t g) { return g >= 0x2500 && g <= 0x257F; }

// A cell of a top or bottom border: the line, a tee, or the letters of a
// title written on it; never a piece of another frame.
bool border_cell(const Family& f, char32_t g) {
  return g == f.horizontal || f.joins.find(g) != std::u32string::npos || !line_drawing(g);
}

// A cell of a side: the line, a tee, or a scroll bar's track and thumb.
bool side_cell(const Family& f, char32_t g) {
  return g == f.vertical || f.joins.find(g) != std::u32string::npos || g == U'░' || g == U'▓';
}

// What is broken in the box whose top-left corner is at (top, left); empty
// when it is whole.
std::string box_fault(const Rows& s, const Family& f, int top, int left) {
  const auto at = [&](int r, int c) { return c < int(s[r].size()) ? s[r][c] : U' '; };
  const auto where = [](int r, int c) { return "(" + std::to_string(r) + "," + std::to_string(c) + ")"; };
  int right = left + 1;
  while (right < 80 && at(top, right) != f.top_right) {
    if (!border_cell(f, at(top, right))) return "top border at " + where(top, right);
    ++right;
  }
  if (right == 80) return "no top-right corner for " + where(top, left);
  int bottom = top + 1;
  while (bottom < int(s.size()) && at(bottom, left) != f.bottom_left) {
    if (!side_cell(f, at(bottom, left))) return "left side at " + where(bottom, left);
    ++bottom;
  }
  if (bottom == int(s.size())) return "no bottom-left corner for " + where(top, left);
  for (int r = top + 1; r < bottom; ++r) {
    if (!side_cell(f, at(r, right))) return "right side at " + where(r, right);
  }
  if (at(bottom, right) != f.bottom_right) return "bottom-right corner at " + where(bottom, right);
  for (int c = left + 1; c < right; ++c) {
    if (!border_cell(f, at(bottom, c))) return "bottom border at " + where(bottom, c);
  }
  return "";
}

// The faults of every box on the screen.
std::vector<std::string> frame_faults(const Rows& s) {
  std::vector<std::string> faults;
  for (int r = 0; r < int(s.size()); ++r) {
    for (int c = 0; c < int(s[r].size()); ++c) {
      for (const Family& f : kFamilies) {
        if (s[r][c] != f.top_left) continue;
        if (std::string fault = box_fault(s, f, r, c); !fault.empty()) faults.push_back(fault);
      }
    }
  }
  return faults;
}

// Keys that open bar item `n` (1-7) and entry `m` of its submenu.
std::string open(int n, int m) {
  std::string keys = "<HOME>";
  for (int i = 1; i < n; ++i) keys += "<RIGHT>";
  keys += "<ENTER><HOME>";
  for (int i = 1; i < m; ++i) keys += "<DOWN>";
  return keys + "<ENTER>";
}

// The start's notice of the demo, and the way out from the bar.
const std::string kNotice = " ";
const std::string kLeave = "<HOME><LEFT><ENTER>";

// A screen reached from the bar, and the keys that bring the bar back.
struct Visit {
  const char* name;
  std::string keys;
  const char* shows;  // a text of the screen, to know it was reached
};

class ScreenFrames : public testing::Test {
 protected:
  ScreenFrames()
      : folder_(dir_ / "pasta de instalacao do programa KAV na secretaria/producao mensal"),
        kav_(folder_) {
    std::filesystem::create_directories(std::filesystem::path(folder_).parent_path());
    const std::string cmd = "'" + std::string(KAV_BIN_DIR) + "/kavfix' demo '" + folder_ + "' >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }

  // Runs each visit from the bar, then leaves; every screen shown on the
  // way keeps its frames whole.
  void check(const std::vector<Visit>& visits) {
    ASSERT_GE(folder_.size(), 60u);
    for (const Visit& v : visits) {
      SCOPED_TRACE(v.name);
      EXPECT_EQ(kav_.run(kNotice + v.keys + kLeave, {"A", "K"}), 0) << kav_.err();
      EXPECT_TRUE(kav_.shown(v.shows));
      EXPECT_TRUE(kav_.shown("Encerramento da execução do KAV/SUS"));
      const std::vector<std::string> screens = kav_.screens();
      EXPECT_GT(screens.size(), 3u);
      for (const std::string& dump : screens) {
        for (const std::string& fault : frame_faults(screen_rows(dump))) {
          ADD_FAILURE() << fault << "\n" << dump;
        }
      }
    }
  }

  TempDir dir_;
  std::string folder_;
  Kav32Run kav_;
};

TEST_F(ScreenFrames, EveryBuiltScreenKeepsItsFramesWhole) {
  // A report whose name is longer than the viewer's title has room for.
  const std::string report = folder_ + "/RELATORIO_DA_PRODUCAO_AMBULATORIAL_DO_MES_DE_NOVEMBRO_"
                                       "DE_2026_POR_ESTABELECIMENTO_E_PROCEDIMENTO.TXT";
  ASSERT_TRUE(replace_file_contents(report, "linha um\r\nlinha dois\r\n").ok());
  const std::string back = "<ESC><ESC>";  // the screen, then its submenu
  check({
      {"menu bar and its hints", "<RIGHT><RIGHT><RIGHT><RIGHT><RIGHT><RIGHT>",
       "SAÍDA DO SISTEMA"},
      {"NUMERACAO DE APAC", open(1, 6) + back, "Numeracao Inicial"},
      {"EMISSAO ACOMPANHAMENTO DOS ESTABELECIMENTOS", open(2, 2) + back, "Um ESTABELECIMENTO"},
      {"IMPORTACAO DE ORCAMENTO AMBULATORIAL", open(2, 4) + back,
       "Especifique o caminho de origem"},
      {"EXPORTACAO DE ORCAMENTO AMBULATORIAL", open(2, 5) + back,
       "Especifique o caminho de origem"},
      {"EMISSAO RELACAO DE VALOR BRUTO", open(5, 2) + back, "NÃO FOI PROCESSADO O VALOR BRUTO"},
      {"INDEXACAO of every table", open(6, 1) + "<END><ENTER> " + back, "TERMINO DA INDEXACAO"},
      {"TROCA DE SENHA", open(6, 5) + back, "DIGITE A SENHA ATUAL"},
      {"AUTORIZACOES DE USO", open(6, 6) + back, "CADASTRO│ORCAMENT"},
      {"TIPO DE IMPRESSORA", open(6, 7) + back, "JATO DE TINTA/LASER"},
      {"BASE DE DADOS VBQ", open(6, 12) + back, "IMPORTAR REMESSA VBQ"},
      {"relatorios (F12) and the viewer", "<F12><DOWN><ENTER><ESC><ESC>", "linha dois"},
  });
}

// The registry screens: the national tables' pick list reaches down to the
// work area's bottom frame line, and the registry import writes its folder
// through the right border.
TEST_F(ScreenFrames, RegistryScreensKeepTheirFramesWhole) {
  check({
      {"TABELAS NACIONAIS", open(1, 5) + "<ESC><ESC>", "TIPO DE PRESTADOR"},
      {"IMP.TXT CNES E TERC.BRASIL", open(1, 7) + "<ESC><ESC>", "Informe o Filtro para gestao"},
  });
}

}  // namespace
}  // namespace kav
