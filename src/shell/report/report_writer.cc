#include "shell/report/report_writer.h"

#include "shell/toolkit/shell_state.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::unique_ptr<ReportWriter>& open_slot() {
  static std::unique_ptr<ReportWriter> slot;
  return slot;
}

}  // namespace

Status ReportWriter::ToFile(const std::string& path, std::unique_ptr<ReportWriter>* out) {
  std::unique_ptr<ReportWriter> r(new ReportWriter());
  r->path_ = path;
  r->file_ = std::make_unique<ReplacingFile>(path);
  KAV_RETURN_IF_ERROR(r->file_->Open());
  *out = std::move(r);
  return Status::Ok();
}

std::unique_ptr<ReportWriter> ReportWriter::InMemory() {
  return std::unique_ptr<ReportWriter>(new ReportWriter());
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::emit(std::string_view bytes) {
  if (closed_ || !status_.ok()) return;
  if (file_ == nullptr) {
    memory_.append(bytes);
    return;
  }
  status_ = file_->Append(bytes);
}

void ReportWriter::say(int line, int col, std::string_view text) {
  if (line < line_) eject();
  if (col < 0) col = 0;
  while (line_ < line) {
    emit(kLineEnd);
    ++line_;
    col_ = 0;
  }
  if (col < col_) {
    emit("\r");
    col_ = 0;
  }
  if (col > col_) emit(std::string(size_t(col - col_), ' '));
  emit(text);
  col_ = col + int(text.size());
  if (!text.empty()) page_blank_ = false;
}

void ReportWriter::control(std::string_view bytes) { emit(bytes); }

void ReportWriter::eject() {
  emit("\f");
  line_ = col_ = 0;
  ++pages_;
  page_blank_ = true;
}

void ReportWriter::closing_lines() {
  emit(kLineEnd);
  emit(kLineEnd);
  emit("  ");
  emit(kLineEnd);
  emit("  ");
  line_ += 3;
  col_ = 2;
}

Status ReportWriter::Close() {
  if (closed_) return status_;
  closed_ = true;
  if (file_ == nullptr || !status_.ok()) {
    file_.reset();  // a failed file report leaves what was there before
    return status_;
  }
  status_ = file_->Commit();
  file_.reset();
  return status_;
}

ReportWriter* open_report() { return open_slot().get(); }

std::unique_ptr<ReportWriter> set_open_report(std::unique_ptr<ReportWriter> r) {
  std::unique_ptr<ReportWriter> previous = std::move(open_slot());
  open_slot() = std::move(r);
  return previous;
}

ReportWriter& report() {
  if (open_report() == nullptr) analyst_abort("Sr(a). Analista: RELATORIO NAO ABERTO");
  return *open_report();
}

void report_say(int line, int col, std::string_view text) { report().say(line, col, text); }

bool report_page_full(int margin) { return report().line() > shell().MAXLINPAG + margin; }

std::string program_folder() { return store().context().folder; }

std::string program_file(const std::string& name) { return program_folder() + "/" + name; }

}  // namespace kav
