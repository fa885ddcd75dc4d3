#include "platform/printer.h"

#include <algorithm>

namespace kav {

namespace {
Printer* g_current = nullptr;
}  // namespace

Printer& current_printer() { return g_current != nullptr ? *g_current : cups_printer(); }

Printer* set_current_printer(Printer* printer) {
  Printer* previous = g_current;
  g_current = printer;
  return previous;
}

Status RecordingPrinter::Destinations(std::vector<std::string>* names) {
  *names = destinations;
  return Status::Ok();
}

Status RecordingPrinter::Ready(const std::string& destination, bool* is_ready,
                               std::string* reason) {
  if (destination != kDefaultPrinter && !destinations.empty() &&
      std::find(destinations.begin(), destinations.end(), destination) == destinations.end()) {
    return Status::NotFound("impressora " + destination + " nao encontrada");
  }
  *is_ready = ready;
  reason->assign(ready ? "" : "impressora parada");
  return Status::Ok();
}

int RecordingPrinter::PageLines(const std::string&, PrintSize) { return page_lines; }

Status RecordingPrinter::Print(const PrintJob& job) {
  if (refuse_jobs) return Status::IoError("trabalho recusado pela impressora");
  jobs.push_back(job);
  return Status::Ok();
}

}  // namespace kav
