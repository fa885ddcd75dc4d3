// The consistency run as a whole on a small state with a month of
// production: what each choice of instruments checks and empties, that a
// refused or abandoned run writes nothing, and that the outcome in CTR_CONS
// is decided by the phases, not by the report that follows them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/fault_file_system.h"
#include "every_fault.h"
#include "run_fixture.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

// Every file of the folder that the run may write, with its bytes.
std::map<std::string, std::string> every_file(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  return bytes_of(dir, names);
}

// The phase numbers among the titles: "1a", "2", "2b", ...
std::set<std::string> phases_of(const std::vector<std::string>& titles) {
  std::set<std::string> out;
  for (const std::string& t : titles) out.insert(t.substr(5, t.find('/') - 5));
  return out;
}

// How many records of `file` still hold `value` in `field`.
int still(const std::string& dir, const std::string& file, const std::string& field,
          const std::string& value) {
  const std::vector<Row> rows = rows_of(dir, file);
  return int(
      std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.at(field) == value; }));
}

TEST_F(ConsistencyRunTest, ACleanMonthPassesWithoutAReport) {
  const std::string dir = Copy();
  const RunSeen seen = RunCore(dir, RunChoice());
  ASSERT_TRUE(seen.status.ok()) << seen.status.message();
  EXPECT_EQ(seen.outcome.findings, 0u) << [&] {
    std::string codes;
    for (const Row& r : rows_of(dir, "CONSISTE.DBF"))
      codes += r.at("TIPO") + " " + r.at("COD_ERRO") + " " + r.at("DESCR_ERRO") + "\n";
    return codes;
  }();
  EXPECT_FALSE(seen.outcome.grave);
  EXPECT_EQ(Control(dir, "CTR_CONS"), "S");
  EXPECT_EQ(still(dir, "S_APA.DBF", "APA_FLER", "WW"), 0);
  EXPECT_TRUE(RunScreen(dir, true, ""));
  EXPECT_FALSE(fs::exists(fs::path(dir) / "R0350.NOV"));
}

// Each choice of instruments: the phases it runs, the production whose
// flags it rewrites (marked "9" or "WW" beforehand) and whether the
// per-patient rows of an earlier run are dropped.
TEST_F(ConsistencyRunTest, EachChoiceChecksItsInstrumentsOnly) {
  struct Case {
    char choice;
    std::set<std::string> phases;
    bool apac, bpac, bpai, raas, fresh_patient_rows;
  };
  const std::set<std::string> kRegistry = {"1a", "1b", "1c", "1d", "1e", "1f", "1g", "1h"};
  auto with = [&](std::initializer_list<const char*> more) {
    std::set<std::string> s = kRegistry;
    for (const char* p : more) s.insert(p);
    return s;
  };
  const Case cases[] = {
      {'T', with({"2", "2b", "2c", "2e", "3", "4", "5", "6", "7a", "7b", "8"}), true, true, true,
       true, true},
      {'A', with({"2", "2b", "2c", "2e", "5", "6", "7a", "7b"}), true, false, false, false, true},
      {'C', with({"3", "5", "6", "7a", "7b"}), false, true, false, false, false},
      {'I', with({"4", "5", "6", "7a", "7b"}), false, false, true, false, true},
      {'R', with({"5", "6", "7a", "7b", "8"}), false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.choice));
    const std::string dir = Copy(std::string("escolha") + c.choice);
    SetEvery(dir, "PRD", "PRD_FLER", "9");
    SetEvery(dir, "BPI", "BPI_FLER", "9");
    SetEvery(dir, "APA", "APA_FLER", "WW");
    SetEvery(dir, "RAS", "RA_FLER", "WW");
    Append(dir, "CNSQTD", {{"CNSPCT", "898000000000001"}, {"X", "I000000000999999"}});
    RunChoice choice;
    choice.instruments = c.choice;
    const RunSeen seen = RunCore(dir, choice);
    ASSERT_TRUE(seen.status.ok()) << seen.status.message();
    EXPECT_EQ(phases_of(seen.titles), c.phases);
    EXPECT_EQ(still(dir, "S_APA.DBF", "APA_FLER", "WW") == 0, c.apac);
    EXPECT_EQ(still(dir, "S_PRD.DBF", "PRD_FLER", "9") == 0, c.bpac);
    EXPECT_EQ(still(dir, "S_BPI.DBF", "BPI_FLER", "9") == 0, c.bpai);
    EXPECT_EQ(still(dir, "S_RAS.DBF", "RA_FLER", "WW") == 0, c.raas);
    EXPECT_EQ(still(dir, "S_CNSQTD.DBF", "X", "I000000000999999") == 0, c.fresh_patient_rows);
  }
}

// The APACs of one establishment and shipment not yet checked: only those
// are judged; "...NENHUMA APAC PARA PROCESSAR..." when there is none.
TEST_F(ConsistencyRunTest, AShipmentOfOneEstablishment) {
  const std::string dir = Copy();
  SetEvery(dir, "APA", "APA_FLER", "WW");
  const std::vector<Row> before = rows_of(dir, "S_APA.DBF");
  ASSERT_FALSE(before.empty());
  const Row& first = before.front();
  Change(dir, "APA", 1, {{"APA_FLER", "00"}});
  RunChoice choice;
  choice.instruments = 'A';
  choice.establishment = first.at("APA_UID");
  choice.shipment = first.at("APA_RMS");
  choice.only_unchecked = true;
  const RunSeen seen = RunCore(dir, choice);
  ASSERT_TRUE(seen.status.ok()) << seen.status.message();
  EXPECT_TRUE(seen.notices.empty());
  const std::vector<Row> after = rows_of(dir, "S_APA.DBF");
  for (size_t i = 0; i < after.size(); ++i) {
    const bool chosen = i > 0 && after[i].at("APA_UID") == first.at("APA_UID") &&
                        after[i].at("APA_RMS") == first.at("APA_RMS");
    EXPECT_EQ(after[i].at("APA_FLER") == "WW", !chosen && i > 0) << i;
  }
  EXPECT_EQ(after[0].at("APA_FLER"), "00");

  choice.shipment = "9999";
  EXPECT_EQ(RunCore(dir, choice).notices,
            std::vector<std::string>{"...NENHUMA APAC PARA PROCESSAR..."});
}

// A computed gross value refuses the run, and Esc on the parameters leaves
// it: either way no file changes.
TEST_F(ConsistencyRunTest, ARefusedOrAbandonedRunWritesNothing) {
  const std::string dir = Copy();
  SetEvery(dir, "FORNEC", "FOR_TMP", "X");
  SetEvery(dir, "CTR", "CTR_CONS", "S");
  std::map<std::string, std::string> before = every_file(dir);
  EXPECT_FALSE(RunScreen(dir, false, "<ESC>"));
  EXPECT_EQ(every_file(dir), before);

  SetEvery(dir, "CTR", "CTR_CRD", "F");
  before = every_file(dir);
  std::vector<std::string> screens;
  EXPECT_FALSE(RunScreen(dir, false, "<ENTER>", &screens));
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0].find("O VALOR BRUTO JA FOI PROCESSADO."), std::string::npos);
  EXPECT_NE(screens[0].find("SE NECESSARIO, RESTAURE COPIA DE SEGURANCA ANTERIOR DO VALOR BRUTO"),
            std::string::npos);
  EXPECT_EQ(every_file(dir), before);
  EXPECT_FALSE(RunCore(dir, RunChoice()).status.ok());
  EXPECT_EQ(every_file(dir), before);
}

// The report that cannot be written does not decide the outcome: "N" with
// a grave finding (a registry row changed outside the program), "S" with
// findings that do not block.
TEST_F(ConsistencyRunTest, TheOutcomeDoesNotHangOnTheReport) {
  for (const bool grave : {false, true}) {
    SCOPED_TRACE(grave);
    const std::string dir = Copy(grave ? "grave" : "leve");
    // A line of a procedure the catalogue lacks is refused, not blocking.
    Change(dir, "PRD", 1, {{"PRD_PA", "0000000000"}});
    if (grave) Change(dir, "UPS", 1, {{"UPS_AB", "ALTERADO FORA DO PROGRAMA"}});
    fs::create_directory(fs::path(dir) / "R0350.NOV");
    EXPECT_TRUE(RunScreen(dir, true, ""));
    EXPECT_EQ(Control(dir, "CTR_CONS"), grave ? "N" : "S");
    EXPECT_GT(rows_of(dir, "CONSISTE.DBF").size(), 0u);
  }
}

// How a run in a child process under an armed fault ended.
enum ChildEnd {
  kPassedUntouched = 0,  // passed, the fault never reached
  kPassedOverAFault = 1,
  kFailedAsTold = 2,
  kFailedUnarmed = 4,
};

// A file-system failure anywhere in the run, spread over its writes, each
// run in a child process as the program runs (a failure the store does not
// foresee ends it there): the run tells the failure or is ended, and never
// leaves a pass it did not finish in CTR_CONS.
TEST_F(ConsistencyRunTest, AFailedRunNeverPasses) {
  int fired_runs = 0;
  for (const InjectedFault& f : kInjectedFaults) {
    for (const int nth : {1, 2, 5, 20, 100, 400}) {
      SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(nth));
      const std::string scratch = Copy("falha");
      SetEvery(scratch, "CTR", "CTR_CONS", "X");
      const pid_t child = fork();
      if (child == 0) {
        FaultFileSystem faults;
        ScopedFileSystem scoped(&faults);
        faults.FailAt(f.op, nth, f.effect);
        const RunSeen seen = RunCore(scratch, RunChoice(), true);
        _exit(seen.status.ok() ? (faults.fired() ? kPassedOverAFault : kPassedUntouched)
                               : (faults.fired() ? kFailedAsTold : kFailedUnarmed));
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      const int end = WEXITSTATUS(status);
      const std::string outcome = Control(scratch, "CTR_CONS");
      fs::remove_all(scratch);
      if (end == kPassedUntouched) break;
      ++fired_runs;
      EXPECT_TRUE(end == kFailedAsTold || end == kStoreEnded) << end;
      EXPECT_NE(outcome, "S");
    }
  }
  EXPECT_GT(fired_runs, 10);
}

}  // namespace
}  // namespace kav::kavfix::testing
