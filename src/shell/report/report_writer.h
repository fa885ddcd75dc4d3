// The report being written: text placed by line and column, as a line
// printer receives it. Moving down ends lines (CR LF), moving along writes
// blanks, a column to the left of the current one goes back to the start of
// the line (a CR) and overstrikes, and a line above the current one starts
// a new page (form feed). Output goes to a file, written under a temporary
// name and put in place when the report closes, or is kept in memory for a
// raw print job. Write errors are kept and answered when the report closes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/replacing_file.h"
#include "base/status.h"

namespace kav {

class ReportWriter {
 public:
  // A report into `path`, replacing it when the report closes.
  static Status ToFile(const std::string& path, std::unique_ptr<ReportWriter>* out);
  // A report kept in memory (bytes()).
  static std::unique_ptr<ReportWriter> InMemory();

  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // Writes `text` at (line, col) of the page.
  void say(int line, int col, std::string_view text);
  // Writes `text` at `col` of the next line.
  void say_next(int col, std::string_view text) { say(line_ + 1, col, text); }
  // Bytes that take no room on the line (printer control sequences).
  void control(std::string_view bytes);
  // Starts a new page: a form feed, back to line 0 column 0.
  void eject();
  // The closing lines of every report: a blank line and two lines of two
  // blanks.
  void closing_lines();

  int line() const { return line_; }
  int col() const { return col_; }
  // Pages started so far (form feeds written).
  int pages() const { return pages_; }
  // True when nothing has been placed since the last page start.
  bool page_blank() const { return page_blank_; }
  // Whether a block of `lines` more lines still fits on the page whose last
  // printable line is `last_line` (MAXLINPAG and the report's margin).
  bool fits(int lines, int last_line) const { return line_ + lines <= last_line; }

  // The first write error, if any.
  const Status& status() const { return status_; }
  // Flushes and closes: a file report is put in place only when every
  // write succeeded. Answers the first error.
  Status Close();
  // The path of a file report ("" in memory).
  const std::string& path() const { return path_; }
  // Everything written to an in-memory report.
  const std::string& bytes() const { return memory_; }

 private:
  ReportWriter() = default;
  void emit(std::string_view bytes);

  std::string path_;
  std::unique_ptr<ReplacingFile> file_;
  std::string memory_;
  Status status_;
  bool closed_ = false;
  int line_ = 0, col_ = 0, pages_ = 0;
  bool page_blank_ = true;
};

// The report open between the output choice and its end; nullptr when none.
ReportWriter* open_report();
// Installs `r` as the open report (nullptr: none) and answers the previous one.
std::unique_ptr<ReportWriter> set_open_report(std::unique_ptr<ReportWriter> r);
// The open report; a report function called without one is a programming error.
ReportWriter& report();

// Free functions over the open report, for the report bodies.
void report_say(int line, int col, std::string_view text);
// True when the open report's line has passed `MAXLINPAG` + margin.
bool report_page_full(int margin = 0);

// The program folder (the store's folder) and a file in it.
std::string program_folder();
std::string program_file(const std::string& name);

}  // namespace kav
