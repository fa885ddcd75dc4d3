// A program folder with a store, the toolkit on a script console, a fixed
// clock in January 2024 and a recording printer, for the report tests.
#pragma once

#include <memory>
#include <string>

#include "../store/store_fixture.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "toolkit_test_env.h"

namespace kav {

class ReportTest : public kav::testing::StoreFixture {
 protected:
  ReportTest();
  ~ReportTest() override;

  // Starts the toolkit again with `script` as the keys.
  void keys(const std::string& script);
  // Text of a screen row at the n-th wait.
  std::string row_at_wait(size_t wait, int r) const;
  // Whether `text` was on a screen row at any wait.
  bool shown(const std::string& text) const;
  std::string contents(const std::string& name) const;

  std::unique_ptr<ScriptConsole> console_;
  MemoryColourTable colours_;
  FixedClock clock_;
  ScopedClock scoped_clock_;
  RecordingPrinter printer_;
  ScopedPrinter scoped_printer_;
};

}  // namespace kav
