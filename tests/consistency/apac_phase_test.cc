// The APAC pass on a small folder: the corrections written into the APACs,
// the flags of their procedure rows, the marks of the needs left unmet and
// the findings in the register.
#include "consistency/apac_rules/apac_phase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apac_fixture.h"
#include "base/trim.h"
#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/register/sex_advisory_table.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

using namespace apac_fixture;

constexpr const char* kMain = "030201001";

// An APAC number of its own for each APAC of a case, with its check digit.
std::string Number(int n) {
  const std::string first = "35242000" + std::to_string(1000 + n);
  const uint64_t r = std::stoull(first) % 11;
  return first + (r == 10 ? '0' : char('0' + r));
}

class ApacPhaseTest : public ApacRuleTest {
 protected:
  ApacPhaseTest() {
    set_current_competence(kOpen);
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_IN_ATV", "A"}, {"UPS_MN", "355030"}}});
    Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
    for (const char* t : {"APA", "PAP", "CNSQTD", "APCNES_TERC", "EQUIPE", "PRFIRR", "BPI",
                          "BPIHST", "UPSPRF", "CFA", "FXAPAC", "FXRAAS", "CEP", "IPU", "SS"})
      Table(t);
    EXPECT_TRUE(create_sex_advisory_table().ok());
    EXPECT_TRUE(create_quota_tables().ok());
    NewRegister();
  }

  void NewRegister() {
    const Status st = OccurrenceRegister::Create(&register_);
    ASSERT_TRUE(st.ok()) << st.message();
  }

  void Run() {
    ApacPhase phase;
    phase.open_competence = kOpen;
    phase.occurrences = register_.get();
    const Status st = apac_phase(phase);
    ASSERT_TRUE(st.ok()) << st.message();
    ASSERT_TRUE(register_->Finish().ok());
  }

  // The register's rows of `number`: sequence, code and, when given, the
  // pair's detail.
  std::vector<std::string> Listed(const std::string& number) {
    xbase::Table* t = store().table("CONSISTE");
    std::vector<std::string> out;
    EXPECT_TRUE(t->GoTop().ok());
    for (; !t->eof(); (void)t->Skip()) {
      if (trim(field_value(*t, "APAC")) != number) continue;
      const std::string detail = trim(field_value(*t, "ERRO_67"));
      out.push_back(trim(field_value(*t, "SEQ")) + " " + trim(field_value(*t, "COD_ERRO")) +
                    (detail.empty() ? "" : " " + detail));
    }
    return out;
  }

  // The message of a code the register lists for `number`.
  std::string Message(const std::string& number, const std::string& code) {
    xbase::Table* t = store().table("CONSISTE");
    EXPECT_TRUE(t->GoTop().ok());
    for (; !t->eof(); (void)t->Skip())
      if (trim(field_value(*t, "APAC")) == number && trim(field_value(*t, "COD_ERRO")) == code)
        return trim(field_value(*t, "DESCR_ERRO"));
    return "";
  }

  // The count of a group and code in TOT_CONS ("" when not counted).
  std::string Total(const std::string& group, const std::string& code) {
    xbase::Table* t = store().table("TOT_CONS");
    EXPECT_TRUE(t->GoTop().ok());
    for (; !t->eof(); (void)t->Skip())
      if (trim(field_value(*t, "GRUPO")) == group && trim(field_value(*t, "COD_ERRO")) == code)
        return trim(field_value(*t, "QTD_TOTAL"));
    return "";
  }

  // A procedure that the chain accepts on an APAC row of the unit.
  void Catalogued(const std::string& competence, const std::string& code, const Row& fields = {}) {
    Table("PA", {Changed({{"PA_CMP", competence},
                          {"PA_ID", code},
                          {"PA_DOC", "E"},
                          {"PA_CTF", "06"},
                          {"PA_CPX", "1"},
                          {"PA_SEXO", "A"},
                          {"PA_IDADEMX", "130"},
                          {"PA_QTDMAX", "99"},
                          {"PA_PRINC", "S"},
                          {"PA_TPCC", "1"}},
                         fields)});
    Table("IPU",
          {{{"IPU_UID", kUnit}, {"IPU_CMP", competence}, {"IPU_PA", code}, {"IPU_TPFIN", "2"}}});
  }

  bool Lists(const std::string& number, const std::string& entry) {
    const std::vector<std::string> rows = Listed(number);
    return std::find(rows.begin(), rows.end(), entry) != rows.end();
  }

  std::unique_ptr<OccurrenceRegister> register_;
};

TEST_F(ApacPhaseTest, AttendanceTypeFollowsTheCatalogueOnce) {
  Procedure(kOpen, kMain, {{"PA_LAUDO", "03"}, {"PA_PRINC", "S"}});
  Table("APA",
        {Apac(kMain, {{"APA_NUM", Number(1)}}), Apac("030201002", {{"APA_NUM", Number(2)}})});
  Run();
  // A principal missing from the catalogue keeps its type.
  EXPECT_EQ(Column("APA", "APA_TPATEN"), (std::vector<std::string>{"03", "02"}));
  EXPECT_TRUE(Lists(Number(1), "01 ACER"));
  EXPECT_FALSE(Lists(Number(2), "01 ACER"));
  EXPECT_EQ(Total("ACE", "TPAT"), "1");
  EXPECT_TRUE(register_->grave());

  NewRegister();
  Run();
  EXPECT_FALSE(Lists(Number(1), "01 ACER"));
  EXPECT_EQ(Total("ACE", "TPAT"), "");
}

TEST_F(ApacPhaseTest, AdministrativeClosings) {
  struct Case {
    const char* competence;
    const char* principal;
    const char* closing;  // APA_DTOBAL before the run
    const char* exit_reason;
    const char* closed_on;
    const char* row = nullptr;  // the movement of its one row; null: no row, type "4"
    const char* row_procedure = "";
  };
  const Case cases[] = {
      {"201103", "030403013", "", "51", "20110331"},
      {"201210", "030108004", "20121115", "51", "20121031"},
      {"201212", "030108010", "", "51", "20121231"},
      {"201502", "030406022", "", "51", "20150228"},
      // Closed before the day, or a principal not listed: untouched.
      {"201502", "030403008", "20150210", "", "20150210"},
      {"201210", "030108002", "", "", ""},
      // A row of 2008 closes its APAC and goes, as every row before 201812.
      {"200806", "030405015", "", "51", "20080630", "200808", "0304050156"},
  };
  int n = 0;
  for (const Case& c : cases) {
    Table("APA", {Apac(c.principal, {{"APA_NUM", Number(++n)},
                                     {"APA_CMP", c.competence},
                                     {"APA_DTINIC", std::string(c.competence) + "01"},
                                     {"APA_DTFIM", "20300101"},
                                     {"APA_DTOBAL", c.closing},
                                     {"APA_TPAPAC", c.row ? "1" : "4"}})});
    if (c.row)
      Table("PAP", {Changed(Pap("01", c.principal), {{"PAP_NUM", Number(n)},
                                                     {"PAP_CMP", c.competence},
                                                     {"PAP_MVM", c.row},
                                                     {"PAP_PA", c.row_procedure}})});
  }
  Run();
  std::vector<std::string> reasons, days;
  for (const Case& c : cases) {
    reasons.push_back(c.exit_reason);
    days.push_back(c.closed_on);
  }
  EXPECT_EQ(Column("APA", "APA_MOTCOB"), reasons);
  EXPECT_EQ(Column("APA", "APA_DTOBAL"), days);
  EXPECT_TRUE(Lists(Number(1), "01 ENCE"));
  EXPECT_FALSE(Lists(Number(5), "01 ENCE"));
  EXPECT_EQ(Total("ACE", "PT90"), "1");
  EXPECT_EQ(Total("ACE", "1221"), "3");
  EXPECT_TRUE(Lists(Number(7), "01 ENCE"));
  EXPECT_EQ(Total("ACE", "0346"), "1");
  EXPECT_EQ(Column("PAP", "PAP_SEQ"), std::vector<std::string>{"*"});
}

TEST_F(ApacPhaseTest, PrincipalsTheStartMonthDoesNotAdmit) {
  Table("APA", {Apac("030401001", {{"APA_NUM", Number(1)}, {"APA_DTINIC", "20190501"}}),
                Apac("030401036", {{"APA_NUM", Number(2)}, {"APA_DTINIC", "20190401"}}),
                Apac("030401036", {{"APA_NUM", Number(3)}, {"APA_DTINIC", "20190501"}})});
  Table("PAP", {Pap("01", "030401001", {{"PAP_NUM", Number(1)}})});
  Run();
  EXPECT_TRUE(Lists(Number(1), "01 GRV"));
  EXPECT_TRUE(Lists(Number(2), "01 GRV"));
  EXPECT_FALSE(Lists(Number(3), "01 GRV"));
  EXPECT_EQ(Total("ERP", "1221"), "1");
  EXPECT_EQ(Total("ERP", "1222"), "1");
  EXPECT_TRUE(register_->grave());
}

// One APAC of a row case: its principal, what differs in its header, its
// rows (procedure of 10 characters and what differs) and the flag expected
// of one field of one row, with a code the register lists for it.
struct RowCase {
  const char* name;
  const char* principal;
  Row header;
  std::vector<std::pair<std::string, Row>> rows;
  int row;  // 1-based among the case's rows
  const char* field;
  const char* flag;
  const char* listed;  // "SEQ CODE", "" for none
};

TEST_F(ApacPhaseTest, RowFlags) {
  constexpr const char* kGroup09 = "090101001";
  constexpr const char* kMedicine = "060401001";
  constexpr const char* kRuled = "030201003";
  constexpr const char* kNeedsCpf = "030201004";
  constexpr const char* kNeedsSecondary = "030201005";
  Procedure("202508", kMedicine, {{"PA_LAUDO", "06"}});
  Table("CID", {{{"CD_COD", "C509"}, {"CMP_INI", "200801"}, {"CMP_FIM", "999999"}},
                {{"CD_COD", "C300"}, {"CMP_INI", "200801"}, {"CMP_FIM", "999999"}}});
  Table("PAREGR", {{{"REG_CMP", "202407"}, {"REG_PA", kRuled}, {"REG_REGRA", "0011"}}});
  Table("PADET", {{{"DET_CMP", kOpen}, {"DET_PA", kNeedsCpf}, {"DET_COD", "058"}},
                  {{"DET_CMP", "202607"}, {"DET_PA", kNeedsSecondary}, {"DET_COD", "067"}}});
  Table("FORNEC", {{{"FOR_CNPJ", "11222333000181"}}});
  Catalogued(kOpen, kNeedsCpf);
  Catalogued("202407", kRuled);
  Catalogued("202607", kNeedsSecondary);
  const RowCase cases[] = {
      {"quantity above the sessions met so far",
       kMain,
       {},
       {{"0302010010", {}},
        {"0305010107", {}},
        {"0305010093", {}},
        {"0305010220", {{"PAP_QT_P", "3"}}}},
       4,
       "PAP_FLQT",
       "5",
       "04 QTD5"},
      {"sessions on a continuation",
       kMain,
       {{"APA_TPAPAC", "2"}, {"APA_DTINIC", "20240501"}},
       {{"0302010010", {}}, {"0301070172", {}}},
       2,
       "PAP_FLQT",
       "9",
       "02 QTD9"},
      {"no quantity on a care offer",
       kGroup09,
       {{"APA_DTINIC", "20240701"}},
       {{"0901010010", {{"PAP_QT_P", "0"}}}},
       1,
       "PAP_FLQT",
       "1",
       "01 QTD1"},
      {"a contracted establishment elsewhere",
       kMain,
       {{"APA_DTINIC", "20250301"}},
       {{"0302010010", {}}, {"0301010072", {{"PAP_UNTERC", "7654321"}}}},
       2,
       "PAP_FLER",
       "q",
       "02 ERRq"},
      {"a contracted establishment not registered",
       kGroup09,
       {{"APA_DTINIC", "20250301"}},
       {{"0901010010", {}}, {"0301010072", {{"PAP_UNTERC", "7654321"}}}},
       2,
       "PAP_FLER",
       "p",
       "02 ERRp"},
      {"a supplier not in the table",
       kMain,
       {},
       {{"0302010010", {}},
        {"0301010072", {{"PAP_CNPJ", "11444777000161"}}},
        {"0301010073", {{"PAP_CNPJ", "11222333000181"}}}},
       2,
       "PAP_FLER",
       "B",
       "02 ERRB"},
      {"a principal asking for the CPF",
       kNeedsCpf,
       {{"APA_CPFPCT", ""}, {"APA_DTINIC", "20260701"}},
       {{DIG_PA(kNeedsCpf), {}}},
       1,
       "PAP_FLPA",
       "u",
       "01 ERRu"},
      {"another CID on a medicine APAC",
       kMedicine,
       {{"APA_CMP", "202508"}, {"APA_TPATEN", "06"}},
       {{"0604010010", {{"PAP_CIDPRI", "C509"}, {"PAP_CMP", "202508"}}},
        {"0604010010", {{"PAP_CMP", "202508"}}},
        {"0604010010", {{"PAP_CIDPRI", "C300"}, {"PAP_CMP", "202508"}}}},
       3,
       "PAP_FLER",
       "Q",
       "03 ERRQ"},
      {"rule 0011 with one secondary",
       kRuled,
       {{"APA_CMP", "202407"}},
       {{DIG_PA(kRuled), {{"PAP_CMP", "202407"}}}, {"0301010072", {{"PAP_CMP", "202407"}}}},
       1,
       "PAP_FLER",
       "y",
       "01 ERRy"},
      {"a mandatory secondary missing",
       kNeedsSecondary,
       {{"APA_CMP", "202607"}},
       {{DIG_PA(kNeedsSecondary), {{"PAP_CMP", "202607"}}}},
       1,
       "PAP_FLER",
       "b",
       "01 ERRM"},
      {"a quota principal", "030403013", {}, {{"0304030130", {}}}, 1, "PAP_FLEMA", "3", "01 ATI3"},
  };
  int n = 0;
  std::vector<uint32_t> first_rows;
  uint32_t rows = 0;
  for (const RowCase& c : cases) {
    const std::string number = Number(++n);
    Table("APA", {Apac(c.principal, Changed({{"APA_NUM", number}}, c.header))});
    first_rows.push_back(rows);
    int seq = 0;
    for (const auto& [procedure, changes] : c.rows) {
      ++seq;
      const std::string sequence = (seq < 10 ? "0" : "") + std::to_string(seq);
      Row row = Pap(sequence, procedure.substr(0, 9), Changed({{"PAP_NUM", number}}, changes));
      row = Changed(row, {{"PAP_PA", procedure}});
      Table("PAP", {row});
      ++rows;
    }
  }
  Run();
  n = 0;
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> flags = Column("PAP", c.field);
    EXPECT_EQ(flags[first_rows[size_t(n)] + size_t(c.row) - 1], c.flag);
    EXPECT_TRUE(Lists(Number(++n), c.listed));
  }
  // The carried CID, the contracted rows and the supplier's message.
  EXPECT_EQ(Column("PAP", "PAP_CIDPRI")[first_rows[7] + 1], "C509");
  EXPECT_EQ(store().table("APCNES_TERC")->record_count(), 2u);
  EXPECT_EQ(Column("FORNEC", "FOR_TMP"), std::vector<std::string>{"X"});
  EXPECT_EQ(Column("CRIT_LMC", "APAC"), std::vector<std::string>{Number(11)});
  EXPECT_EQ(Message(Number(6), "ERRB").substr(Message(Number(6), "ERRB").size() - 43),
            "PROCEDIMENTO COM CESSAO DE CREDITO INVALIDO");
}

// Two APACs of one patient whose periods overlap, each clean for the
// header rules: the one judged second carries "67" and the pair.
TEST_F(ApacPhaseTest, SimultaneousApacsAreListedInPairs) {
  constexpr const char* kClean = "030201009";
  constexpr const char* kDoctor = "898001160674355";
  constexpr const char* kCbo = "225125";
  Catalogued(kOpen, kClean, {{"PA_LAUDO", "12"}, {"PA_APACONT", "S"}});
  Cdn({{"54", "01"}, {"61", "081"}, {"53", "01"}, {"30", "21"}, {"50", kCbo}});
  Table("PACBO", {{{"PACBO_CMP", kOpen}, {"PACBO_PA", kClean}, {"PACBO_CBO", kCbo}}});
  Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", kOpen}, {"EMU_EMA", kCbo}}});
  Table("UPSPRF", {{{"PRF_CMP", kOpen},
                    {"PRF_CNES", kUnit},
                    {"PRF_CNS", kDoctor},
                    {"PRF_CBO", kCbo},
                    {"PRF_DTINI", "20200101"},
                    {"PRF_DTFIM", "20301231"}}});
  Table("CFA", {{{"CFAINICIAL", "352420000000"},
                 {"CFAFINAL", "352429999999"},
                 {"CFAAMINI", "200801"},
                 {"CFAAMFIN", "999999"}}});
  Table("CEP", {{{"CEP", "01001000"}, {"MUNICIPIO", "355030"}}});
  Table("CID", {{{"CD_COD", "C509"}, {"CMP_INI", "200801"}, {"CMP_FIM", "999999"}}});
  const Row clean = {{"APA_TPATEN", "12"},      {"APA_MAEPCN", "ANA"},
                     {"APA_NOMERE", "ANA"},     {"APA_NMRES", "DR JOSE"},
                     {"APA_NMDIR", "DR PAULO"}, {"APA_LOGPCN", "RUA DIREITA"},
                     {"APA_NUMPCN", "10"},      {"APA_BAIRRO", "CENTRO"},
                     {"APA_MUNPCN", "355030"},  {"APA_CEPPCN", "01001000"},
                     {"APA_CDLOGR", "081"},     {"APA_CATEND", "01"},
                     {"APA_MOTCOB", "21"},      {"APA_CODEMI", "E350000001"},
                     {"APA_CNSRES", kDoctor},   {"APA_CNSDIR", kPatient},
                     {"APA_CNSEXE", kDoctor},   {"APA_VARIA", " C509    SSSSSSS123412341S"},
                     {"APA_RMS", "0001"}};
  Table("APA", {Apac(kClean, Changed(clean, {{"APA_NUM", Number(1)}})),
                Apac(kClean, Changed(clean, {{"APA_NUM", Number(2)},
                                             {"APA_DTINIC", "20240615"},
                                             {"APA_DTFIM", "20240715"}}))});
  Table("PAP", {Pap("01", kClean, {{"PAP_NUM", Number(1)}, {"PAP_CBO", kCbo}}),
                Pap("01", kClean, {{"PAP_NUM", Number(2)}, {"PAP_CBO", kCbo}})});
  Run();
  const std::string first =
      "198765432100003 352420001001-2 030201009 20240601 20240630          21 1234560 202406 202406";
  const std::string second =
      "198765432100003 352420001002-3 030201009 20240615 20240715          21 1234560 202406 202406";
  EXPECT_EQ(Listed(Number(1)),
            (std::vector<std::string>{"01 67", "01 67AA " + first, "01 67BB " + second}));
  EXPECT_EQ(Listed(Number(2)),
            (std::vector<std::string>{"01 67", "01 67AA " + second, "01 67BB " + first}));
  EXPECT_EQ(Column("APA", "APA_FLER"), (std::vector<std::string>{"67", "67"}));
  EXPECT_EQ(Column("APA", "APA_INERPP"), (std::vector<std::string>{"N", "N"}));
  for (const char* flag : {"PAP_FLPA", "PAP_FLEMA", "PAP_FLCBO", "PAP_FLQT", "PAP_FLER"})
    EXPECT_EQ(Column("PAP", flag), (std::vector<std::string>{"0", "0"})) << flag;
  // Only "67" is counted; the pair's rows are detail.
  EXPECT_EQ(Total("NOR", "67"), "2");
  EXPECT_EQ(Total("NOR", "67AA"), "");
}

}  // namespace
}  // namespace kav
