// kavfix production: synthetic BPA production written into a small state
// installation, read back with checks of our own: the counts asked, indexes
// the program takes as they are, the same rows for the same options, each
// fault found in its share by a test that knows only the tables, every
// other line clean, bad options refused and a run cut short anywhere
// leaving the old production or the new.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "../shell/toolkit_test_env.h"
#include "base/competence.h"
#include "base/file_system.h"
#include "base/replacing_file.h"
#include "command.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_cid.h"
#include "consistency/rules/crit_idade.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/rule_line.h"
#include "consistency/rules/rule_session.h"
#include "demo.h"
#include "every_fault.h"
#include "installation_fixture.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "kav32_run.h"
#include "production_fixture.h"
#include "production_writer.h"
#include "state.h"
#include "state_writer.h"
#include "store/catalog.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpen = "202611";
const std::vector<std::string> kProductionFiles = {"S_PRD.DBF",    "S_PRD01.NTX",   "S_PRD02.NTX",
                                                   "S_PRD03.NTX",  "S_PRD04.NTX",   "S_BPI.DBF",
                                                   "BPI01.NTX",    "BPI02.NTX",     "BPI03.NTX",
                                                   "BPI04.NTX",    "S_BPIHST.DBF",  "BPIHST01.NTX",
                                                   "BPIHST02.NTX", "BPIHST03.NTX",  "BPIHST04.NTX",
                                                   "S_PRDHST.DBF", "S_PRDHST01.NTX"};

// Every fault kind, in shares that make whole numbers of lines in a
// hundred of each kind of line.
constexpr const char* kEveryFault =
    "maximo:5,janela:3,sequencia:2,nome:2,cns:2,profissional:3,equipe:2,sexo:1";

std::string months_from(const std::string& competence, int months) {
  return Competence::parse(competence)->add_months(months)->text();
}

// A small state installation with two teams in every establishment, one
// of them ended in the middle of the open competence, made once; each test
// runs on a copy.
struct ProductionTestState {
  static StateOptions options() {
    StateOptions o;
    o.establishments = 20;
    o.procedures = 30;
    o.professionals = 30;
    return o;
  }
};

class ProductionTest : public StateFolderTest<ProductionTestState> {};

TEST_F(ProductionTest, TablesHoldTheCountsAskedAndTheProgramTakesTheirIndexes) {
  const std::string dir = Copy();
  std::map<std::string, uint64_t> reported;
  ProductionOptions o;
  o.bpac = 300;
  o.bpai = 400;
  o.history = 301;
  ASSERT_TRUE(parse_fault_shares(kEveryFault, &o.faults).ok());
  ProductionReport report;
  const Status st = make_production(
      dir, o, false,
      [&](const std::string& file, uint64_t rows, uint64_t) { reported[file] = rows; }, &report);
  ASSERT_TRUE(st.ok()) << st.message();
  EXPECT_EQ(RecordCount(dir, "S_PRD"), 300u);
  EXPECT_EQ(RecordCount(dir, "S_BPI"), 400u);
  EXPECT_EQ(RecordCount(dir, "S_BPIHST"), 301u);
  EXPECT_GT(report.keys, 0u);
  EXPECT_EQ(RecordCount(dir, "S_PRDHST"), report.keys);
  EXPECT_EQ(reported, (std::map<std::string, uint64_t>{{"S_PRD.DBF", 300},
                                                       {"S_BPI.DBF", 400},
                                                       {"S_BPIHST.DBF", 301},
                                                       {"S_PRDHST.DBF", report.keys}}));
  EXPECT_EQ(report.earlier, (std::vector<std::string>{"202608", "202609", "202610"}));
  EXPECT_FALSE(fs::exists(dir + "/S_PRD.NOVO"));

  // Each index holds every record once, in the order of its key.
  for (const char* alias : {"PRD", "BPI", "BPIHST", "PRDHST"}) {
    const CatalogEntry& e = *find_catalog_entry(alias);
    for (const CatalogIndex& ix : e.indexes) {
      std::unique_ptr<xbase::Table> t;
      ASSERT_TRUE(xbase::Table::Open(dir + "/" + e.table_file(), &t).ok());
      ASSERT_TRUE(t->AttachIndex(dir + "/" + std::string(ix.tag) + ".NTX").ok()) << ix.tag;
      ASSERT_TRUE(t->SetOrder(1).ok());
      ASSERT_TRUE(t->GoTop().ok());
      std::set<uint32_t> seen;
      std::string last;
      while (!t->eof()) {
        EXPECT_LE(last, t->current_key()) << ix.tag;
        last = t->current_key();
        EXPECT_TRUE(seen.insert(t->recno()).second) << ix.tag;
        ASSERT_TRUE(t->Skip().ok());
      }
      EXPECT_EQ(seen.size(), t->record_count()) << ix.tag;
    }
  }
  // kav32 starts and ends on them, and the store opens each, as they are:
  // nothing rebuilt, nothing shown.
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& f : kProductionFiles) times[f] = fs::last_write_time(dir + "/" + f);
  const auto untouched = [&](const char* by) {
    for (const auto& [f, time] : times) {
      ASSERT_TRUE(fs::exists(dir + "/" + f)) << by << " " << f;
      EXPECT_EQ(fs::last_write_time(dir + "/" + f), time) << by << " " << f;
    }
  };
  Kav32Run kav(dir);
  EXPECT_EQ(kav.run(" <LEFT><ENTER>", {"A", "K"}), 0) << kav.err();
  untouched("kav32");
  EXPECT_EQ(OpenEverything(dir), std::vector<std::string>{});
  untouched("store");
}

// The professionals a state installation is asked for by count: that many
// in each establishment (more than its occupations), a third of them in
// teams of about five, each in both competences; every second team ended
// on the 15th of the open competence.
TEST_F(ProductionTest, StateProfessionalsAskedByCount) {
  std::map<std::string, int> professionals, in_teams;
  std::map<std::string, std::set<std::string>> teams;
  for (const Row& r : rows_of(*suite_ / "estado", "S_UPSPRF.DBF")) {
    const std::string key = r.at("PRF_CMP") + r.at("PRF_CNES");
    ++professionals[key];
    if (r.at("PRF_INE").empty()) continue;
    ++in_teams[key];
    teams[r.at("PRF_CMP")].insert(r.at("PRF_INE"));
  }
  EXPECT_EQ(professionals.size(), 40u);
  for (const auto& [key, n] : professionals) {
    EXPECT_EQ(n, 30) << key;
    EXPECT_EQ(in_teams[key], 10) << key;
  }
  std::map<std::string, std::string> ends;
  for (const Row& r : rows_of(*suite_ / "estado", "S_EQUIPE.DBF"))
    ends[r.at("EQP_CMP") + r.at("EQP_INE")] = r.at("EQP_DTFIM");
  std::map<std::string, int> by_end;
  for (const auto& [cmp, ines] : teams) {
    for (const std::string& ine : ines) {
      ASSERT_TRUE(ends.count(cmp + ine)) << cmp << ine;
      ++by_end[cmp + " " + ends.at(cmp + ine)];
    }
  }
  EXPECT_EQ(by_end, (std::map<std::string, int>{{"202610 20261115", 20},
                                                {"202610 99991231", 20},
                                                {"202611 20261115", 20},
                                                {"202611 99991231", 20}}));
}

TEST_F(ProductionTest, SameOptionsSameRowsAnotherSeedOtherRows) {
  const std::vector<std::string> args = {"--bpac",      "200", "--bpai",   "200",
                                         "--historico", "90",  "--faltas", kEveryFault};
  ASSERT_EQ(Run(Copy("a"), args), 0);
  ASSERT_EQ(Run(Copy("b"), args), 0);
  std::vector<std::string> seeded = args;
  seeded.insert(seeded.end(), {"--seed", "7"});
  ASSERT_EQ(Run(Copy("c"), seeded), 0);
  const auto a = bytes_of(tmp_ / "a", kProductionFiles);
  EXPECT_TRUE(a == bytes_of(tmp_ / "b", kProductionFiles));
  const auto c = bytes_of(tmp_ / "c", kProductionFiles);
  for (const char* f : {"S_PRD.DBF", "S_BPI.DBF", "S_BPIHST.DBF"}) EXPECT_NE(a.at(f), c.at(f)) << f;
}

// What the installation's registry, budget and kit say of the lines.
struct Registry {
  explicit Registry(const std::string& dir) {
    for (const Row& r : rows_of(dir, "S_UPSPRF.DBF")) {
      if (r.at("PRF_CMP") != kOpen) continue;
      professionals.insert(r.at("PRF_CNES") + r.at("PRF_CNS") + r.at("PRF_CBO"));
      occupations.insert(r.at("PRF_CNES") + r.at("PRF_CBO"));
      known.insert(r.at("PRF_CNES") + r.at("PRF_CNS"));
    }
    for (const Row& r : rows_of(dir, "S_EQUIPE.DBF"))
      teams.emplace(r.at("EQP_CMP") + r.at("EQP_INE"),
                    std::make_pair(r.at("EQP_DTINI"), r.at("EQP_DTFIM")));
    for (const Row& r : rows_of(dir, "S_IPU.DBF"))
      if (r.at("IPU_CMP") == kOpen) budget.insert(r.at("IPU_UID") + r.at("IPU_PA"));
    for (const Row& r : rows_of(dir, "S_PA.DBF")) {
      if (r.at("PA_CMP") != kOpen) continue;
      sex[r.at("PA_ID")] = r.at("PA_SEXO");
      maximum[r.at("PA_ID")] = std::stoi("0" + r.at("PA_QTDMAX"));
    }
  }
  // Whether a line's team (when it has one) holds its date.
  bool team_holds(const Row& l) const {
    if (l.at("BPI_INE").empty()) return true;
    const auto team = teams.find(l.at("BPI_CMP") + l.at("BPI_INE"));
    return team != teams.end() && team->second.first <= l.at("BPI_DTATEN") &&
           l.at("BPI_DTATEN") <= team->second.second;
  }

  std::set<std::string> professionals, occupations, known, budget;
  std::map<std::string, std::pair<std::string, std::string>> teams;  // its period
  std::map<std::string, std::string> sex;
  std::map<std::string, int> maximum;
};

// The faults a line shows, told from the tables alone; `seen` holds the
// keys of the lines before it.
std::set<std::string> bpac_faults(const Row& l, const Registry& reg, std::set<std::string>* seen) {
  std::set<std::string> found;
  if (l.at("PRD_CMP") < months_from(kOpen, -3)) found.insert("janela");
  if (!seen->insert(l.at("PRD_UID") + l.at("PRD_CMP") + l.at("PRD_FLH") + l.at("PRD_SEQ")).second)
    found.insert("sequencia");
  if (!reg.occupations.count(l.at("PRD_UID") + l.at("PRD_CBO"))) found.insert("profissional");
  return found;
}

std::set<std::string> bpai_faults(const Row& l, const Registry& reg, std::set<std::string>* seen) {
  std::set<std::string> found;
  const std::string& cmp = l.at("BPI_CMP");
  // A line out of the window is refused for that before its team is looked at.
  if (cmp < months_from(kOpen, -3)) found.insert("janela");
  if (!seen->insert(l.at("BPI_UID") + cmp + l.at("BPI_CNSMED") + l.at("BPI_CBO") + l.at("BPI_FLH") +
                    l.at("BPI_SEQ"))
           .second)
    found.insert("sequencia");
  if (l.at("BPI_NMPAC").empty()) found.insert("nome");
  if (!CNS(l.at("BPI_CNSPAC")) || !CPF(l.at("BPI_CPFPCT"))) found.insert("cns");
  if (!reg.known.count(l.at("BPI_UID") + l.at("BPI_CNSMED"))) found.insert("profissional");
  if (!found.count("janela") && !reg.team_holds(l)) found.insert("equipe");
  const std::string sex = reg.sex.at(l.at("BPI_PA").substr(0, 9));
  if (sex != "A" && sex != l.at("BPI_SEXO")) found.insert("sexo");
  return found;
}

// A clean line's professional is registered with its CBO, its procedure
// budgeted, its competence the open one (its date in it, its patient's
// cards valid).
void expect_clean(const Row& l, const Registry& reg, bool bpai) {
  const std::string p = bpai ? "BPI_" : "PRD_";
  const std::string who = bpai ? l.at("BPI_CNSMED") : "";
  EXPECT_TRUE(reg.occupations.count(l.at(p + "UID") + l.at(p + "CBO"))) << l.at(p + "UID");
  if (bpai) {
    EXPECT_TRUE(reg.professionals.count(l.at("BPI_UID") + who + l.at("BPI_CBO"))) << who;
  }
  EXPECT_TRUE(reg.budget.count(l.at(p + "UID") + l.at(p + "PA").substr(0, 9))) << l.at(p + "PA");
  EXPECT_EQ(VRF_DVPA(l.at(p + "PA")), "0");
  EXPECT_GT(std::stoi(l.at(p + "QT_P")), 0);
  if (!bpai) return;
  EXPECT_EQ(l.at("BPI_DTATEN").substr(0, 6), l.at("BPI_CMP"));
  EXPECT_TRUE(CNS(l.at("BPI_CNSPAC")) && CPF(l.at("BPI_CPFPCT"))) << l.at("BPI_CNSPAC");
  EXPECT_TRUE(reg.team_holds(l)) << l.at("BPI_INE") << " " << l.at("BPI_DTATEN");
}

TEST_F(ProductionTest, EachFaultInItsShareEveryOtherLineClean) {
  const std::string dir = Copy();
  ASSERT_EQ(Run(dir,
                {"--bpac", "400", "--bpai", "800", "--historico", "300", "--faltas", kEveryFault}),
            0);
  const Registry reg(dir);
  std::map<std::string, int> counted;
  std::set<std::string> keys;
  for (const Row& l : rows_of(dir, "S_PRD.DBF")) {
    const std::set<std::string> found = bpac_faults(l, reg, &keys);
    EXPECT_LE(found.size(), 1u) << l.at("PRD_UID") << " " << l.at("PRD_FLH") << l.at("PRD_SEQ");
    for (const std::string& f : found) ++counted["C " + f];
    if (found.empty()) {
      expect_clean(l, reg, false);
      EXPECT_EQ(l.at("PRD_CMP"), kOpen);
    }
  }
  keys.clear();
  // Lines of one patient, procedure and competence; those over the
  // procedure's maximum.
  std::map<std::string, int> quantity;
  for (const Row& l : rows_of(dir, "S_BPI.DBF")) {
    const std::set<std::string> found = bpai_faults(l, reg, &keys);
    EXPECT_LE(found.size(), 1u) << l.at("BPI_CNSPAC");
    for (const std::string& f : found) ++counted["I " + f];
    quantity[l.at("BPI_CNSPAC") + l.at("BPI_PA") + l.at("BPI_CMP")] += std::stoi(l.at("BPI_QT_P"));
    if (found.empty()) {
      expect_clean(l, reg, true);
      EXPECT_EQ(l.at("BPI_CMP"), kOpen);
      EXPECT_EQ(l.at("BPI_FLQT"), "0");
    }
  }
  for (const auto& [key, total] : quantity) {
    const int most = reg.maximum.at(key.substr(15, 9));
    if (most > 0 && total > most) ++counted["I maximo"];
  }
  EXPECT_EQ(counted, (std::map<std::string, int>{{"C janela", 12},
                                                 {"C sequencia", 8},
                                                 {"C profissional", 12},
                                                 {"I maximo", 40},
                                                 {"I janela", 24},
                                                 {"I sequencia", 16},
                                                 {"I nome", 16},
                                                 {"I cns", 16},
                                                 {"I profissional", 24},
                                                 {"I equipe", 16},
                                                 {"I sexo", 8}}));
  // The history: clean lines approved in each of the three movements
  // before the open one, of their own competence.
  std::map<std::string, int> movements;
  keys.clear();
  for (const Row& l : rows_of(dir, "S_BPIHST.DBF")) {
    ++movements[l.at("BPI_MVM")];
    EXPECT_EQ(l.at("BPI_CMP"), l.at("BPI_MVM"));
    EXPECT_EQ(l.at("BPI_FLQT"), "K");
    EXPECT_EQ(l.at("BPI_QT_A"), l.at("BPI_QT_P"));
    EXPECT_TRUE(reg.professionals.count(l.at("BPI_UID") + l.at("BPI_CNSMED") + l.at("BPI_CBO")));
    EXPECT_TRUE(reg.budget.count(l.at("BPI_UID") + l.at("BPI_PA").substr(0, 9)));
    EXPECT_TRUE(keys.insert(l.at("BPI_MVM") + l.at("BPI_UID") + l.at("BPI_CNSMED") +
                            l.at("BPI_CBO") + l.at("BPI_FLH") + l.at("BPI_SEQ"))
                    .second);
  }
  EXPECT_EQ(movements,
            (std::map<std::string, int>{{"202608", 100}, {"202609", 100}, {"202610", 100}}));
  // No procedure is billed on both kinds of line by one establishment, in
  // the production or its history.
  std::map<std::string, std::set<std::string>> kinds;
  for (const Row& l : rows_of(dir, "S_PRD.DBF"))
    kinds[l.at("PRD_UID") + l.at("PRD_PA")].insert("BPC");
  for (const char* file : {"S_BPI.DBF", "S_BPIHST.DBF"})
    for (const Row& l : rows_of(dir, file)) kinds[l.at("BPI_UID") + l.at("BPI_PA")].insert("BPI");
  for (const Row& l : rows_of(dir, "S_PRDHST.DBF")) {
    EXPECT_TRUE(reg.budget.count(l.at("PRD_UID") + l.at("PRD_PA").substr(0, 9)));
    kinds[l.at("PRD_UID") + l.at("PRD_PA")].insert(l.at("PRD_INSRG"));
  }
  for (const auto& [key, on] : kinds) EXPECT_EQ(on.size(), 1u) << key;
}

TEST_F(ProductionTest, CleanRunHasNoFault) {
  const std::string dir = Copy();
  ASSERT_EQ(Run(dir, {"--bpac", "100", "--bpai", "300", "--historico", "0"}), 0);
  const Registry reg(dir);
  std::set<std::string> keys;
  for (const Row& l : rows_of(dir, "S_PRD.DBF")) {
    EXPECT_TRUE(bpac_faults(l, reg, &keys).empty());
    expect_clean(l, reg, false);
  }
  keys.clear();
  std::set<std::string> patients;
  for (const Row& l : rows_of(dir, "S_BPI.DBF")) {
    EXPECT_TRUE(bpai_faults(l, reg, &keys).empty());
    expect_clean(l, reg, true);
    EXPECT_TRUE(patients.insert(l.at("BPI_CNSPAC")).second);
    const int most = reg.maximum.at(l.at("BPI_PA").substr(0, 9));
    if (most > 0) {
      EXPECT_LE(std::stoi(l.at("BPI_QT_P")), most);
    }
  }
  EXPECT_EQ(RecordCount(dir, "S_BPIHST"), 0u);
}

// The verdicts of the program's rules on each line of a table, in record
// order, as the consistency run asks them: procedure, occupation, age,
// quantity and, for BPA-I, CID.
std::vector<std::string> verdicts(const std::string& dir, const char* alias) {
  MemoryColourTable colours;
  std::unique_ptr<ScriptConsole> console;
  start_toolkit("", &colours, &console);
  std::vector<std::string> out;
  FolderStore folder(dir);
  {
    RuleSession session;
    xbase::Table& t = *folder.Table(alias);
    EXPECT_TRUE(t.SetOrder(0).ok());
    const bool bpai = std::string_view(alias) == "BPI";
    const int quantity = t.field_index(bpai ? "BPI_QT_P" : "PRD_QT_P");
    for (uint32_t r = 1; r <= t.record_count(); ++r) {
      EXPECT_TRUE(t.GoTo(r).ok());
      const RuleLine l = bpai ? bpa_i_rule_line(t, kOpen) : bpa_c_rule_line(t, kOpen);
      std::string v(CRIT_PA(l).text());
      v += CRIT_ATI(l.cbo, l.establishment, l.competence, bpai ? "" : l.procedure, false, l.origin,
                    l.program);
      v += CRIT_IDADE(l.age, l.competence, l.procedure, l.origin);
      v += CRIT_QT(l.competence, l.procedure, std::stol(trimmed(t.raw(quantity))), l.origin);
      if (bpai) v += CRIT_CID(l.cid, l.competence, l.procedure, l.sex, "PRINC", "BPI");
      out.push_back(v);
    }
  }
  EXPECT_EQ(folder.ui().of("wait"), std::vector<std::string>{});
  EXPECT_EQ(folder.ui().of("end"), std::vector<std::string>{});
  return out;
}

// The rules the program has accept every clean line and find only what a
// fault is about: a procedure of the other sex, an occupation the
// establishment lacks; the other faults are for the record checks and the
// per-patient maximum, which these rules leave alone. A larger folder, for
// procedures of every kind the rules tell apart.
TEST_F(ProductionTest, TheProgramsRulesAcceptTheCleanLines) {
  const std::string dir = tmp_ / "maior";
  StateOptions o;
  o.establishments = 100;
  o.procedures = 1000;
  o.professionals = 30;
  ASSERT_TRUE(make_state(dir, make_state_model(o), false, nullptr).ok());
  ASSERT_EQ(Run(dir, {"--bpac", "2000", "--bpai", "4000", "--historico", "30", "--faltas",
                      "maximo:5,sequencia:5,nome:5,cns:5,profissional:5,equipe:5,sexo:5"}),
            0);
  const Registry reg(dir);
  const std::vector<Row> prd = rows_of(dir, "S_PRD.DBF");
  const std::vector<std::string> c = verdicts(dir, "PRD");
  ASSERT_EQ(c.size(), prd.size());
  std::set<std::string> keys;
  for (size_t r = 0; r < prd.size(); ++r) {
    const std::set<std::string> found = bpac_faults(prd[r], reg, &keys);
    if (found.count("profissional")) {
      EXPECT_NE(c[r].substr(1, 1), "0") << r;
    } else {
      EXPECT_EQ(c[r], "0000") << r;
    }
  }
  const std::vector<Row> bpi = rows_of(dir, "S_BPI.DBF");
  const std::vector<std::string> i = verdicts(dir, "BPI");
  ASSERT_EQ(i.size(), bpi.size());
  keys.clear();
  for (size_t r = 0; r < bpi.size(); ++r) {
    const bool sex = bpai_faults(bpi[r], reg, &keys).count("sexo") > 0;
    EXPECT_EQ(i[r], sex ? "Q0000" : "00000") << r << " " << bpi[r].at("BPI_PA");
  }
}

TEST_F(ProductionTest, BadOptionsAndFoldersAreRefusedBeforeAnythingIsWritten) {
  const std::string dir = Copy();
  const auto before = bytes_of(dir, kProductionFiles);
  // Each case after counts the folder can take.
  const std::vector<std::vector<std::string>> refused = {
      {"--bpac", "abc"},
      {"--bpac", "-1"},
      {"--bpai", "4000001"},
      {"--historico", "1234567890"},
      {"--faltas", "janela:3,janela:2"},
      {"--faltas", "atraso:1"},
      {"--faltas", "nome"},
      {"--faltas", "nome:1.5"},
      {"--faltas", "janela:30,nome:21"},  // BPA-I faults over half the lines
      {"--faltas", "maximo:3,"},
      {"--sem-opcao"},
      {"outra-pasta"},
      {"--bpac", "400000"},  // more than the sheets of 20 establishments
      {"--bpac"},
  };
  const std::vector<std::string> small = {"--bpac", "20", "--bpai", "20", "--historico", "20"};
  for (const std::vector<std::string>& args : refused) {
    std::vector<std::string> all = small;
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(Run(dir, all), 2) << ::testing::PrintToString(args);
  }
  EXPECT_EQ(kProductionCommand.run({"--bpac", "10"}), 2);
  EXPECT_EQ(kProductionCommand.run({tmp_ / "nenhuma"}), 2);
  EXPECT_TRUE(before == bytes_of(dir, kProductionFiles));
  EXPECT_FALSE(fs::exists(dir + "/S_PRD.NOVO"));
  // Production already there is replaced only when forced.
  ASSERT_EQ(Run(dir, small), 0);
  const auto written = bytes_of(dir, kProductionFiles);
  EXPECT_EQ(Run(dir, small), 2);
  EXPECT_TRUE(written == bytes_of(dir, kProductionFiles));
  std::vector<std::string> forced = small;
  forced.insert(forced.end(), {"--seed", "3", "--force"});
  EXPECT_EQ(Run(dir, forced), 0);
  EXPECT_FALSE(written == bytes_of(dir, kProductionFiles));
  // A demo folder holds no registry nor budget until they are imported.
  ASSERT_TRUE(make_demo(tmp_ / "demo", false).ok());
  EXPECT_EQ(Run(tmp_ / "demo", small), 2);
}

// A run on a folder with production, failing at any step, leaves the old
// production whole, or the new one complete and put in place by the next
// opening of S_PRD; nothing else is left.
TEST_F(ProductionTest, FailureAnywhereLeavesTheOldProductionOrTheNew) {
  const std::string original = Copy("original");
  ProductionOptions first;
  first.bpac = first.bpai = 40;
  first.history = 30;
  ASSERT_TRUE(make_production(original, first, false, nullptr, nullptr).ok());
  ProductionOptions second;
  second.bpac = second.bpai = 60;
  second.history = 30;
  second.seed = 5;
  expect_old_or_new(
      original, tmp_ / "falhas",
      [&](const std::string& dir) { return make_production(dir, second, true, nullptr, nullptr); },
      kProductionFiles,
      [](const std::string& dir, const std::string& where) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
          const std::string name = e.path().filename().string();
          EXPECT_FALSE(is_temporary_name(name) || name.find(".NOVO") != std::string::npos)
              << where << ": " << name;
        }
      });
}

}  // namespace
}  // namespace kav::kavfix::testing
