#include "run_fixture.h"

#include <memory>

#include "../../shell/toolkit_test_env.h"
#include "consistency/run/s0350_consistency.h"
#include "store/fields.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav::kavfix::testing {

StateOptions RunStateOptions::options() {
  StateOptions o;
  o.establishments = 20;
  o.procedures = 300;
  return o;
}

void ConsistencyRunTest::SetUpTestSuite() {
  StateFolderTest<RunStateOptions>::SetUpTestSuite();
  ASSERT_EQ(Run(*suite_ / "estado",
                {"--bpac", "300", "--bpai", "300", "--historico", "0", "--apac", "100",
                 "--apac-historico", "0", "--raas", "100", "--raas-historico", "0"}),
            0);
}

RunSeen ConsistencyRunTest::RunCore(const std::string& dir, const RunChoice& choice, bool exits) {
  MemoryColourTable colours;
  std::unique_ptr<ScriptConsole> console;
  start_toolkit("", &colours, &console);
  RunSeen seen;
  {
    FolderStore folder(dir, exits);
    RunHooks hooks;
    hooks.step = [&](const std::string& title) { seen.titles.push_back(title); };
    hooks.notice = [&](const std::string& text) { seen.notices.push_back(text); };
    seen.status = run_consistency(choice, hooks, &seen.outcome);
    seen.ended = !folder.ui().of("end").empty();
    if (!seen.status.ok() || seen.ended) folder.Failed();
  }
  shell() = ShellState();
  return seen;
}

bool ConsistencyRunTest::RunScreen(const std::string& dir, bool automatic, const std::string& keys,
                                   std::vector<std::string>* screens) {
  // Reports carry the date and time.
  FixedClock clock(DateTime{*Date::from_ymd(2026, 12, 1), 9, 30, 0});
  ScopedClock scoped_clock(&clock);
  MemoryColourTable colours;
  std::unique_ptr<ScriptConsole> console;
  start_toolkit(keys, &colours, &console);
  shell().header_data = [] { return HeaderData{"SMS", std::nullopt, "202611", "A"}; };
  shell().LCREDAUTO = automatic;
  bool answer = false;
  {
    FolderStore folder(dir);
    answer = S0350(automatic);
  }
  if (screens != nullptr)
    for (const Screen& s : console->screens()) {
      std::string text;
      for (int r = 0; r < Screen::kRows; ++r) text += s.latin1_text(r, 0, 80) + "\n";
      screens->push_back(text);
    }
  shell() = ShellState();
  return answer;
}

void ConsistencyRunTest::SetEvery(const std::string& dir, const std::string& file,
                                  const std::string& field, const std::string& value) {
  FolderStore folder(dir);
  xbase::Table* t = folder.Table(file);
  ASSERT_NE(t, nullptr);
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    ASSERT_TRUE(t->GoTo(r).ok());
    ASSERT_TRUE(put_value(*t, field, value).ok());
  }
  ASSERT_TRUE(t->Flush().ok());
}

void ConsistencyRunTest::Change(const std::string& dir, const std::string& file, uint32_t recno,
                                const Row& fields) {
  FolderStore folder(dir);
  xbase::Table* t = folder.Table(file);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->GoTo(recno).ok());
  for (const auto& [name, value] : fields) ASSERT_TRUE(put_value(*t, name, value).ok()) << name;
  ASSERT_TRUE(t->Flush().ok());
}

void ConsistencyRunTest::Remove(const std::string& dir, const std::string& alias, uint32_t recno) {
  FolderStore folder(dir);
  xbase::Table* t = folder.Table(alias);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->GoTo(recno).ok());
  ASSERT_TRUE(t->Delete().ok());
  ASSERT_TRUE(t->Flush().ok());
}

void ConsistencyRunTest::Append(const std::string& dir, const std::string& alias,
                                const Row& fields) {
  FolderStore folder(dir);
  xbase::Table* t = folder.Table(alias);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->Append().ok());
  for (const auto& [name, value] : fields) ASSERT_TRUE(put_value(*t, name, value).ok()) << name;
  ASSERT_TRUE(t->Flush().ok());
}

std::string ConsistencyRunTest::Control(const std::string& dir, const std::string& field) {
  FolderStore folder(dir);
  return control_field("CTR", field);
}

}  // namespace kav::kavfix::testing
