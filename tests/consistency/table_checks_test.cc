// The table checks of the consistency run on a small folder: the registry,
// maintainers, budget and value table of the open competence, and the
// clearing of stale payment differences and occupations.
#include "consistency/table_checks/table_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/trim.h"
#include "every_fault.h"
#include "intake/validators/competence_dates.h"
#include "rule_fixture.h"
#include "store/catalog.h"
#include "store/fields.h"
#include "store/record_checksum.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kUnit = "1234560";
constexpr const char* kStranger = "7654321";  // no establishment of the registry
constexpr const char* kMaintainer = "12345678000190";
constexpr const char* kCbo = "225125";
constexpr const char* kConsult = "030101007";
constexpr const char* kOther = "020101001";
constexpr const char* kDoctor = "898001160674355";

// A folder whose registry, budget and values of the open competence pass
// every check, their rows stamped with valid checksums.
class TableChecksTest : public RuleTest {
 protected:
  // The folder for the open competence `open`.
  void Folder(const std::string& open) {
    open_ = open;
    set_current_competence(open);
    Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
    Cdn({{"50", kCbo}});
    for (const char* code : {kConsult, kOther}) Procedure(open, code);
    Registry("UPS", {Establishment(kUnit)});
    Registry("MNT", {Maintainer()});
    Registry("UPSPRF", {Professional()});
    Registry("EMU", {{{"EMU_UID", kUnit},
                      {"EMU_CMP", open},
                      {"EMU_EMA", kCbo},
                      {"EMU_QT_PR", "2"},
                      {"EMU_QT_HR", "40"}}});
    Registry("SRV",
             {{{"SRV_UID", kUnit}, {"SRV_CMP", open}, {"SRV_SR", "100"}, {"SRV_CSF", "001"}}});
    Registry("EQUIPE", {Team()});
    Registry("UPSHA", {{{"UPSHA_UPS", kUnit},
                        {"UPSHA_HA", "0601"},
                        {"UPSHA_INI", "201001"},
                        {"UPSHA_FIM", "209912"}}});
    Table("IPU", {Budget(kUnit, "1", kConsult), Budget(kUnit, "2", kOther)});
    Table("VPA", {Value("355030")});
    Table("DPG");
    const Status st = OccurrenceRegister::Create(&register_);
    ASSERT_TRUE(st.ok()) << st.message();
    checks_.open_competence = open;
    checks_.occurrences = register_.get();
    checks_.step = [this](const std::string& title) { steps_.push_back(title); };
    checks_.progress = [this](uint64_t done, uint64_t total, const std::string&) {
      EXPECT_LE(done, total);
      ++progress_calls_;
    };
  }

  Row Establishment(const std::string& id, const Row& more = {}) const {
    return Changed(
        {{"UPS_ID", id}, {"UPS_MN", "355030"}, {"UPS_MNT", kMaintainer}, {"UPS_TP", "05"}}, more);
  }
  static Row Maintainer(const Row& more = {}) {
    return Changed({{"MNT_ID", "12345678"},
                    {"MNT_CGCFI", "0001"},
                    {"MNT_CGCDV", "90"},
                    {"MNT_TPCC", "1"},
                    {"MNT_MN", "355030"}},
                   more);
  }
  Row Professional(const Row& more = {}) const {
    return Changed({{"PRF_CMP", open_},
                    {"PRF_CNES", kUnit},
                    {"PRF_CNS", kDoctor},
                    {"PRF_CBO", kCbo},
                    {"PRF_SEQ", "00000001"},
                    {"PRF_AREA", "0001"},
                    {"PRF_DTINI", "20200101"},
                    {"PRF_DTFIM", "20301231"},
                    {"PRF_INE", "0000000001"}},
                   more);
  }
  Row Team(const Row& more = {}) const {
    return Changed({{"EQP_CMP", open_},
                    {"EQP_CNES", kUnit},
                    {"EQP_MUN", "355030"},
                    {"EQP_SEQ", "00000001"},
                    {"EQP_AREA", "0001"},
                    {"EQP_TP", "70"},
                    {"EQP_DTINI", "20200101"},
                    {"EQP_DTFIM", "20301231"},
                    {"EQP_INE", "0000000001"}},
                   more);
  }
  Row Budget(const std::string& unit, const std::string& financing, const std::string& procedure,
             const Row& more = {}) const {
    return Changed({{"IPU_UID", unit},
                    {"IPU_CMP", open_},
                    {"IPU_PA", procedure},
                    {"IPU_TPFIN", financing},
                    {"IPU_NAPU", "4"},
                    {"IPU_QT_O", "10"}},
                   more);
  }
  Row Value(const std::string& municipality) const {
    return {{"VPA_PA", kConsult}, {"VPA_CMP", open_}, {"VPA_MUN", municipality}, {"VPA_TIPO", "1"}};
  }

  // Appends rows to a registry table and stamps every row of it with a
  // valid checksum.
  void Registry(const std::string& alias, const std::vector<Row>& rows) {
    Table(alias, rows);
    xbase::Table* t = store().table(alias);
    RecordChecksum sum;
    ASSERT_TRUE(RecordChecksum::Bind(*t, *checksum_fields_of(alias), &sum).ok());
    for (uint32_t r = 1; r <= t->record_count(); ++r) {
      ASSERT_TRUE(t->GoTo(r).ok());
      ASSERT_TRUE(sum.stamp(*t, "37").ok());
    }
    ASSERT_TRUE(t->Flush().ok());
  }

  // Changes a field of the first row of `alias` after it was stamped.
  void Tamper(const std::string& alias, const std::string& field, const std::string& value) {
    xbase::Table* t = store().table(alias);
    ASSERT_TRUE(t->GoTo(1).ok());
    ASSERT_TRUE(put_value(*t, field, value).ok());
    ASSERT_TRUE(t->Flush().ok());
  }

  // Ends the register once, its rows and counts written.
  void Finish() {
    if (finished_) return;
    finished_ = true;
    const Status st = register_->Finish();
    EXPECT_TRUE(st.ok()) << st.message();
  }

  // The rows of `alias` in its first order, the fields given joined by "|".
  static Lines Joined(const char* alias, std::initializer_list<const char*> fields) {
    xbase::Table* t = store().table(alias);
    Lines out;
    EXPECT_TRUE(t->SetOrder(1).ok());
    EXPECT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      std::string line;
      for (const char* f : fields) line += (line.empty() ? "" : "|") + trim(field_value(*t, f));
      out.push_back(line);
      EXPECT_TRUE(t->Skip().ok());
    }
    return out;
  }

  // The register's rows in its order: kind, establishment, code concerned,
  // procedure, code and message.
  Lines Listed() {
    Finish();
    return Joined("CONSISTE", {"TIPO", "UID", "APAC", "PROCEDIM", "COD_ERRO", "DESCR_ERRO"});
  }

  // The totals: group, code, count and text.
  Lines Totals() {
    Finish();
    return Joined("TOT_CONS", {"GRUPO", "COD_ERRO", "QTD_TOTAL", "DESCR_ERRO"});
  }

  void Run() {
    const Status st = registry_phase(checks_);
    ASSERT_TRUE(st.ok()) << st.message();
  }

  std::string open_;
  std::unique_ptr<OccurrenceRegister> register_;
  TableChecks checks_;
  Lines steps_;
  int progress_calls_ = 0;
  bool finished_ = false;
};

TEST_F(TableChecksTest, ACleanRegistryGivesNoFindingAndKeepsEveryRow) {
  Folder("202406");
  Run();
  EXPECT_EQ(Listed(), Lines{});
  EXPECT_EQ(Totals(), Lines{});
  EXPECT_FALSE(register_->grave());
  EXPECT_EQ(steps_,
            (Lines{"FASE 1a/8 - VERIFICANDO CNES", "FASE 1b/8 - VERIFICANDO PROFISSIONAIS",
                   "FASE 1c/8 - VERIFICANDO CBO", "FASE 1d/8 - VERIFICANDO SERVICOS",
                   "FASE 1e/8 - VERIFICANDO EQUIPES", "FASE 1e/8 - VERIFICANDO MANTENEDORAS",
                   "FASE 1f/8 - VERIFICANDO FPO", "FASE 1g/8 - VERIFICANDO VALORES",
                   "FASE 1h/8 - VERIFICANDO HABILITACOES"}));
  EXPECT_GE(progress_calls_, 9);
  for (const char* alias : {"UPS", "MNT", "UPSPRF", "EMU", "SRV", "EQUIPE", "UPSHA"})
    EXPECT_EQ(store().table(alias)->record_count(), 1u) << alias;
  EXPECT_EQ(Column("IPU", "IPU_PA"), (Lines{kConsult, kOther}));
}

// A registry row changed outside the program, by table: the field changed
// and the line of the register.
struct ChecksumCase {
  const char* alias;
  const char* field;
  const char* value;
  const char* listed;
};

class ChecksumTest : public TableChecksTest, public ::testing::WithParamInterface<ChecksumCase> {};

TEST_P(ChecksumTest, AChangedRowIsGraveFromApril2013) {
  const ChecksumCase& c = GetParam();
  Folder("202406");
  Tamper(c.alias, c.field, c.value);
  Run();
  EXPECT_EQ(Listed(), Lines{c.listed});
  const std::string text = std::string(c.listed).substr(std::string(c.listed).rfind('|') + 1);
  EXPECT_EQ(Totals(), Lines{"GRV|DPRA|1|" + text});
  EXPECT_TRUE(register_->grave());
}

TEST_P(ChecksumTest, NothingIsToldBeforeApril2013) {
  const ChecksumCase& c = GetParam();
  Folder("201303");
  Tamper(c.alias, c.field, c.value);
  Run();
  EXPECT_EQ(Listed(), Lines{});
  EXPECT_FALSE(register_->grave());
}

constexpr const char* kEstablishmentLine =
    "U|1234560|||DPRA|* ERRO DE CONSISTENCIA INTERNA, EXECUTAR O DE-PARA NOVAMENTE!";

INSTANTIATE_TEST_SUITE_P(
    EveryRegistryTable, ChecksumTest,
    ::testing::Values(
        ChecksumCase{"UPS", "UPS_CHKSM", "370000", kEstablishmentLine},
        ChecksumCase{"UPS", "UPS_NU_CC", "99999", kEstablishmentLine},
        ChecksumCase{"UPSPRF", "PRF_CHKSM", "370000", kEstablishmentLine},
        ChecksumCase{"EMU", "EMU_QT_HR", "41", kEstablishmentLine},
        ChecksumCase{"SRV", "SRV_CHKSM", "370000", kEstablishmentLine},
        ChecksumCase{"EQUIPE", "EQP_LOCNAC", "X", kEstablishmentLine},
        ChecksumCase{"UPSHA", "UHA_CHKSM", "370000", kEstablishmentLine},
        // The maintainer's key is cut to the register's 13 characters.
        ChecksumCase{"MNT", "MNT_CHKSM", "370000",
                     "M|000000|1234567800019||DPRA|* 12345678000190, ERRO DE CONSISTENCIA "
                     "INTERNA,EXECUTAR O DE-PARA NOVAMENTE!"}));

TEST_F(TableChecksTest, OnlyMaintainersOfCreditTypeOneCarryAChecksum) {
  Folder("202406");
  Tamper("MNT", "MNT_TPCC", "2");
  Tamper("MNT", "MNT_CHKSM", "370000");
  Run();
  EXPECT_EQ(Listed(), Lines{});
}

TEST_F(TableChecksTest, MissingMaintainersAndMunicipalitiesAreGrave) {
  Folder("202406");
  Registry("UPS",
           {Establishment(kStranger, {{"UPS_MNT", "99999999000199"}, {"UPS_MN", "359999"}})});
  Tamper("MNT", "MNT_MN", "351111");
  Registry("MNT", {});
  Run();
  // Two findings on one establishment stay two lines.
  EXPECT_EQ(Listed(),
            (Lines{"M|000000|1234567800019|351111|MMAN|* MUNICIPIO 351111 DA MANTENEDORA "
                   "12345678000190 INVALIDO!",
                   std::string("U|") + kStranger +
                       "|359999||MUNC|* MUNICIPIO 359999 do estab. nao encontrado!",
                   std::string("U|") + kStranger +
                       "|9999999900019||MNTE|* Mantenedora 99999999000199 nao encontrada!"}));
  EXPECT_EQ(Totals(), (Lines{"GRV|MMAN|1|* MUNICIPIO DA MANTENEDORA INVALIDO!",
                             "GRV|MNTE|1|* Mantenedora nao encontrada!",
                             "GRV|MUNC|1|* MUNICIPIO do estab. nao encontrado!"}));
}

TEST_F(TableChecksTest, RepeatedRegistryRowsAreDeletedAndTheirTablesPacked) {
  Folder("202406");
  Registry("UPS", {Establishment(kStranger, {{"UPS_MNT", ""}}), Establishment(kUnit)});
  Registry("UPSPRF", {Professional(), Professional({{"PRF_CBO", "225130"}})});
  Registry("EQUIPE", {Team(), Team({{"EQP_INE", "0000000002"}})});
  // Repeated, unnamed of credit type "1", unnamed of another type.
  Registry("MNT", {Maintainer(), Maintainer({{"MNT_ID", "11111111"}}),
                   Maintainer({{"MNT_ID", "22222222"}, {"MNT_TPCC", "2"}})});
  Run();
  EXPECT_EQ(Listed(), Lines{});
  EXPECT_EQ(Column("UPS", "UPS_ID"), (Lines{kUnit, kStranger}));
  EXPECT_EQ(Column("MNT", "MNT_ID"), (Lines{"12345678", "22222222"}));
  EXPECT_EQ(Column("UPSPRF", "PRF_CBO"), (Lines{kCbo, "*", "225130"}));
  EXPECT_EQ(Column("EQUIPE", "EQP_INE"), (Lines{"0000000001", "*", "0000000002"}));
  // The packed tables' indexes lead to the rows kept.
  EXPECT_TRUE(reference_has(ReferenceIndex("UPS", "UPS_ID"), kUnit));
  EXPECT_TRUE(reference_has(ReferenceIndex("UPS", "UPS_ID"), kStranger));
  EXPECT_TRUE(reference_has(ReferenceIndex("UPS", "UPS_UF + UPS_MN + UPS_ID"),
                            std::string("  355030") + kUnit));
  EXPECT_TRUE(reference_has(ReferenceIndex("MNT", "MNT_ID+MNT_CGCFI+MNT_CGCDV"), kMaintainer));
  EXPECT_FALSE(
      reference_has(ReferenceIndex("MNT", "MNT_ID+MNT_CGCFI+MNT_CGCDV"), "11111111000190"));
}

// The files of a catalog table and its indexes, by name, with their bytes.
std::map<std::string, std::string> table_files(const std::string& folder,
                                               const std::string& alias) {
  const CatalogEntry* e = find_catalog_entry(alias);
  std::vector<std::string> names = {e->table_file()};
  for (const CatalogIndex& ix : e->indexes) names.push_back(std::string(ix.tag) + ".NTX");
  std::map<std::string, std::string> out;
  for (const std::string& name : names) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out[name] = bytes.str();
  }
  return out;
}

// A pack that fails at any point of its writing is reported, and the
// table, opened again, holds the rows kept in every one of its orders,
// with no work file left behind.
TEST_F(TableChecksTest, AFailedPackLeavesTheEstablishmentsWhole) {
  Folder("202406");
  Registry("UPS", {Establishment(kStranger), Establishment(kUnit)});
  ASSERT_TRUE(store().workspace().Close("UPS").ok());
  const std::map<std::string, std::string> before = table_files(dir_, "UPS");
  std::set<std::string> present;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    present.insert(e.path().filename());
  under_every_fault([&] { return registry_phase(checks_); },
                    [&](const std::string& where, bool fired, const Status& st) {
                      EXPECT_EQ(st.ok(), !fired) << where << ": " << st.message();
                      ASSERT_TRUE(store().workspace().Close("UPS").ok()) << where;
                      ASSERT_TRUE(store().USAR("UPS")) << where;
                      xbase::Table* t = store().table("UPS");
                      for (int order = 1; order <= t->index_count(); ++order) {
                        ASSERT_TRUE(t->SetOrder(order).ok());
                        Lines ids;
                        ASSERT_TRUE(t->GoTop().ok());
                        while (!t->eof()) {
                          ids.push_back(field_value(*t, "UPS_ID"));
                          ASSERT_TRUE(t->Skip().ok());
                        }
                        std::sort(ids.begin(), ids.end());
                        EXPECT_EQ(ids, (Lines{kUnit, kStranger})) << where << " order " << order;
                      }
                      ASSERT_TRUE(store().workspace().Close("UPS").ok());
                      for (const auto& e : std::filesystem::directory_iterator(dir_))
                        EXPECT_TRUE(present.count(e.path().filename()))
                            << where << ": " << e.path() << " left";
                      for (const auto& [name, bytes] : before)
                        std::ofstream(dir_ + "/" + name, std::ios::binary | std::ios::trunc)
                            << bytes;
                    });
}

// Professional rows that differ only in their team, in the order given;
// which stay.
struct TeamCase {
  const char* open;
  std::vector<const char*> teams;
  Lines kept;
};

class ProfessionalTeamTest : public TableChecksTest,
                             public ::testing::WithParamInterface<TeamCase> {};

TEST_P(ProfessionalTeamTest, RowsOfDifferentTeamsStayFromAugust2015) {
  const TeamCase& c = GetParam();
  Folder(c.open);
  std::vector<Row> rows;
  for (const char* team : c.teams) rows.push_back(Professional({{"PRF_INE", team}}));
  xbase::Table* t = store().table("UPSPRF");
  ASSERT_TRUE(t->GoTo(1).ok());
  ASSERT_TRUE(t->Delete().ok());
  Registry("UPSPRF", rows);
  Run();
  Lines kept = Column("UPSPRF", "PRF_INE");
  kept.erase(kept.begin());
  EXPECT_EQ(kept, c.kept);
  EXPECT_EQ(Listed(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfessionalTeamTest,
    ::testing::Values(
        TeamCase{"202406", {"0000000001", "0000000002"}, {"0000000001", "0000000002"}},
        TeamCase{"201508", {"0000000001", "0000000001"}, {"0000000001", "*"}},
        TeamCase{"201507", {"0000000001", "0000000002"}, {"0000000001", "*"}},
        // A repeat is found past a row of another team.
        TeamCase{"202406",
                 {"0000000001", "0000000002", "0000000001"},
                 {"0000000001", "0000000002", "*"}}));

// Budget rows added to the clean folder: which rows stay (procedure, or
// "*"), the register's lines (kind, code, message) and the totals.
struct BudgetCase {
  const char* name;
  std::vector<std::vector<const char*>> rows;  // establishment, financing, procedure, level
  Lines kept;
  Lines listed;
  Lines totals;
};

class BudgetTest : public TableChecksTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(BudgetTest, RowsTheValuationCannotUseAreDeleted) {
  const BudgetCase& c = GetParam();
  Folder("202406");
  std::vector<Row> rows;
  for (const auto& r : c.rows) rows.push_back(Budget(r[0], r[1], r[2], {{"IPU_NAPU", r[3]}}));
  Table("IPU", rows);
  Run();
  Lines kept = Column("IPU", "IPU_PA");
  kept.erase(kept.begin(), kept.begin() + 2);
  EXPECT_EQ(kept, c.kept);
  // Every finding is about the establishment's rows.
  const std::string prefix = std::string("F|") + kUnit + "|";
  Lines listed;
  for (const std::string& line : Listed()) {
    EXPECT_EQ(line.substr(0, prefix.size()), prefix);
    listed.push_back(line.substr(prefix.size()));
  }
  EXPECT_EQ(listed, c.listed);
  EXPECT_EQ(Totals(), c.totals);
}

const char* const kTypeText = "AVISO : TP.FINANC. INVALIDO! ORCAMENTO EXCLUIDO";
const char* const kProcedureText = "AVISO : PROCEDIMENTO NAO ENCONTRADO! ORCAMENTO EXCLUIDO";
const char* const kConsultText =
    "AVISO : CONSULTA DEVE POSSUIR N.DE APURACAO APENAS NO PROCED.! ORC.EXCLUIDO";

INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetTest,
    ::testing::Values(BudgetCase{"FinancingType4",
                                 {{kUnit, "4", kOther, "4"}},
                                 {"*"},
                                 {std::string("|") + kOther + "|TPIN|" + kTypeText},
                                 {std::string("AVS|TPIN|1|") + kTypeText}},
                      BudgetCase{"UnknownProcedure",
                                 {{kUnit, "3", "099999999", "4"}},
                                 {"*"},
                                 {std::string("|099999999|XXXX|") + kProcedureText},
                                 {std::string("AVS|PRIN|1|") + kProcedureText}},
                      // Both tests tell; the row goes once.
                      BudgetCase{"TwoFindingsOneDeletion",
                                 {{kUnit, "4", "099999999", "4"}},
                                 {"*"},
                                 {std::string("|099999999|TPIN|") + kTypeText,
                                  std::string("|099999999|XXXX|") + kProcedureText},
                                 {std::string("AVS|PRIN|1|") + kProcedureText,
                                  std::string("AVS|TPIN|1|") + kTypeText}},
                      // Only the consultation must be budgeted at its own level.
                      BudgetCase{"ConsultationBelowLevel4",
                                 {{kUnit, "3", kConsult, "2"}, {kUnit, "3", kOther, "2"}},
                                 {"*", kOther},
                                 {std::string("|") + kConsult + "|CONS|" + kConsultText},
                                 {std::string("AVS|CONS|1|") + kConsultText}},
                      // Three rows of one key: told once, none deleted.
                      BudgetCase{"Repeated",
                                 {{kUnit, "1", kConsult, "4"}, {kUnit, "1", kConsult, "4"}},
                                 {kConsult, kConsult},
                                 {std::string("|") + kConsult + "|DPLO|* ORCAMENTO DUPLICADO!(1-" +
                                  kConsult + ") CORRIGA NO FPO!"},
                                 {"GRV|DPLO|1|* ORCAMENTO DUPLICADO! CORRIGA NO FPO!"}}),
    [](const ::testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

TEST_F(TableChecksTest, AnUnregisteredEstablishmentLosesItsWholeBudget) {
  Folder("202406");
  Table("IPU", {Budget(kStranger, "1", kConsult), Budget(kStranger, "1", "010000001"),
                Budget(kStranger, "4", kOther), Budget("9999999", "1", kConsult)});
  Run();
  EXPECT_EQ(Column("IPU", "IPU_PA"), (Lines{kConsult, kOther, "*", "*", "*", "*"}));
  // The first row in key order is told, with what else it fails; the
  // findings without a code of their own share one line.
  const std::string lost = "XXXX|AVISO : CNES NAO ENCONTRADO! ORCAMENTO EXCLUIDO";
  EXPECT_EQ(Listed(), (Lines{std::string("F|") + kStranger + "||010000001|" + lost,
                             std::string("F|9999999||") + kConsult + "|" + lost}));
  EXPECT_EQ(Totals(), (Lines{"AVS|IPUE|2|AVISO : CNES NAO ENCONTRADO! ORCAMENTO EXCLUIDO",
                             std::string("AVS|PRIN|1|") + kProcedureText}));
}

// Value rows of one procedure: how many, and whether their municipalities
// differ; the count of repeats told.
struct ValueCase {
  int rows;
  bool other_municipalities;
  const char* counted;
};

class ValueTest : public TableChecksTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueTest, RepeatedValuesAreGrave) {
  const ValueCase& c = GetParam();
  Folder("202406");
  std::vector<Row> rows;
  for (int i = 1; i < c.rows; ++i)
    rows.push_back(Value(c.other_municipalities ? "35503" + std::to_string(i) : "355030"));
  Table("VPA", rows);
  Run();
  if (c.counted == nullptr) {
    EXPECT_EQ(Totals(), Lines{});
  } else {
    EXPECT_EQ(Listed(), Lines{std::string("V|||") + kConsult +
                              "|XXXX|AVISO : TABELA DE VALORES DUPLICADA, IMPORTE DO FPO"});
    EXPECT_EQ(Totals(), (Lines{std::string("GRV|VLR|") + c.counted +
                               "|* TABELA DE VALORES DUPLICADA! IMPORTE DO FPO!"}));
    EXPECT_TRUE(register_->grave());
  }
  EXPECT_EQ(store().table("VPA")->record_count(), static_cast<uint32_t>(c.rows));
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueTest,
                         ::testing::Values(ValueCase{2, false, "1"}, ValueCase{3, false, "2"},
                                           ValueCase{3, true, nullptr}));

TEST_F(TableChecksTest, StalePaymentDifferencesAreDeleted) {
  Folder("202406");
  Table("DPG", {{{"DPG_MVM", "200801"}, {"DPG_UID", kUnit}},
                {{"DPG_MVM", "200712"}, {"DPG_UID", kUnit}},
                {{"DPG_MVM", "202406"}, {"DPG_UID", kUnit}},
                {{"DPG_MVM", "200001"}, {"DPG_UID", kStranger}}});
  ASSERT_TRUE(payment_difference_phase(checks_).ok());
  EXPECT_EQ(steps_, Lines{"FASE 5/8 - VERIFICANDO DPG"});
  EXPECT_EQ(Column("DPG", "DPG_MVM"), (Lines{"200801", "*", "202406", "*"}));
}

TEST_F(TableChecksTest, OccupationsNoRegistryBacksAreDeleted) {
  Folder("202406");
  Cdn({{"50", "225130"}});
  Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", "200712"}, {"EMU_EMA", kCbo}},
                {{"EMU_UID", kUnit}, {"EMU_CMP", "202406"}, {"EMU_EMA", kCbo}},
                {{"EMU_UID", kUnit}, {"EMU_CMP", "202406"}, {"EMU_EMA", "999999"}},
                {{"EMU_UID", kStranger}, {"EMU_CMP", "202406"}, {"EMU_EMA", kCbo}},
                {{"EMU_UID", kUnit}, {"EMU_CMP", "202301"}, {"EMU_EMA", "999999"}},
                {{"EMU_UID", kUnit}, {"EMU_CMP", "202406"}, {"EMU_EMA", "225130"}}});
  ASSERT_TRUE(occupation_phase(checks_).ok());
  EXPECT_EQ(steps_, Lines{"FASE 6/8 - VERIFICANDO CBO"});
  // Of the open competence: a repeat, an unknown occupation, an unknown
  // establishment go; an earlier competence from 200801 stays.
  EXPECT_EQ(Column("EMU", "EMU_EMA"), (Lines{kCbo, "*", "*", "*", "*", "999999", "225130"}));
}

}  // namespace
}  // namespace kav
