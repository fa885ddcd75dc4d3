#include "app/screen_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "base/trim.h"
#include "menu_test_env.h"
#include "platform/keys.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/shell_state.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

// Every screen code a source of src/ gives its header, as written there.
std::set<std::string> header_codes() {
  const std::regex call(R"re(CABEC\("([^"]*)")re");
  std::set<std::string> codes;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(KAV_SOURCE_DIR) / "src")) {
    if (!e.is_regular_file() || e.path().extension() != ".cc") continue;
    std::ifstream in(e.path());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
      codes.insert((*m)[1]);
    }
  }
  return codes;
}

// Upper case without accents, as the program's other screen texts.
bool plain_upper(const std::string& text) {
  for (unsigned char c : text) {
    if (c < ' ' || c > '~' || (c >= 'a' && c <= 'z')) return false;
  }
  return true;
}

void expect_fits(const ScreenHelp& h) {
  SCOPED_TRACE("screen " + h.code);
  EXPECT_GE(h.lines.size(), 2u);
  EXPECT_LE(h.lines.size(), kHelpLines);
  EXPECT_FALSE(h.keys.empty());
  EXPECT_LE(h.keys.size(), kHelpKeys);
  for (const std::string& line : h.lines) {
    EXPECT_LE(line.size(), kHelpWidth) << line;
    EXPECT_TRUE(plain_upper(line)) << line;
  }
  size_t key_width = 0;
  for (const auto& [k, d] : h.keys) key_width = std::max(key_width, k.size());
  for (const auto& [k, d] : h.keys) {
    EXPECT_LE(key_width + 1 + d.size(), kHelpWidth) << d;
    EXPECT_TRUE(plain_upper(k) && plain_upper(d)) << k << " " << d;
  }
}

TEST(ScreenHelpTable, EveryHeaderCodeHasItsOwnRowThatFitsTheWindow) {
  const std::set<std::string> codes = header_codes();
  // The scan itself: the codes of the first screens are among those found.
  for (const char* known : {"0000  ", "ACESSO", "0108", "TAB."}) EXPECT_EQ(codes.count(known), 1u);
  for (const std::string& code : codes) {
    EXPECT_NE(screen_help(code).code, "") << "no help row for the screen \"" << code << "\"";
    EXPECT_EQ(screen_help(code).code, trim(code));
  }
  std::set<std::string> seen;
  for (const ScreenHelp& h : screen_helps()) {
    EXPECT_TRUE(seen.insert(h.code).second) << "two rows for " << h.code;
    expect_fits(h);
  }
  expect_fits(general_help());
  EXPECT_EQ(&screen_help("9999"), &general_help());
}

class ScreenHelpTest : public MenuTest {
 protected:
  void install(std::vector<std::vector<std::string>> kit = {}) {
    make_control({{"CTR_MVM", "202411"}, {"CTR_CRD", "A"}},
                 {{"SS_SIGL", "SMS-TESTE"}, {"SS_IN", "M"}, {"SS_CONDIC", "MS"},
                  {"SS_DPCNES", "01.24"}});
    kit.push_back({"55", "VERSAO", "202411a"});
    make_kit(kit);
  }
  // The first wait whose screen held `text`, or waits().
  size_t first_wait_showing(const std::string& text) const {
    for (size_t i = 0; i < waits(); ++i) {
      for (int r = 0; r < Screen::kRows; ++r) {
        if (row_at_wait(i, r).find(text) != std::string::npos) return i;
      }
    }
    return waits();
  }
  // Whether a wait showed the help window of `code` with its first line.
  bool help_shown(const std::string& code) const {
    return shown("AJUDA DA TELA " + code) && shown(screen_help(code).lines[0]);
  }
};

TEST_F(ScreenHelpTest, F1ShowsTheHelpOfTheScreenOnDisplayAndPutsTheScreenBack) {
  install();
  run("<F1> <ESC>");
  use_screen_help();
  CABEC("0112", "CONTROLE DE NUMERACAO DE APAC");
  const std::string before = row(12);
  EXPECT_EQ(keyboard().wait_key().code, key::kEsc);  // F1 was the hot key's
  EXPECT_TRUE(help_shown("0112"));
  EXPECT_TRUE(shown("INCLUI UMA FAIXA"));
  EXPECT_FALSE(shown("AJUDA DA TELA 0000"));
  EXPECT_EQ(row(12), before);
  EXPECT_GE(console->tones(), 1);
}

TEST_F(ScreenHelpTest, OnTheMenuAfterARoutineTheHelpIsTheMenusOwn) {
  install({{"01", "01", "UNIDADE DE TESTE"}});
  // Cadastro, Tabelas Nacionais, the first table: F1 there; back to the
  // menu (the routine's header gone with the screen put back), F1 again.
  run("<HOME><ENTER><HOME><DOWN><DOWN><DOWN><DOWN><ENTER><ENTER><F1> <ESC><ESC><F1> <ESC><ESC>");
  use_screen_help();
  EXPECT_EQ(main_bar(std::vector<std::string>(7, "P")), BarExit::kLogin);
  EXPECT_EQ(console->keys_left(), 0u);
  const size_t in_routine = first_wait_showing("AJUDA DA TELA 0107");
  const size_t on_menu = first_wait_showing("AJUDA DA TELA 0000");
  EXPECT_LT(in_routine, on_menu);
  EXPECT_LT(on_menu, waits());
  EXPECT_TRUE(help_shown("0107"));
}

TEST_F(ScreenHelpTest, WithoutAHeaderF1ShowsTheGeneralHelp) {
  install();
  run("<F1> <ESC>");
  use_screen_help();
  screen().fill(0, 0, Screen::kRows - 1, Screen::kCols - 1, ' ', 0);
  EXPECT_EQ(displayed_screen_code(), "");
  EXPECT_EQ(keyboard().wait_key().code, key::kEsc);
  EXPECT_TRUE(shown(general_help().lines[0]));
}

}  // namespace
}  // namespace kav
