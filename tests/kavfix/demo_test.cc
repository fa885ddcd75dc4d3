// kavfix demo: an installation with a small kit that serves its competence.
#include "demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "budget/budget_file.h"
#include "budget_files.h"
#include "command.h"
#include "demo_apac.h"
#include "demo_bpa.h"
#include "intake/apac_file/apac_header.h"
#include "intake/apac_import/apac_stage.h"
#include "intake/raas_import/raas_stage.h"
#include "installation_fixture.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/bpa_layouts.h"
#include "intake/bpa_file/control_sums.h"
#include "reference_kit.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry_kit.h"
#include "shell/common/embaralha_substitution.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

class DemoTest : public InstallationTest {
 protected:
  void SetUp() override { ASSERT_TRUE(make_demo(dir(), false).ok()); }

  // The trimmed description of the S_CDN row of key `key`, or "(none)".
  std::string Cdn(const std::string& key) {
    RecordingStoreUi ui;
    Store store(StoreContext{.folder = dir(), .ui = &ui});
    EXPECT_TRUE(store.USAR("CDN"));
    xbase::Table* t = store.table("CDN");
    EXPECT_TRUE(t->Seek(key).ok());
    if (t->eof()) return "(none)";
    std::string d(t->raw(t->field_index("CDN_DSCR")));
    return d.substr(0, d.find_last_not_of(' ') + 1);
  }
};

TEST_F(DemoTest, KitVersionServesTheOpenCompetence) {
  std::string mvm = LastRecord(dir(), "S_CTR")["CTR_MVM"];
  EXPECT_EQ(mvm, kDemoCompetence);
  std::string version = Cdn("55VERSAO");
  ASSERT_EQ(version.size(), 7u);
  EXPECT_EQ(version.substr(0, 6), mvm);
  EXPECT_TRUE(version[6] >= 'a' && version[6] <= 'z') << version;
  // The minimum versions, scrambled as the home screen reads them.
  EXPECT_EQ(DESEMBARALHA(Cdn("55" + EMBARALHA("KAV"))), "06.05");
  EXPECT_EQ(DESEMBARALHA(Cdn("55" + EMBARALHA("DEPARA"))), "01.24");
  EXPECT_EQ(DESEMBARALHA(Cdn("55" + EMBARALHA("MINIMO"))), version);
}

TEST_F(DemoTest, MunicipalityAndItsSecretariat) {
  std::map<std::string, std::string> ss = LastRecord(dir(), "S_SS");
  EXPECT_EQ(ss["SS_GESTAO"], kDemoMunicipality);
  EXPECT_EQ(ss["SS_IN"], "M");
  EXPECT_EQ(ss["SS_DPCNES"], DESEMBARALHA(Cdn("55" + EMBARALHA("DEPARA"))));
  RecordingStoreUi ui;
  Store store(StoreContext{.folder = dir(), .ui = &ui});
  ASSERT_TRUE(store.USAR("CADMUN"));
  xbase::Table* t = store.table("CADMUN");
  ASSERT_TRUE(t->Seek(kDemoMunicipality).ok());
  ASSERT_FALSE(t->eof());
  EXPECT_EQ(t->raw(t->field_index("CONDIC")), ss["SS_CONDIC"]);
  EXPECT_GT(t->record_count(), 2u);  // and some neighbours
}

TEST_F(DemoTest, EveryKitTableHasRowsAndItsStatedCount) {
  for (const TableRows& kit : demo_kit_tables(kDemoCompetence)) {
    EXPECT_GT(RecordCount(dir(), std::string(kit.file)), 0u) << kit.file;
    EXPECT_EQ(RecordCount(dir(), std::string(kit.file)), kit.rows.size()) << kit.file;
  }
  EXPECT_EQ(Cdn("57PA "), std::to_string(RecordCount(dir(), "S_PA")));
  EXPECT_EQ(Cdn("57CID"), std::to_string(RecordCount(dir(), "S_CID")));
  // The procedures are those of the competence.
  EXPECT_EQ(LastRecord(dir(), "S_PA")["PA_CMP"], kDemoCompetence);
}

TEST_F(DemoTest, KitTablesAreReadableByPythonDbf) {
  std::map<std::string, int> tables = PythonTables(dir());
  for (const TableRows& kit : demo_kit_tables(kDemoCompetence))
    EXPECT_EQ(tables[std::string(kit.file) + ".DBF"], static_cast<int>(kit.rows.size())) << kit.file;
}

TEST_F(DemoTest, CommandLine) {
  std::string again = tmp_ / "again";
  EXPECT_EQ(kDemoCommand.run({again}), 0);
  EXPECT_EQ(LastRecord(again, "S_CTR")["CTR_MVM"], kDemoCompetence);
  EXPECT_EQ(kDemoCommand.run({again}), 2);  // already there
  EXPECT_EQ(kDemoCommand.run({again, "--force"}), 0);
  EXPECT_EQ(kDemoCommand.run({}), 2);
}

TEST_F(DemoTest, OpensWithoutAnyMessage) {
  EXPECT_EQ(OpenEverything(dir()), std::vector<std::string>{});
}

TEST_F(DemoTest, SameFilesEveryTime) {
  std::string again = tmp_ / "again";
  ASSERT_TRUE(make_demo(again, false).ok());
  int compared = 0;
  for (const auto& e : fs::directory_iterator(dir())) {
    std::string name = e.path().filename().string();
    // File times, and the template's database (the engine stamps it).
    if (!e.is_regular_file() || name == "S_CARTEM.DBI" || name == "KAV32.AIS") continue;
    std::string a, b;
    ASSERT_TRUE(read_file(e.path().string(), &a).ok());
    ASSERT_TRUE(read_file(again + "/" + name, &b).ok()) << name;
    EXPECT_TRUE(a == b) << name;
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

// Values right-trimmed and joined by "|".
std::string Joined(const std::vector<std::string_view>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string_view v = values[i];
    out += (i ? "|" : "") + std::string(v.substr(0, v.find_last_not_of(' ') + 1));
  }
  return out;
}

// `fields` of every record of the table `file` of `folder`, joined.
std::set<std::string> TableRowsOf(const std::string& folder, const std::string& file,
                                  const std::vector<std::string>& fields) {
  std::set<std::string> out;
  std::unique_ptr<xbase::Table> t;
  EXPECT_TRUE(xbase::Table::Open(folder + "/" + file, &t).ok()) << file;
  for (uint32_t r = 1; t && r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    std::vector<std::string_view> values;
    for (const std::string& f : fields) values.push_back(t->raw(t->field_index(f)));
    out.insert(Joined(values));
  }
  return out;
}

// `fields` of every data line of the demo's registry kit file `file`, joined.
std::set<std::string> KitLines(const std::string& folder, const std::string& file,
                               const std::vector<std::string>& fields) {
  KitLayout layout;
  EXPECT_TRUE(kit_layout(file, kDemoCompetence, &layout).ok()) << file;
  std::string text;
  EXPECT_TRUE(read_file(folder + "/TXTCNES/" + kDemoCompetence + "/" + file + ".txt", &text).ok());
  const std::vector<std::string> lines = text_lines(text);
  std::set<std::string> out;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string_view> values;
    for (const std::string& name : fields) {
      const KitField* f = find_kit_field(layout, name);
      values.push_back(std::string_view(lines[i]).substr(size_t(f->first - 1), size_t(f->width())));
    }
    out.insert(Joined(values));
  }
  return out;
}

// The demo's production can reach each family of procedure rules: a
// procedure another excludes for the same patient ("97"), a required
// secondary ("95"), a weekday maximum ("C2"), the conditioned rule 0001
// with an establishment that holds its habilitation and service, and a
// group of two habilitations that one establishment holds whole.
TEST_F(DemoTest, KitAndRegistryKitReachEveryRuleFamily) {
  const auto rows = [&](const char* file, const std::vector<std::string>& fields) {
    return TableRowsOf(dir(), file, fields);
  };
  const std::set<std::string> pairs = rows("S_PAPA.DBF", {"PAPA_TRAT", "PAPA_PRINC", "PAPA_SECUN"});
  EXPECT_TRUE(pairs.count("97|030101007|030106006"));
  EXPECT_TRUE(pairs.count("95|030402015|020202038"));
  EXPECT_TRUE(rows("S_PA.DBF", {"PA_ID", "PA_DV", "PA_CCMANAL"}).count("030501010|7|C2"));
  EXPECT_TRUE(rows("S_PAREGR.DBF", {"REG_PA", "REG_REGRA"}).count("030106006|0001"));
  const std::set<std::string> group = rows("S_PAHA.DBF", {"PAHA_PA", "PAHA_GRP", "PAHA_HA"});
  EXPECT_TRUE(group.count("030402015|0001|1706") && group.count("030402015|0001|1707"));

  const auto unit = [](uint64_t n) {
    return std::string(kDemoMunicipality) + cnes_code(n) + std::string(18, '0');
  };
  const std::set<std::string> held = KitLines(dir(), "lfces045", {"UNIDADE_ID", "COD_HA"});
  for (const std::string& h :
       {unit(200000) + "|1706", unit(200000) + "|1707", unit(200002) + "|0403"})
    EXPECT_TRUE(held.count(h)) << h;
  EXPECT_TRUE(KitLines(dir(), "lfces032", {"UNIDADE_ID", "CODSERVICO", "COD_CLASS", "CNPJCPF"})
                  .count(unit(200002) + "|114|007|"));
}

TEST_F(DemoTest, BudgetOfTheRegistryKitsEstablishments) {
  std::vector<std::string> establishments;
  ASSERT_TRUE(kit_outpatient_establishments(dir() + "/TXTCNES/" + kDemoCompetence,
                                            kDemoCompetence, &establishments)
                  .ok());
  ASSERT_FALSE(establishments.empty());
  BudgetFileReader reader(budget_scrambling(kDemoCompetence));
  ASSERT_TRUE(reader.Open(dir() + "/IMPORTA/DEMO.IMP").ok());
  bool budget = false;
  std::string version, record;
  ASSERT_TRUE(reader.ReadHeader(&budget, &version).ok());
  ASSERT_TRUE(budget);
  std::set<std::string> seen;
  size_t records = 0;
  for (;;) {
    BudgetFileReader::Next next;
    ASSERT_TRUE(reader.Read(&next, &record).ok());
    if (next == BudgetFileReader::Next::kEnd) break;
    ASSERT_EQ(next, BudgetFileReader::Next::kRecord);
    EXPECT_EQ(budget_field(record, BudgetField::kCompetence), kDemoCompetence);
    seen.insert(std::string(budget_field(record, BudgetField::kEstablishment)));
    ++records;
  }
  EXPECT_EQ(seen, std::set<std::string>(establishments.begin(), establishments.end()));
  EXPECT_EQ(records % establishments.size(), 0u);
  EXPECT_TRUE(fs::exists(dir() + "/IMPORTA/Valores_" + std::string(kDemoCompetence) + ".VTP"));
}

// The production file of the open competence: recognised, its sums
// agreeing, lines of the kit's establishments with a rejected line (six
// months old), a listed one (no patient name), a pair of one patient where
// one procedure excludes the other, a patient over the maximum and a
// procedure of the other sex (whose occupation and service the kit allows).
TEST_F(DemoTest, BpaFileForTheImport) {
  EXPECT_EQ(demo_bpa_name(kDemoCompetence), "PADEMO.NOV");
  std::string text;
  ASSERT_TRUE(read_file(dir() + "/IMPORTA/PADEMO.NOV", &text).ok());
  BpaHeader h;
  ASSERT_TRUE(recognise_bpa_header(text, &h));
  EXPECT_EQ(h.label, "BPA");
  EXPECT_EQ(h.competence(), kDemoCompetence);
  const std::vector<std::string> lines = text_lines(text);
  ASSERT_EQ(h.records(), "0000" + std::to_string(lines.size() - 1));
  BpaControlSums sums(h);
  std::map<std::string, int> kinds;
  std::set<std::string> establishments, competences;
  std::map<std::string, std::set<std::string>> patient_procedures;
  const auto get = [](std::string_view line, std::span<const LineField> fields, std::string_view n) {
    for (const LineField& f : fields)
      if (f.name == n) return std::string(line.substr(size_t(f.position - 1), size_t(f.width)));
    return std::string();
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const auto fields = l.substr(0, 2) == "02" ? bpa_c_fields() : bpa_i_fields();
    ++kinds[l.substr(0, 2)];
    sums.Add(get(l, fields, "PRDL_QT_P"), get(l, fields, "PRDL_PA"));
    establishments.insert(get(l, fields, "PRDL_UPS"));
    competences.insert(get(l, fields, "PRDL_CMP"));
    if (l.substr(0, 2) == "03")
      patient_procedures[get(l, fields, "PRDL_CNSPA")].insert(get(l, fields, "PRDL_PA"));
    if (get(l, fields, "PRDL_PA") == "0204030188") {
      EXPECT_EQ(get(l, fields, "PRDL_SEXO"), "M");
    }
  }
  EXPECT_EQ(std::to_string(sums.general()), h.control());
  EXPECT_EQ(kinds["02"], 13);
  EXPECT_EQ(kinds["03"], 25);
  EXPECT_EQ(competences, (std::set<std::string>{"202605", "202611"}));
  size_t both = 0;
  for (const auto& [patient, procedures] : patient_procedures)
    both += procedures.count("0301010072") && procedures.count("0301060061");
  EXPECT_EQ(both, 1u);
  // Every establishment of the file is in the registry kit.
  std::vector<std::string> kit;
  ASSERT_TRUE(kit_outpatient_establishments(dir() + "/TXTCNES/" + kDemoCompetence,
                                            kDemoCompetence, &kit)
                  .ok());
  for (const std::string& e : establishments) EXPECT_TRUE(std::count(kit.begin(), kit.end(), e)) << e;
  EXPECT_TRUE(TableRowsOf(dir(), "S_PACBO.DBF", {"PACBO_PA", "PACBO_CBO"}).count("020403018|225125"));
}


// The demo's APAC file, read back as the import stages it: every APAC kept,
// one of two records, LMC principals, and two APACs of one patient whose
// periods overlap; the RAAS file holds both instruments.
TEST_F(DemoTest, ApacAndRaasFilesHoldWhatTheRulesMeet) {
  const std::string path = dir() + "/IMPORTA/" + demo_apac_name(kDemoCompetence);
  std::string text;
  ASSERT_TRUE(read_file(path, &text).ok());
  ApacFileHeader header;
  ASSERT_TRUE(recognise_apac_header(std::string_view(text).substr(0, kApacHeaderBytes), &header));
  ApacStage stage(header, kDemoCompetence, "35", dir() + "/apac.stage");
  ASSERT_TRUE(stage.Load(path, [](uint64_t) {}).ok());
  EXPECT_TRUE(stage.findings().empty());
  EXPECT_EQ(stage.sums().expected(header.origin), std::stoi(std::string(header.control())));
  std::map<std::string, std::string> principal, patient, period;
  std::set<std::string> continued;
  ASSERT_TRUE(stage.Rewind().ok());
  for (bool more = true;;) {
    ApacRecord r;
    ASSERT_TRUE(stage.Next(&r, &more).ok());
    if (!more) break;
    const std::string number(r.field("APA_NUM"));
    if (r.continuation() == '2') continued.insert(number);
    if (r.continuation() != '1') continue;
    principal[number] = r.field("PAP_PA1");
    patient[number] = r.field("APA_CNSPCT");
    period[number] = std::string(r.field("APA_DTINIC")) + std::string(r.field("APA_DTFIM"));
  }
  EXPECT_EQ(principal.size(), 12u);
  EXPECT_EQ(continued.size(), 1u);
  int lmc = 0;
  for (const auto& [number, code] : principal) lmc += code.rfind("0304030", 0) == 0;
  EXPECT_EQ(lmc, 2);
  std::map<std::string, std::vector<std::string>> by_patient;
  for (const auto& [number, cns] : patient) by_patient[cns].push_back(number);
  int pairs = 0;
  for (const auto& [cns, numbers] : by_patient) {
    if (numbers.size() < 2) continue;
    ++pairs;
    EXPECT_EQ(period[numbers[0]], period[numbers[1]]) << "periods that overlap";
  }
  EXPECT_EQ(pairs, 1);

  const std::string raas = dir() + "/IMPORTA/" + demo_raas_name(kDemoCompetence);
  ASSERT_TRUE(read_file(raas, &text).ok());
  RaasHeader rh;
  ASSERT_TRUE(RaasHeader::recognise(std::string_view(text).substr(0, kRaasHeaderBytes), &rh));
  RaasStage rs(rh, dir() + "/raas.stage");
  ASSERT_TRUE(rs.Load(raas, "35", nullptr).ok());
  EXPECT_TRUE(rs.foreign_unit().empty());
  EXPECT_GT(rs.count(RaasLineType::kHomeRecord), 0u);
  EXPECT_GT(rs.count(RaasLineType::kPsiRecord), 0u);
  EXPECT_GT(rs.count(RaasLineType::kHomeAction), 0u);
  EXPECT_GT(rs.count(RaasLineType::kPsiAction), 0u);
}

}  // namespace
}  // namespace kav::kavfix::testing
