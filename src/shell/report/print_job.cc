#include "shell/report/print_job.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "platform/printer.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr const char* kJobTitle = "KAV / SUS - Impressao";
constexpr const char* kCancelled = " *** IMPRESSAO CANCELADA PELO USUARIO **** ";

// Rows of text gathered into pages: two empty rows open every page, a page
// is full two rows before its last one, and pages are separated by form
// feeds. A page is started only when a row is about to go on it, so no
// empty page is ever sent.
class PageLayout {
 public:
  explicit PageLayout(int page_lines) : last_row_(page_lines - 1) { start_page(); }

  // A form feed in the text: what follows goes on a new page, unless the
  // current one has nothing on it yet.
  void form_feed() {
    if (has_text_) full_ = true;
  }

  void put(const std::string& row) {
    if (full_) start_page();
    out_ += row;
    out_ += "\r\n";
    has_text_ = true;
    if (++row_ >= last_row_ - 2) full_ = true;
  }

  std::string take() { return std::move(out_); }

 private:
  void start_page() {
    if (!out_.empty()) out_ += '\f';
    out_ += "\r\n\r\n";
    row_ = 2;
    has_text_ = full_ = false;
  }

  const int last_row_;
  int row_ = 0;
  bool has_text_ = false, full_ = false;
  std::string out_;
};

// Puts one line of the text as rows of at most `cut` characters.
void put_cut(PageLayout* pages, std::string_view line, size_t cut) {
  size_t at = 0;
  do {
    pages->put(std::string(line.substr(at, cut)));
    at += cut;
  } while (at < line.size());
}

// Lays `text` out in rows of at most `cut` characters. A form feed anywhere
// in a line starts a new page (blanks before it at the start of the line go
// with it) and the rest of the line is that page's first row; a form feed
// that ends the text adds no page. Esc stops it with the cancellation row.
std::string lay_out(const std::string& text, size_t cut, int page_lines) {
  PageLayout pages(page_lines);
  const std::vector<std::string> lines = text_lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (keyboard().escape_pressed()) {
      pages.put(kCancelled);
      break;
    }
    std::string_view line = lines[n];
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line[first] == '\f') line.remove_prefix(first);
    bool fed = false;
    for (size_t ff; (ff = line.find('\f')) != std::string_view::npos; line.remove_prefix(ff + 1)) {
      if (ff > 0) put_cut(&pages, line.substr(0, ff), cut);
      pages.form_feed();
      fed = true;
    }
    if (!line.empty() || !fed || n + 1 < lines.size()) put_cut(&pages, line, cut);
  }
  return pages.take();
}

void warn(const std::vector<std::string>& lines) {
  if (!shell().LCREDAUTO) {
    MENSAGEM2(lines);
    return;
  }
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : " ") + l;
  log_unattended(text);
}

}  // namespace

bool IMPRIME_WINDOWS(const std::string& file, int width, const std::string& printer) {
  std::string text;
  if (!read_file(file, &text).ok()) return false;
  const std::string destination = printer.empty() ? kDefaultPrinter : printer;
  Printer& p = current_printer();
  bool ready = false;
  std::string reason;
  if (!p.Ready(destination, &ready, &reason).ok()) {
    warn({"ATENCAO !!! Nao foi possivel Iniciar a Impressao,",
          "Favor Verificar se a Impressora esta Ligada."});
    return false;
  }
  PrintJob job;
  job.destination = destination;
  job.title = kJobTitle;
  job.raw = false;
  job.size = width == 80 ? PrintSize::kNormal : PrintSize::kCondensed;
  const size_t cut = job.size == PrintSize::kNormal ? 85 : 150;
  job.data = lay_out(text, cut, p.PageLines(destination, job.size));
  if (!p.Print(job).ok()) {
    warn({"ATENCAO !!! Nao foi possivel Iniciar a Impressao,", "Favor Verificar a Impressora"});
    return false;
  }
  (void)file_system().RemoveFile(file);
  return true;
}

Status print_file_unchanged(const std::string& path) {
  PrintJob job;
  const Status read = read_file(path, &job.data);
  if (read.is_not_found()) return Status::NotFound("arquivo " + path + " nao encontrado");
  KAV_RETURN_IF_ERROR(read);
  job.destination = shell().CIMP.empty() ? kDefaultPrinter : shell().CIMP;
  const size_t slash = path.rfind('/');
  job.title = slash == std::string::npos ? path : path.substr(slash + 1);
  return current_printer().Print(job);
}

}  // namespace kav
