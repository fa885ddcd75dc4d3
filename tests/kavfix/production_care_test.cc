// kavfix production with APACs and RAAS: a small state installation gets
// the records of the open movement and of the three before it, read back
// with checks of our own: the counts asked, indexes that agree with their
// tables, numbers, cards and dates the validators accept, each fault kind
// found in its records from the tables alone, the same records for the
// same options and production already there replaced only when forced;
// the APAC and RAAS passes of the consistency run find nothing in a
// production without faults, and the codes of its faults in one with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "../shell/toolkit_test_env.h"
#include "base/file_system.h"
#include "base/replacing_file.h"
#include "command.h"
#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_rules/apac_phase.h"
#include "consistency/raas_rules/raas_phase.h"
#include "consistency/register/occurrence_register.h"
#include "consistency/register/sex_advisory_table.h"
#include "every_fault.h"
#include "index_check.h"
#include "installation_fixture.h"
#include "intake/validators/apac_numbers.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "production_fixture.h"
#include "production_writer.h"
#include "state.h"
#include "state_writer.h"
#include "store/reference_lookup.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpen = "202611";
constexpr const char* kBefore = "202610";
const std::vector<std::string> kCareFiles = {"S_APA.DBF",   "S_APA01.NTX", "S_APA03.NTX",
                                             "S_APA05.NTX", "S_APA06.NTX", "S_PAP.DBF",
                                             "S_PAP01.NTX", "S_PAP02.NTX", "S_PAP04.NTX",
                                             "S_PAP05.NTX", "S_RAS.DBF",   "S_RAS01.NTX",
                                             "S_RAS02.NTX", "S_RAS03.NTX", "S_RAPA.DBF",
                                             "S_RAPA01.NTX"};
// Each APAC and RAAS kind, in whole records of a hundred.
const std::vector<std::string> kCareArgs = {
    "--bpac",
    "0",
    "--bpai",
    "0",
    "--historico",
    "0",
    "--apac",
    "400",
    "--apac-historico",
    "1200",
    "--raas",
    "200",
    "--raas-historico",
    "600",
    "--faltas",
    "continuidade:4,encerrada:2,obito:2,variavel:2,cota:2,simultanea:1,episodio:3,cpf:2"};

// What the APAC and RAAS passes of the consistency run find in the open
// movement: the count of each code of the occurrences, and of the APACs
// marked over the LMC and trastuzumab quotas.
std::map<std::string, int> run_passes(const std::string& dir) {
  MemoryColourTable colours;
  std::unique_ptr<ScriptConsole> console;
  start_toolkit("", &colours, &console);
  std::string open;
  {
    FolderStore folder(dir);
    open = current_competence();
    for (const char* alias : {"CNSQTD", "APCNES_TERC"}) {
      xbase::Table* t = open_reference(alias);
      EXPECT_TRUE(t != nullptr && t->Zap().ok()) << alias;
    }
    std::unique_ptr<OccurrenceRegister> reg;
    EXPECT_TRUE(OccurrenceRegister::Create(&reg).ok());
    EXPECT_TRUE(create_sex_advisory_table().ok());
    EXPECT_TRUE(create_quota_tables().ok());
    ApacPhase apac;
    apac.open_competence = open;
    apac.occurrences = reg.get();
    uint64_t apacs = 0;
    EXPECT_TRUE(apac_phase(apac, &apacs).ok());
    const QuotaPhase quotas{open, nullptr};
    EXPECT_TRUE(lmc_quota(quotas).ok() && trastuzumab_quota(quotas).ok());
    RaasPhase raas;
    raas.open_competence = open;
    raas.occurrences = reg.get();
    EXPECT_TRUE(raas_phase(raas).ok());
    EXPECT_TRUE(reg->Finish().ok());
  }
  std::map<std::string, int> found;
  for (const Row& r : rows_of(dir, "CONSISTE.DBF")) ++found[r.at("COD_ERRO")];
  for (const Row& a : rows_of(dir, "S_APA.DBF")) {
    if (a.at("APA_MVM") != open) continue;
    EXPECT_NE(a.at("APA_FLER"), "WW");
    if (!a.at("APA_ADVLMC").empty()) ++found["APA_ADVLMC"];
    if (!a.at("APA_ADVTZM").empty()) ++found["APA_ADVTZM"];
  }
  for (const Row& r : rows_of(dir, "S_RAS.DBF"))
    if (r.at("RA_MVM") == open) {
      EXPECT_NE(r.at("RA_FLER"), "WW");
    }
  return found;
}

struct ProductionCareTestState {
  static StateOptions options() {
    StateOptions o;
    o.establishments = 20;
    o.procedures = 300;
    return o;
  }
};

class ProductionCareTest : public StateFolderTest<ProductionCareTestState> {};

TEST_F(ProductionCareTest, CountsIndexesAndRecordsTheValidatorsAccept) {
  const std::string dir = Copy("a");
  ASSERT_EQ(Run(dir, kCareArgs), 0);
  EXPECT_EQ(RecordCount(dir, "S_APA"), 1600u);
  EXPECT_EQ(RecordCount(dir, "S_RAS"), 800u);
  EXPECT_GT(RecordCount(dir, "S_PAP"), 1000u);
  EXPECT_GT(RecordCount(dir, "S_RAPA"), 2000u);
  EXPECT_TRUE(indexes_agree(dir, "S_APA.DBF", "S_APA01.NTX S_APA03.NTX S_APA05.NTX S_APA06.NTX"));
  EXPECT_TRUE(indexes_agree(dir, "S_PAP.DBF", "S_PAP01.NTX S_PAP02.NTX S_PAP04.NTX S_PAP05.NTX"));
  EXPECT_TRUE(indexes_agree(dir, "S_RAS.DBF", "S_RAS01.NTX S_RAS02.NTX S_RAS03.NTX"));
  EXPECT_TRUE(indexes_agree(dir, "S_RAPA.DBF", "S_RAPA01.NTX"));
  EXPECT_EQ(OpenEverything(dir), std::vector<std::string>{});

  std::map<std::string, std::string> report;  // PA_LAUDO by procedure
  for (const Row& r : rows_of(dir, "S_PA.DBF"))
    if (r.at("PA_CMP") == kOpen) report[r.at("PA_ID")] = r.at("PA_LAUDO");
  const std::vector<Row> apa = rows_of(dir, "S_APA.DBF");
  // The number tests read the folder's tables through the store.
  MemoryColourTable colours;
  std::unique_ptr<ScriptConsole> console;
  start_toolkit("", &colours, &console);
  std::map<std::string, int> movements;
  {
    FolderStore folder(dir);
    for (const Row& a : apa) {
      ++movements[a.at("APA_MVM")];
      const std::string& number = a.at("APA_NUM");
      EXPECT_EQ(V_NUMAPAC(number, a.at("APA_CMP"), a.at("APA_TPAPAC")), "") << number;
      EXPECT_EQ(NUMAPOK(number.substr(0, 12), a.at("APA_DTINIC")), "") << number;
      EXPECT_EQ(CALCDIG(std::stoull(number)), number[12]) << number;
      EXPECT_TRUE(CPF(a.at("APA_CPFPCT"))) << number;
      EXPECT_TRUE(a.at("APA_CNSPCT").empty() || CNS(a.at("APA_CNSPCT"))) << number;
      EXPECT_EQ(a.at("APA_TPATEN"), report.at(a.at("APA_PRIPAL"))) << number;
      EXPECT_LE(a.at("APA_DTINIC").substr(0, 6), a.at("APA_CMP"));
      EXPECT_GE(a.at("APA_DTFIM").substr(0, 6), a.at("APA_CMP"));
      EXPECT_EQ(a.at("APA_FLER"), a.at("APA_MVM") == kOpen ? "WW" : "");
    }
  }
  EXPECT_EQ(movements, (std::map<std::string, int>{
                           {"202608", 400}, {"202609", 400}, {kBefore, 400}, {kOpen, 400}}));
  for (const Row& r : rows_of(dir, "S_RAS.DBF")) {
    EXPECT_TRUE(r.at("RA_CNSPCT").empty() || CNS(r.at("RA_CNSPCT")));
    EXPECT_TRUE(CPF(r.at("RA_CPFPCT")));
    EXPECT_EQ(r.at("RA_DTINIC").substr(0, 6) <= r.at("RA_CMP"), true);
  }
  for (const Row& r : rows_of(dir, "S_RAPA.DBF"))
    EXPECT_EQ(r.at("RAPA_DTREA").substr(0, 6), r.at("RAPA_CMP"));
}

// Each fault kind is found in its share of the open movement's records,
// from the tables alone.
TEST_F(ProductionCareTest, EachKindInItsShare) {
  const std::string dir = Copy("b");
  ASSERT_EQ(Run(dir, kCareArgs), 0);
  std::map<std::string, Row> before;          // history APACs of the month before, by number
  std::map<std::string, std::string> deaths;  // CNS of a death in the history
  std::map<std::string, int> cns, counted;
  const std::vector<Row> apa = rows_of(dir, "S_APA.DBF");
  for (const Row& a : apa) {
    if (a.at("APA_MVM") == kBefore) before[a.at("APA_NUM")] = a;
    if (a.at("APA_MOTCOB") == "41") deaths[a.at("APA_CNSPCT")] = a.at("APA_NUM");
    if (a.at("APA_MVM") == kOpen) ++cns[a.at("APA_CNSPCT")];
  }
  std::map<std::string, int> quantity;  // principal rows of the open movement
  for (const Row& p : rows_of(dir, "S_PAP.DBF"))
    if (p.at("PAP_MVM") == kOpen && p.at("PAP_SEQ") == "01")
      quantity[p.at("PAP_NUM")] = std::stoi(p.at("PAP_QT_P"));
  for (const Row& a : apa) {
    if (a.at("APA_MVM") != kOpen) continue;
    const auto earlier = before.find(a.at("APA_NUM"));
    if (earlier != before.end()) {
      EXPECT_EQ(a.at("APA_TPAPAC"), "2");
      EXPECT_EQ(earlier->second.at("APA_TPAPAC"), "1");
      EXPECT_EQ(earlier->second.at("APA_CNSPCT"), a.at("APA_CNSPCT"));
      ++counted[earlier->second.at("APA_MOTCOB") == "12" ? "encerrada" : "continuidade"];
    }
    if (deaths.count(a.at("APA_CNSPCT"))) ++counted["obito"];
    if (a.at("APA_CNSPCT").empty()) ++counted["cpf"];
    else if (cns.at(a.at("APA_CNSPCT")) == 2) ++counted["simultanea"];
    const std::string& varia = a.at("APA_VARIA");
    if (varia.substr(8, 2) == "07" || varia.substr(5, 1) == "X") ++counted["variavel"];
    if (quantity.at(a.at("APA_NUM")) == 30) ++counted["cota"];
  }
  std::set<std::string> episodes;
  std::map<std::string, int> patients;
  for (const Row& r : rows_of(dir, "S_RAS.DBF")) {
    const std::string episode = r.at("RA_UID") + r.at("RA_CNSPCT") + r.at("RA_DTINIC");
    if (r.at("RA_MVM") == kBefore && r.at("RA_DTFIM").empty()) episodes.insert(episode);
    if (r.at("RA_MVM") != kOpen) continue;
    if (episodes.count(episode)) ++counted["RAAS episodio"];
    if (r.at("RA_CNSPCT").empty()) ++counted["RAAS cpf"];
    else if (++patients[r.at("RA_CNSPCT")] == 2) ++counted["RAAS simultanea"];
  }
  EXPECT_EQ(counted, (std::map<std::string, int>{{"continuidade", 16},
                                                 {"encerrada", 8},
                                                 {"obito", 8},
                                                 {"variavel", 8},
                                                 {"cota", 8},
                                                 {"simultanea", 8},
                                                 {"cpf", 8},
                                                 {"RAAS episodio", 6},
                                                 {"RAAS simultanea", 2},
                                                 {"RAAS cpf", 4}}));
}

TEST_F(ProductionCareTest, SameSeedSameBytesAndFilledTablesNeedForce) {
  const std::string a = Copy("c"), b = Copy("d");
  ASSERT_EQ(Run(a, kCareArgs), 0);
  ASSERT_EQ(Run(b, kCareArgs), 0);
  const auto written = bytes_of(a, kCareFiles);
  EXPECT_TRUE(written == bytes_of(b, kCareFiles));
  // BPA alone leaves the APAC and RAAS tables as they are.
  EXPECT_EQ(Run(a, {"--bpac", "10", "--bpai", "10", "--historico", "0", "--force"}), 0);
  EXPECT_TRUE(written == bytes_of(a, kCareFiles));
  // Filled tables are replaced only when forced; bad counts and faults
  // the options cannot carry are refused before anything is written.
  EXPECT_EQ(Run(a, kCareArgs), 2);
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--apac", "1000001"},
        {"--raas-historico", "3000001"},
        {"--apac", "10", "--apac-historico", "0", "--faltas", "obito:2"},
        {"--faltas", "cota:30,cpf:21"}}) {
    std::vector<std::string> args = kCareArgs;
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("--force");
    EXPECT_EQ(Run(a, args), 2) << ::testing::PrintToString(extra);
  }
  EXPECT_TRUE(written == bytes_of(a, kCareFiles));
  std::vector<std::string> forced = kCareArgs;
  forced.insert(forced.end(), {"--seed", "9", "--force"});
  EXPECT_EQ(Run(a, forced), 0);
  EXPECT_FALSE(written == bytes_of(a, kCareFiles));
}

// A run replacing APAC and RAAS production, failing at any step, leaves
// the old records whole or the new ones, put in place by the next opening
// of S_PRD.
TEST_F(ProductionCareTest, FailureAnywhereLeavesTheOldRecordsOrTheNew) {
  ProductionOptions o;
  o.bpac = o.bpai = o.history = 0;
  o.apac = o.raas = 6;
  o.apac_history = o.raas_history = 6;
  const std::string original = Copy("original");
  ASSERT_TRUE(make_production(original, o, false, nullptr, nullptr).ok());
  o.seed = 5;
  expect_old_or_new(
      original, tmp_ / "falhas",
      [&](const std::string& dir) { return make_production(dir, o, true, nullptr, nullptr); },
      kCareFiles);
}

// Without faults the rules find nothing in the open movement; each fault
// gives its code: a continuation of a closed APAC "12", a dead patient
// "29", a spoiled variable part "70" (medicines) or "3A", a simultaneous
// pair "67" on both of its records (with the pair's detail rows of the
// APACs), a quota principal its APAC's mark; continuation chains, RAAS
// episodes and CPF-only patients pass.
TEST_F(ProductionCareTest, ThePassesFindOnlyTheFaultsAsked) {
  const std::string clean = Copy("limpa");
  std::vector<std::string> args(kCareArgs.begin(), kCareArgs.end() - 2);
  ASSERT_EQ(Run(clean, args), 0);
  EXPECT_EQ(run_passes(clean), (std::map<std::string, int>{}));

  const std::string faulty = Copy("faltas");
  ASSERT_EQ(Run(faulty, kCareArgs), 0);
  std::map<std::string, int> found = run_passes(faulty);
  found["70 ou 3A"] = found["70"] + found["3A"];
  found.erase("70");
  found.erase("3A");
  // Four simultaneous APAC pairs and two RAAS ones; the four limited
  // trastuzumab APACs share one establishment, and the first holds 25% of
  // its quantity, under the limit.
  EXPECT_EQ(found, (std::map<std::string, int>{{"12", 8},
                                               {"29", 8},
                                               {"70 ou 3A", 8},
                                               {"67", 2 * 4 + 2 * 2},
                                               {"67AA", 8},
                                               {"67BB", 8},
                                               {"APA_ADVLMC", 4},
                                               {"APA_ADVTZM", 3}}));
}

}  // namespace
}  // namespace kav::kavfix::testing
