// A month with findings of every group, run unattended as the closing run
// runs it: the outcome, the report against its golden copy, and a second
// run after the causes are put right.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "golden.h"
#include "run_fixture.h"
#include "store/fields.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kReport = "R0350.NOV";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first record of `file` for which `pick` holds (1-based), 0 for none.
uint32_t first_of(const std::string& dir, const std::string& file,
                  const std::function<bool(const Row&)>& pick) {
  const std::vector<Row> rows = rows_of(dir, file);
  for (size_t i = 0; i < rows.size(); ++i)
    if (pick(rows[i])) return uint32_t(i + 1);
  return 0;
}

class MonthTest : public ConsistencyRunTest {
 protected:
  // The month's production with faults of the rules, then the registry,
  // budget and values changed outside the program, a stale payment
  // difference, an APAC with a wrong attendance type and two BPA-I lines of
  // one patient whose procedures exclude each other.
  void MakeMonth() {
    dir_ = Copy("mes");
    ASSERT_EQ(Run(dir_, {"--bpac", "100", "--bpai", "100", "--historico", "0", "--apac", "100",
                         "--apac-historico", "0", "--raas", "100", "--raas-historico", "0",
                         "--faltas", "simultanea:2,sexo:2,profissional:2", "--force"}),
              0);
    ups_ab_ = rows_of(dir_, "S_UPS.DBF").front().at("UPS_AB");
    Change(dir_, "UPS", 1, {{"UPS_AB", "XXXXXX"}});
    maintainer_ = first_of(dir_, "S_MNT.DBF", [](const Row& r) { return r.at("MNT_TPCC") == "1"; });
    ASSERT_NE(maintainer_, 0u);
    mnt_ab_ = rows_of(dir_, "S_MNT.DBF")[maintainer_ - 1].at("MNT_AB");
    Change(dir_, "MNT", maintainer_, {{"MNT_AB", "XXXXXX"}});
    budget_row_ = first_of(dir_, "S_IPU.DBF", [](const Row& r) {
      return r.at("IPU_CMP") == "202611" && r.at("IPU_TPFIN") != "4";
    });
    ASSERT_NE(budget_row_, 0u);
    tpfin_ = rows_of(dir_, "S_IPU.DBF")[budget_row_ - 1].at("IPU_TPFIN");
    Change(dir_, "IPU", budget_row_, {{"IPU_TPFIN", "4"}});
    const Row value = {{"VPA_CMP", "202611"},
                       {"VPA_PA", "0301010013"},
                       {"VPA_MUN", "355030"},
                       {"VPA_TIPO", "1"}};
    Append(dir_, "VPA", value);
    Append(dir_, "VPA", value);
    Append(dir_, "DPG", {{"DPG_MVM", "200712"}});
    const uint32_t apac =
        first_of(dir_, "S_APA.DBF", [](const Row& r) { return r.at("APA_TPAPAC") != "4"; });
    ASSERT_NE(apac, 0u);
    Change(dir_, "APA", apac, {{"APA_TPATEN", "99"}});
    Exclusive();
  }

  // Two BPA-I lines of a "97" pair become one patient's lines of the
  // competence.
  void Exclusive() {
    const std::vector<Row> lines = rows_of(dir_, "S_BPI.DBF");
    auto line_of = [&](const std::string& procedure) {
      return first_of(dir_, "S_BPI.DBF",
                      [&](const Row& r) { return r.at("BPI_PA").substr(0, 9) == procedure; });
    };
    for (const Row& pair : rows_of(dir_, "S_PAPA.DBF")) {
      if (pair.at("PAPA_TRAT") != "97" || pair.at("PAPA_CMP") != "202611") continue;
      const uint32_t principal = line_of(pair.at("PAPA_PRINC"));
      const uint32_t secondary = line_of(pair.at("PAPA_SECUN"));
      if (principal == 0 || secondary == 0 || principal == secondary) continue;
      const Row& first = lines[principal - 1];
      Change(dir_, "BPI", secondary,
             {{"BPI_CNSPAC", first.at("BPI_CNSPAC")},
              {"BPI_CPFPCT", first.at("BPI_CPFPCT")},
              {"BPI_CMP", first.at("BPI_CMP")}});
      return;
    }
    FAIL() << "nenhum par 97 entre as linhas de BPA-I";
  }

  // The registry, budget and values as their imports write them.
  void PutRight() {
    Change(dir_, "UPS", 1, {{"UPS_AB", ups_ab_}});
    Change(dir_, "MNT", maintainer_, {{"MNT_AB", mnt_ab_}});
    Change(dir_, "IPU", budget_row_, {{"IPU_TPFIN", tpfin_}});
    Remove(dir_, "VPA", 2);
  }

  std::string dir_, ups_ab_, mnt_ab_, tpfin_;
  uint32_t maintainer_ = 0, budget_row_ = 0;
};

// DPG rows of a movement before 200801 that are not deleted.
int live_stale_differences(const std::string& dir) {
  std::unique_ptr<xbase::Table> t;
  EXPECT_TRUE(xbase::Table::Open(dir + "/S_DPG.DBF", &t).ok());
  int live = 0;
  for (uint32_t r = 1; t && r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    live += !t->deleted() && field_value(*t, "DPG_MVM") < "200801";
  }
  return live;
}

std::vector<std::string> groups_of(const std::string& dir) {
  std::vector<std::string> out;
  for (const Row& r : rows_of(dir, "TOT_CONS.DBF"))
    out.push_back(r.at("GRUPO") + " " + r.at("COD_ERRO"));
  return out;
}

TEST_F(MonthTest, FindingsOfEveryGroupThenASecondRun) {
  MakeMonth();
  EXPECT_TRUE(RunScreen(dir_, true, ""));
  EXPECT_EQ(Control(dir_, "CTR_CONS"), "N");
  const std::string report = read_file(dir_ + "/" + kReport);
  for (const char* seen :
       {"GRV DPRA", "AVS TPIN", "GRV VLR ", "ACE TPAT", "CNS/CPF", "CNS PACIENTE"})
    EXPECT_NE(report.find(seen), std::string::npos) << seen;
  expect_golden(report, "tests/consistency/run/golden", kReport);
  EXPECT_EQ(live_stale_differences(dir_), 0);

  // The corrections of the first run stay made: no ACE, and nothing grave
  // once the registry, budget and values are right again.
  PutRight();
  EXPECT_TRUE(RunScreen(dir_, true, ""));
  for (const std::string& g : groups_of(dir_)) {
    EXPECT_NE(g.substr(0, 3), "ACE") << g;
    EXPECT_NE(g.substr(0, 3), "GRV") << g;
  }
  EXPECT_EQ(Control(dir_, "CTR_CONS"), "S");
}

}  // namespace
}  // namespace kav::kavfix::testing
