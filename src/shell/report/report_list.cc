#include "shell/report/report_list.h"

#include <algorithm>

#include "base/clock.h"
#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "base/trim.h"
#include "platform/keys.h"
#include "shell/toolkit/array_cursor.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/text_viewer.h"

namespace kav {

namespace {

constexpr const char* kExtensions[] = {"DOC", "TXT", "PRN", "JAN", "FEV", "MAR", "ABR", "MAI",
                                       "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

int extension_rank(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string ext = latin1_upper(name.substr(dot + 1));
  for (size_t i = 0; i < std::size(kExtensions); ++i) {
    if (ext == kExtensions[i]) return int(i) + 1;
  }
  return 0;
}

// The program's tables, indexes and memos: data, not reports, whatever
// their names.
bool is_table_file(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = latin1_upper(name.substr(dot + 1));
  return ext == "DBF" || ext == "NTX" || ext == "DBT" || ext == "DBI";
}

ReportFile describe(const FileInfo& f) {
  const std::optional<DateTime> when = local_date_time(f.mtime());
  return ReportFile{f.name, f.size, when ? when->date.display() : "", when ? when->time_text() : ""};
}

void show_hint() {
  const Attr a = parse_scheme(SETCOR(Colour::MENSAGEM)).normal;
  const std::string head = "<ENTER> visualizar / <ESC> sair / ";
  const std::string tail = " escolher  <P> imprimir";
  const int width = int(head.size() + 4 + tail.size());
  const int col = 40 - width / 2;
  Screen& s = screen();
  s.fill(23, 1, 23, 78, ' ', a);
  s.put(23, col, head, a);
  const Glyph arrows[4] = {glyph::kArrowUp, glyph::kArrowDown, glyph::kArrowLeft, glyph::kArrowRight};
  for (int i = 0; i < 4; ++i) s.put_glyph(23, col + int(head.size()) + i, arrows[i], a);
  s.put(23, col + int(head.size()) + 4, tail, a);
}

void print(const std::string& name) {
  if (!shell().print_file) return MENSAGEM(ESPERE, "IMPRESSAO NAO DISPONIVEL NESTA INSTALACAO");
  const Status st = shell().print_file(name);
  if (!st.ok()) MENSAGEM(ESPERE, "NAO FOI POSSIVEL IMPRIMIR " + name + ": " + st.message());
}

void browse_reports(const std::vector<ReportFile>& files) {
  ArrayCursor cursor(files.size());
  Browse b(&cursor, nullptr, nullptr, nullptr, nullptr);
  b.set_window(8, 1, 20, 78);
  const auto at = [&]() -> const ReportFile& { return files[cursor.row()]; };
  b.add_column("Nome", 35, [&] { return at().name; });
  b.add_column("Tamanho", 12, [&] { return pad_left(std::to_string(at().size), 12); });
  b.add_column("Data", 10, [&] { return at().date; });
  b.add_column("Hora", 8, [&] { return at().time; });
  for (;;) {
    show_hint();
    b.stabilize();
    const int code = keyboard().wait_key().code;
    if (code == key::kEsc) return;
    if (b.navigate(code)) continue;
    if (code == key::kEnter) view_whole_screen(at().name);
    if (code == 'P' || code == 'p') print(at().name);
  }
}

}  // namespace

std::vector<ReportFile> report_files(const std::string& folder) {
  std::vector<ReportFile> files;
  for (const FileInfo& f : regular_files(folder)) {
    if (latin1_upper(f.name[0]) == 'R' && !is_table_file(f.name)) files.push_back(describe(f));
  }
  for (const char* extra : {"LERNOTAS.TXT", "falha.prn"}) {
    FileInfo f;
    if (auto path = resolve_path(folder + "/" + extra);
        path && file_system().Stat(*path, &f).ok() && f.regular()) {
      f.name = base_name(*path);
      files.push_back(describe(f));
    }
  }
  std::sort(files.begin(), files.end(), [](const ReportFile& a, const ReportFile& b) {
    const int ra = extension_rank(a.name), rb = extension_rank(b.name);
    if (ra != rb) return ra < rb;
    return latin1_upper(a.name) < latin1_upper(b.name);
  });
  return files;
}

void VER1() {
  struct Suspended {
    Keyboard::HotKeys keys = keyboard().suspend_hot_keys();
    ~Suspended() { keyboard().reinstate_hot_keys(std::move(keys)); }
  } suspended;
  const std::vector<ReportFile> files = report_files(".");
  if (files.empty()) return MENSAGEM(ESPERE, "NADA PARA MOSTRAR !");
  DialogGuard guard;
  const Region saved = screen().save_all();
  const Attr a = current_scheme().normal;
  screen().fill(7, 1, 20, 78, ' ', a);
  screen().put(7, 1, "Relatorios gerados no seu diretorio ----------------------> Funcao Visualizar ", a);
  browse_reports(files);
  screen().restore(saved);
}

}  // namespace kav
