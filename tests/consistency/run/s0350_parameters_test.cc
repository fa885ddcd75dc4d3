// The parameter screen of the consistency run: what the operator's keys
// choose, and Esc on either of its screens.
#include "consistency/run/s0350_parameters.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../shell/toolkit_test_env.h"

namespace kav {
namespace {

TEST(RunParametersTest, TheKeysChooseTheRun) {
  struct Case {
    const char* keys;
    bool answer;
    RunChoice choice;
  };
  const Case cases[] = {
      {"<ENTER><ENTER>", true, {"", 'T', "", false}},
      {"12345<ENTER>C", true, {"0012345", 'C', "", false}},
      {"<ENTER>I", true, {"", 'I', "", false}},
      {"<ENTER>Q<ENTER>r", true, {"", 'R', "", false}},
      {"<ENTER>A<ENTER>", true, {"", 'A', "", false}},
      {"<ENTER>Ac", true, {"", 'A', "", true}},
      {"12345<ENTER>A0001C", true, {"0012345", 'A', "0001", true}},
      {"12345<ENTER>A<ENTER>T", true, {"0012345", 'A', "", false}},
      {"<ESC>", false, {}},
      {"<ENTER>A<ESC>", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    MemoryColourTable colours;
    std::unique_ptr<ScriptConsole> console;
    start_toolkit(c.keys, &colours, &console);
    RunChoice choice;
    EXPECT_EQ(ask_run_choice(&choice), c.answer);
    if (c.answer) {
      EXPECT_EQ(choice.establishment, c.choice.establishment);
      EXPECT_EQ(choice.instruments, c.choice.instruments);
      EXPECT_EQ(choice.shipment, c.choice.shipment);
      EXPECT_EQ(choice.only_unchecked, c.choice.only_unchecked);
    }
    shell() = ShellState();
  }
}

}  // namespace
}  // namespace kav
