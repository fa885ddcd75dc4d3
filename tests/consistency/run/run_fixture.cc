#include "run_fixture.h"

#include <unistd.h>

#include <memory>

#include "../../shell/toolkit_test_env.h"
#include "consistency/run/s0350_consistency.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/recording_store_ui.h"
#include "store/reference_lookup.h"
#include "store/store.h"
#include "store/store_global.h"

namespace kav::kavfix::testing {

namespace {

// The store's UI of a test; it may end the process as the program's does.
class FolderUi : public RecordingStoreUi {
 public:
  bool exits = false;
  void end_program(const std::string& text) override {
    if (exits) _exit(kStoreEnded);
    RecordingStoreUi::end_program(text);
  }
};

// The store of `dir` installed for the length of a scope.
class OpenFolder {
 public:
  explicit OpenFolder(const std::string& dir, bool exits = false)
      : store_(StoreContext{.folder = dir, .ui = &ui_}) {
    ui_.exits = exits;
    install_store(&store_);
    refresh_current_competence();
  }
  ~OpenFolder() {
    const Status closed = store_.workspace().CloseAll();
    if (expect_closed_) {
      EXPECT_TRUE(closed.ok()) << closed.message();
    }
    install_store(nullptr);
  }
  // A run that failed may leave tables that cannot be written out.
  void FailedRun() { expect_closed_ = false; }
  bool ended() const { return !ui_.of("end").empty(); }
  xbase::Table* Table(const std::string& alias) {
    EXPECT_TRUE(USAR(alias)) << alias;
    return store_.table(alias);
  }

 private:
  FolderUi ui_;
  Store store_;
  bool expect_closed_ = true;
};

}  // namespace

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
    OpenFolder folder(dir, exits);
    RunHooks hooks;
    hooks.step = [&](const std::string& title) { seen.titles.push_back(title); };
    hooks.notice = [&](const std::string& text) { seen.notices.push_back(text); };
    seen.status = run_consistency(choice, hooks, &seen.outcome);
    seen.ended = folder.ended();
    if (!seen.status.ok() || seen.ended) folder.FailedRun();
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
    OpenFolder folder(dir);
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
  OpenFolder folder(dir);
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
  OpenFolder folder(dir);
  xbase::Table* t = folder.Table(file);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->GoTo(recno).ok());
  for (const auto& [name, value] : fields) ASSERT_TRUE(put_value(*t, name, value).ok()) << name;
  ASSERT_TRUE(t->Flush().ok());
}

void ConsistencyRunTest::Remove(const std::string& dir, const std::string& alias, uint32_t recno) {
  OpenFolder folder(dir);
  xbase::Table* t = folder.Table(alias);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->GoTo(recno).ok());
  ASSERT_TRUE(t->Delete().ok());
  ASSERT_TRUE(t->Flush().ok());
}

void ConsistencyRunTest::Append(const std::string& dir, const std::string& alias,
                                const Row& fields) {
  OpenFolder folder(dir);
  xbase::Table* t = folder.Table(alias);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->Append().ok());
  for (const auto& [name, value] : fields) ASSERT_TRUE(put_value(*t, name, value).ok()) << name;
  ASSERT_TRUE(t->Flush().ok());
}

std::string ConsistencyRunTest::Control(const std::string& dir, const std::string& field) {
  OpenFolder folder(dir);
  return control_field("CTR", field);
}

}  // namespace kav::kavfix::testing
