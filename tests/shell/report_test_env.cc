#include "report_test_env.h"

#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "store/store_global.h"
#include "test_files.h"

namespace kav {

ReportTest::ReportTest()
    : clock_(DateTime{*Date::from_ymd(2024, 1, 15), 14, 30, 5}),
      scoped_clock_(&clock_),
      scoped_printer_(&printer_) {
  install_store(store_.get());
  keys("");
  printer_.destinations = {"HP_LASER", "EPSON_LX"};
}

ReportTest::~ReportTest() {
  set_open_report(nullptr);
  shell() = ShellState();
}

void ReportTest::keys(const std::string& script) {
  // The printer choice and the run's mode carry over to the new console.
  const std::string cimp = shell().CIMP;
  const bool unattended = shell().LCREDAUTO;
  start_toolkit(script, &colours_, &console_);
  ShellState& s = shell();
  s.CIMP = cimp;
  s.LCREDAUTO = unattended;
  s.DEF_TAB_VER = "2401";
  s.header_data = [] { return HeaderData{"SES/XX", std::nullopt, "202401", "1"}; };
}

std::string ReportTest::row_at_wait(size_t wait, int r) const {
  return console_->screens().at(wait).latin1_text(r, 0, 80);
}

bool ReportTest::shown(const std::string& text) const {
  for (size_t w = 0; w < console_->screens().size(); ++w)
    for (int r = 0; r < 25; ++r)
      if (row_at_wait(w, r).find(text) != std::string::npos) return true;
  return false;
}

std::string ReportTest::contents(const std::string& name) const { return read(file(name)); }

}  // namespace kav
