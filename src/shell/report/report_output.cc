#include "shell/report/report_output.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/file_system.h"
#include "base/trim.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "shell/common/settings_files.h"
#include "shell/report/print_job.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_header.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/array_cursor.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/menu.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

constexpr int kFilePageLines = 54;
constexpr const char* kJobTitle = "KAV / SUS - Impressao";
constexpr const char* kCannotPrint =
    "ATENCAO !!! Nao foi possivel Iniciar a Impressao, Favor Verificar se a Impressora esta "
    "Ligada.";

// Where the open report goes.
enum class Target { kNone, kFile, kDefaultPrinter, kSpool };

struct Output {
  Target target = Target::kNone;
  std::string printer;  // the destination of a printed report
};

Output& output() {
  static Output o;
  return o;
}

void start(std::unique_ptr<ReportWriter> r, Target target, const std::string& printer) {
  set_open_report(std::move(r));
  output() = Output{target, printer};
}

// Takes the open report away, closed; answers the close status.
Status finish(std::unique_ptr<ReportWriter>* r) {
  *r = set_open_report(nullptr);
  if (*r == nullptr) return Status::Ok();
  return (*r)->Close();
}

void remove_spool() {
  const Status st = file_system().RemoveFile(program_file(kSpoolFile));
  if (!st.ok() && !st.is_not_found())
    MENSAGEM(ESPERE, std::string("NAO FOI POSSIVEL APAGAR ") + kSpoolFile + ": " + st.message());
}

// A report still open when another one starts is closed without printing.
void drop_open_report() {
  std::unique_ptr<ReportWriter> r;
  const Status st = finish(&r);
  if (output().target == Target::kSpool) remove_spool();
  output() = Output();
  if (!st.ok()) MENSAGEM(ESPERE, "ERRO AO GRAVAR O RELATORIO: " + st.message());
}

bool open_file(const std::string& name) {
  shell().MAXLINPAG = kFilePageLines;
  std::unique_ptr<ReportWriter> r;
  const Status st = ReportWriter::ToFile(program_file(name), &r);
  if (!st.ok()) {
    MENSAGEM(ESPERE, "NAO FOI POSSIVEL CRIAR O ARQUIVO " + name + ": " + st.message());
    return false;
  }
  start(std::move(r), Target::kFile, "");
  return true;
}

// The box with the two buttons: 1 printer, 2 file, 0 Esc.
int ask_output(const std::string& file_name) {
  const std::string button = pad_right(file_name, 13);
  const std::vector<std::string> lines = {"ESCOLHA O TIPO DE SAIDA :",
                                          "",
                                          "IMPRESSORA    - IMPRIME PRN/USB/REDE     ",
                                          button + " - CRIA ARQUIVO NO DIRETORIO",
                                          "",
                                          "TECLE <ESC> PARA ABANDONAR",
                                          ""};
  const std::string printer_button = "IMPRESSORA";
  size_t w = printer_button.size() + 3 + button.size();
  for (const std::string& l : lines) w = std::max(w, l.size());
  const int h = int(lines.size()) + 1;
  const int r = (24 - h) / 2, c = (80 - int(w)) / 2;
  DialogGuard guard;
  ColourGuard colour;
  Screen& s = screen();
  const Region saved = s.save(r - 1, c - 2, r + h, c + int(w) + 1);
  set_colour(SETCOR(Colour::CAMPOSAY));
  const Attr a = current_scheme().normal;
  s.fill(r - 1, c - 2, r + h, c + int(w) + 1, ' ', a);
  draw_frame(r - 1, c - 2, r + h, c + int(w) + 1, 1, a);
  for (size_t i = 0; i < lines.size(); ++i) s.put(r + int(i), c, lines[i], a);
  const int first = c + (int(w) - int(printer_button.size() + 3 + button.size())) / 2;
  const std::vector<MenuPrompt> buttons = {
      {r + h - 1, first, printer_button, ""},
      {r + h - 1, first + int(printer_button.size()) + 3, button, ""}};
  const int choice = menu_choice(buttons);
  s.restore(saved);
  return choice;
}

// The panel with the file name: prefix letter, 30 characters, month.
bool ask_file_name(const std::string& default_name, const std::string& month, std::string* name) {
  const std::string prefix = default_name.substr(0, 1);
  std::string rest = pad_right(default_name.size() > 1 ? default_name.substr(1) : "", 30).substr(0, 30);
  const auto full = [&] { return prefix + trim(rest) + "." + month; };
  DialogGuard guard(CursorShape::kNormal);
  ColourGuard colour;
  Screen& s = screen();
  const Region saved = s.save(7, 20, 12, 60);
  set_colour(SETCOR(Colour::MENU));
  const Attr a = current_scheme().normal;
  s.fill(7, 21, 10, 58, ' ', a);
  SOMBRA(7, 21, 10, 58);
  s.put(7, 21, "                                      ", a);
  s.put(8, 21, " ALTERE OU CONFIRME O NOME DO ARQUIVO ", a);
  s.put(9, 21, " TECLE <ENTER> PARA CONFIRMAR O NOME: ", a);
  s.put(10, 22, prefix, a);
  s.put(10, 53, "." + month, a);
  EntryForm form;
  form.text(10, 23, &rest, std::string(30, 'X')).valid([&] { return FILEVALID(full()); });
  const bool ok = form.read();
  s.restore(saved);
  if (ok) *name = full();
  return ok;
}

bool printer_ready(const std::string& printer) {
  for (;;) {
    bool ready = false;
    std::string reason;
    if (current_printer().Ready(printer, &ready, &reason).ok() && ready) return true;
    if (CONFIRMA("IMPRESSORA NAO ESTA PREPARADA.  VERIFICO DE NOVO ? ") != "S") return false;
  }
}

constexpr const char* kNoPrinter = "Impressora nao encontrada!";

bool any_printer() {
  std::vector<std::string> names;
  return current_printer().Destinations(&names).ok() && !names.empty();
}

bool open_printer() {
  const std::string printer = ESCOLHEIMP();
  if (printer.empty()) return false;
  MENSAGEM(ESPERE, "PREPARE A IMPRESSORA");
  if (keyboard().last_key() == key::kEsc || !printer_ready(printer)) return false;
  if (printer == kDefaultPrinter) {
    start(ReportWriter::InMemory(), Target::kDefaultPrinter, printer);
    return true;
  }
  remove_spool();
  std::unique_ptr<ReportWriter> r;
  const Status st = ReportWriter::ToFile(program_file(kSpoolFile), &r);
  if (!st.ok()) {
    MENSAGEM(ESPERE, std::string("NAO FOI POSSIVEL CRIAR ") + kSpoolFile + ": " + st.message());
    return false;
  }
  start(std::move(r), Target::kSpool, printer);
  return true;
}

bool choose(const std::string& default_name) {
  drop_open_report();
  const std::string month = month_abbreviation(open_competence());
  const std::string file_name = default_name + "." + month;
  if (shell().LCREDAUTO) {
    if (FILEVALID(file_name)) return open_file(file_name);
    MENSAGEM(ESPERE, "NOME DE ARQUIVO INVALIDO: " + file_name);
    return false;
  }
  for (;;) {
    const int choice = ask_output(file_name);
    // Without a printer the operator is asked again, for a file or to give up.
    if (choice == 1 && !any_printer()) {
      MENSAGEM(ESPERE, kNoPrinter);
      continue;
    }
    if (choice == 1) return open_printer();
    std::string name;
    if (choice == 2 && ask_file_name(default_name, month, &name)) return open_file(name);
    return false;
  }
}

bool close_report() {
  ReportWriter* open = open_report();
  if (open != nullptr) open->closing_lines();
  std::unique_ptr<ReportWriter> r;
  const Status st = finish(&r);
  const Output out = output();
  output() = Output();
  if (!st.ok()) {
    MENSAGEM(ESPERE, "ERRO AO GRAVAR O RELATORIO: " + st.message());
    if (out.target == Target::kSpool) remove_spool();
    return false;
  }
  if (out.target == Target::kSpool) return IMPRIME_WINDOWS(program_file(kSpoolFile), 136, out.printer);
  if (out.target != Target::kDefaultPrinter) return true;
  PrintJob job;
  job.destination = kDefaultPrinter;
  job.title = kJobTitle;
  job.data = r->bytes();
  if (current_printer().Print(job).ok()) return true;
  MENSAGEM(ESPERE, kCannotPrint);
  return false;
}

// The list of destinations in a double frame with the current choice below.
std::string choose_destination(const std::vector<std::string>& names) {
  size_t longest = 35;
  for (const std::string& n : names) longest = std::max(longest, n.size());
  const int w = int(longest), h = std::min<int>(int(names.size()), 10);
  const int bottom = 13 + h, right = 25 + w;
  DialogGuard guard;
  ColourGuard colour;
  Screen& s = screen();
  const Region saved = s.save(7, 24, bottom, right);
  set_colour(SETCOR(Colour::MENU));
  const Attr a = current_scheme().normal;
  s.fill(7, 24, bottom, right, ' ', a);
  draw_frame(7, 24, bottom, right, 2, a);
  const std::string title = "Escolha a saida da impressora";
  s.put(8, 25 + (w - int(title.size())) / 2, title, a);
  s.fill(9, 25, 9, right - 1, glyph::kHorizontal, a);
  s.fill(bottom - 2, 25, bottom - 2, right - 1, glyph::kHorizontal, a);
  s.put(bottom - 1, 25, "Atual :" + shell().CIMP, a);
  ArrayCursor cursor(names.size());
  Browse b(&cursor, nullptr, nullptr, nullptr, nullptr);
  b.set_window(10, 25, 9 + h, right - 1);
  b.set_colour(SETCOR(Colour::MENU));
  b.add_column("", w, [&] { return names[cursor.row()]; });
  std::string chosen;
  for (;;) {
    b.stabilize();
    const int code = keyboard().wait_key().code;
    if (code == key::kEsc) break;
    if (b.navigate(code)) continue;
    if (code == key::kEnter) {
      chosen = names[cursor.row()];
      break;
    }
  }
  s.restore(saved);
  return chosen;
}

}  // namespace

bool OPTA_SAIDA(OutputStep step, const std::string& default_name) {
  return step == ESCOLHER ? choose(default_name) : close_report();
}

std::string ESCOLHEIMP() {
  std::vector<std::string> names;
  if (!current_printer().Destinations(&names).ok() || names.empty()) {
    MENSAGEM(ESPERE, kNoPrinter);
    return "";
  }
  names.push_back(kDefaultPrinter);
  const std::string chosen = choose_destination(names);
  ShellState& s = shell();
  if (chosen.empty()) {
    s.MAXLINPAG = kFilePageLines;
    return "";
  }
  const int lines = current_printer().PageLines(chosen, PrintSize::kCondensed);
  if (lines > 6) s.MAXLINPAG = lines - 6;
  s.CIMP = chosen;
  const Status st = save_printer_choice(program_folder());
  if (!st.ok()) MENSAGEM(ESPERE, "NAO FOI POSSIVEL GRAVAR IMPRESS.MEM: " + st.message());
  return chosen;
}

bool FTECLA_ESC() {
  if (keyboard().poll().code != key::kEsc) return false;
  if (ReportWriter* r = open_report()) {
    const std::string notice = " I M P R E S S A O   C A N C E L A D A ";
    r->control(IMPGER(DESCOMPRIMIR));
    const int line = r->line() + 3;
    r->say(line, 26, notice);
    r->say(line, 26, notice);
    r->say(line + 1, 50, ".");
    r->eject();
  }
  // What was written goes to its file; nothing of it is printed.
  const Target target = output().target;
  std::unique_ptr<ReportWriter> r;
  const Status st = finish(&r);
  output() = Output();
  if (target == Target::kSpool) remove_spool();
  if (!st.ok()) MENSAGEM(ESPERE, "ERRO AO GRAVAR O RELATORIO: " + st.message());
  keyboard().clear();
  MENSAGEM(ESPERE, "IMPRESSAO CANCELADA.");
  return true;
}

bool FILEVALID(const std::string& name) {
  static const std::string kRefused = "ªº°§¬¢£!#$%¨&*()+={}:;/?\\|,<>@\"'";
  const size_t dot = name.find('.');
  if (name.empty() || dot == std::string::npos || dot == 0) return false;
  if (dot > 31 || name.size() - dot - 1 > 3) return false;
  if (name.find("..") != std::string::npos) return false;
  for (const char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || kRefused.find(c) != std::string::npos) return false;
  }
  return true;
}

}  // namespace kav
