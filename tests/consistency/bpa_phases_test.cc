// The BPA phases of the consistency run on a small folder: the flags written
// into the lines, their corrections and the occurrences in the register.
#include "consistency/bpa_rules/bpa_phases.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/trim.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/register/sex_advisory_table.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "rule_fixture.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

constexpr const char* kOpen = "202406";
constexpr const char* kUnit = "1234560";
constexpr const char* kDoctor = "898001160674355";
constexpr const char* kPatient = "198765432100003";
constexpr const char* kCbo = "225125";
constexpr const char* kConsult = "030101007";
constexpr const char* kWomen = "020403019";

// A folder on which a BPA-C and a BPA-I line of a consultation pass every
// rule: the catalogue, the registry with the doctor, the budget, the
// patient's address tables.
class BpaPhaseTest : public RuleTest {
 protected:
  BpaPhaseTest() {
    set_current_competence(kOpen);
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_IN_ATV", "A"}, {"UPS_MN", "355030"}}});
    Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
    Table("CEP", {{{"CEP", "01001000"}, {"MUNICIPIO", "355030"}}});
    EXPECT_TRUE(create_table(*store_, "S_SS", false));
    Cdn({{"50", kCbo}, {"54", "01"}, {"61", "081"}, {"53", "01"}});
    Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", kOpen}, {"EMU_EMA", kCbo}}});
    Table("UPSPRF", {{{"PRF_CMP", kOpen},
                      {"PRF_CNES", kUnit},
                      {"PRF_CNS", kDoctor},
                      {"PRF_CBO", kCbo},
                      {"PRF_DTINI", "20200101"},
                      {"PRF_DTFIM", "20301231"}}});
    for (const char* t :
         {"PRD", "BPI", "BPIHST", "PRDHST", "CNSQTD", "EQUIPE", "PRFIRR", "APA", "PAP"})
      Table(t);
    Catalogued(kConsult, {});
    Catalogued(kWomen, {{"PA_SEXO", "F"}});
    EXPECT_TRUE(create_sex_advisory_table().ok());
    const Status st = OccurrenceRegister::Create(&register_);
    EXPECT_TRUE(st.ok()) << st.message();
    phase_.open_competence = kOpen;
    phase_.occurrences = register_.get();
  }

  void Catalogued(const std::string& code, const Row& fields) {
    Table("PA", {Changed({{"PA_CMP", kOpen},
                          {"PA_ID", code},
                          {"PA_DOC", "E"},
                          {"PA_CTF", "06"},
                          {"PA_CPX", "1"},
                          {"PA_SEXO", "A"},
                          {"PA_IDADEMX", "130"},
                          {"PA_QTDMAX", "2"}},
                         fields)});
    Table("PACBO", {{{"PACBO_CMP", kOpen}, {"PACBO_PA", code}, {"PACBO_CBO", kCbo}}});
    Table("IPU", {{{"IPU_UID", kUnit}, {"IPU_CMP", kOpen}, {"IPU_PA", code}, {"IPU_TPFIN", "2"}}});
  }

  static Row Consolidated(const std::string& seq, const Row& more = {}) {
    return Changed({{"PRD_UID", kUnit},
                    {"PRD_CMP", kOpen},
                    {"PRD_MVM", kOpen},
                    {"PRD_FLH", "001"},
                    {"PRD_SEQ", seq},
                    {"PRD_PA", DIG_PA(kConsult)},
                    {"PRD_CBO", kCbo},
                    {"PRD_QT_P", "1"},
                    {"PRD_IDADE", "40"},
                    {"PRD_ORG", "BPA"}},
                   more);
  }

  static Row Individual(const std::string& seq, const Row& more = {}) {
    return Changed({{"BPI_UID", kUnit},         {"BPI_CMP", kOpen},
                    {"BPI_MVM", kOpen},         {"BPI_FLH", "001"},
                    {"BPI_SEQ", seq},           {"BPI_PA", DIG_PA(kConsult)},
                    {"BPI_CBO", kCbo},          {"BPI_CNSMED", kDoctor},
                    {"BPI_CNSPAC", kPatient},   {"BPI_NMPAC", "MARIA D'AVILA"},
                    {"BPI_DTNASC", "19800115"}, {"BPI_DTATEN", "20240610"},
                    {"BPI_SEXO", "F"},          {"BPI_RACA", "01"},
                    {"BPI_IBGE", "355030"},     {"BPI_CEPPCN", "01001000"},
                    {"BPI_CDLOGR", "081"},      {"BPI_LOGPCN", "RUA DIREITA"},
                    {"BPI_NUMPCN", "10"},       {"BPI_BAIRRO", "CENTRO"},
                    {"BPI_CATEN", "01"},        {"BPI_QT_P", "1"},
                    {"BPI_ORG", "BPA"}},
                   more);
  }

  // The codes the register lists, in its order, with their detail.
  std::vector<std::string> Listed() {
    EXPECT_TRUE(register_->Finish().ok());
    xbase::Table* t = store().table("CONSISTE");
    std::vector<std::string> out;
    EXPECT_TRUE(t->SetOrder(1).ok());
    EXPECT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      const std::string detail = trim(field_value(*t, "ERRO_67"));
      out.push_back(trim(field_value(*t, "TIPO")) + " " + trim(field_value(*t, "SEQ")) + " " +
                    field_value(*t, "COD_ERRO") + (detail.empty() ? "" : " " + detail));
      EXPECT_TRUE(t->Skip().ok());
    }
    return out;
  }

  std::unique_ptr<OccurrenceRegister> register_;
  BpaPhase phase_;
};

TEST_F(BpaPhaseTest, ConsolidatedLines) {
  Table("PRD", {Consolidated("01"), Consolidated("02", {{"PRD_MVM", "200712"}}), Consolidated("03"),
                Consolidated("03"), Consolidated("04", {{"PRD_PA", DIG_PA(kWomen)}}),
                Consolidated("05", {{"PRD_CBO", "999999"}})});
  Table("BPI", {Individual("01", {{"BPI_PA", DIG_PA(kWomen)}})});
  ASSERT_TRUE(bpa_c_phase(phase_).ok());
  EXPECT_EQ(Column("PRD", "PRD_FLPA"), (std::vector<std::string>{"0", "*", "0", "0", "c", "0"}));
  EXPECT_EQ(Column("PRD", "PRD_FLCBO"), (std::vector<std::string>{"0", "*", "0", "0", "0", "3"}));
  EXPECT_EQ(Column("PRD", "PRD_FLER"), (std::vector<std::string>{"0", "*", "7", "7", "0", "0"}));
  EXPECT_EQ(Column("PRD", "PRD_FLCA"), (std::vector<std::string>{"0", "*", "0", "0", "0", "0"}));
  // Both lines of a repeated place carry "7"; their findings fold into one row.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C 03 ERR7", "C 04 PAMc", "C 05 ATI3"}));
}

TEST_F(BpaPhaseTest, IndividualLinesAreCorrectedAndJudged) {
  Table("BPI", {Individual("01"), Individual("02", {{"BPI_CATEN", "00"}, {"BPI_NACIO", "024"}}),
                Individual("03", {{"BPI_PA", DIG_PA(kWomen)}, {"BPI_SEXO", "M"}}),
                Individual("04", {{"BPI_CNSMED", "898001160674363"}}),
                Individual("05", {{"BPI_MVM", "200712"}}),
                Individual("06", {{"BPI_PA", DIG_PA(kWomen)}, {"BPI_SEXO", "I"}})});
  Table("PRD", {Consolidated("01", {{"PRD_PA", DIG_PA(kWomen)}})});
  ASSERT_TRUE(bpa_i_phase(phase_).ok());
  EXPECT_EQ(Column("BPI", "BPI_IDADE"),
            (std::vector<std::string>{"44", "44", "44", "44", "*", "44"}));
  EXPECT_EQ(Column("BPI", "BPI_NACIO"),
            (std::vector<std::string>{"010", "024", "010", "010", "*", "010"}));
  EXPECT_EQ(Column("BPI", "BPI_NMPAC")[0], "MARIA D AVILA");
  EXPECT_EQ(Column("BPI", "BPI_CATEN")[1], "");
  // A woman's procedure for a man is an advisory; the later steps still
  // judge the line (here: it is also presented as BPA-C). Sex "I" gives
  // neither verdict nor advisory.
  EXPECT_EQ(Column("BPI", "BPI_ADVSEX"), (std::vector<std::string>{"0", "0", "Q", "0", "*", "0"}));
  EXPECT_EQ(Column("BPI", "BPI_FLPA"), (std::vector<std::string>{"0", "0", "d", "0", "*", "d"}));
  // A professional missing from the registry.
  EXPECT_EQ(Column("BPI", "BPI_FLER"), (std::vector<std::string>{"0", "0", "0", "C", "*", "0"}));
  // The character "00" read as blank is refused from 201204.
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"I 02 CAR2", "I 03 PAMd", "I 04 ERRC", "I 06 PAMd"}));
  xbase::Table* advisories = store().table("ADVERTENCIA_SEXO");
  ASSERT_NE(advisories, nullptr);
  EXPECT_EQ(advisories->record_count(), 1u);
}

TEST_F(BpaPhaseTest, AMissingProfessionalBefore201506IsAnAdvisory) {
  set_current_competence("201505");
  Catalogued(kConsult, {{"PA_CMP", "201505"}});
  Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", "201505"}, {"EMU_EMA", kCbo}}});
  Table("IPU",
        {{{"IPU_UID", kUnit}, {"IPU_CMP", "201505"}, {"IPU_PA", kConsult}, {"IPU_TPFIN", "2"}}});
  Table("BPI", {Individual("01", {{"BPI_CMP", "201505"},
                                  {"BPI_MVM", "201505"},
                                  {"BPI_DTATEN", "20150510"},
                                  {"BPI_CNSMED", "898001160674363"}})});
  phase_.open_competence = "201505";
  ASSERT_TRUE(bpa_i_phase(phase_).ok());
  EXPECT_EQ(Column("BPI", "BPI_FLER"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"I 01 ERRC"}));
  xbase::Table* totals = store().table("TOT_CONS");
  ASSERT_TRUE(totals->GoTop().ok());
  EXPECT_EQ(trim(field_value(*totals, "GRUPO")), "ADV");
  EXPECT_EQ(trim(field_value(*totals, "DESCR_ERRO")).rfind("ADVERTENCIA - ", 0), 0u);
}

// A procedure excluded by the patient's line of another: the pair is listed
// under "LL  " with the line in hand's key, and each line described.
TEST_F(BpaPhaseTest, ExcludedPairsDescribeBothLines) {
  Catalogued("030106006", {});
  Table("PAPA", {{{"PAPA_CMP", kOpen},
                  {"PAPA_TRAT", "97"},
                  {"PAPA_PRINC", kConsult},
                  {"PAPA_SECUN", "030106006"}}});
  Table("BPIHST", {Individual("07", {{"BPI_PA", DIG_PA("030106006")}, {"BPI_MVM", "202405"}})});
  Table("BPI", {Individual("01")});
  ASSERT_TRUE(bpa_i_phase(phase_).ok());
  EXPECT_EQ(Column("BPI", "BPI_FLPA"), (std::vector<std::string>{"L"}));
  const std::vector<std::string> listed = Listed();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], "I 01 LL   1");
  EXPECT_NE(listed[1].find("LLAA " + std::string(kPatient) + " " + kUnit + " " + DIG_PA(kConsult)),
            std::string::npos);
  EXPECT_NE(listed[2].find("LLBB " + std::string(kPatient) + " " + kUnit + " " +
                           DIG_PA("030106006") + " " + kCbo + " " + kDoctor +
                           " 001 07 202406 202405"),
            std::string::npos)
      << listed[2];
}

TEST_F(BpaPhaseTest, PerPatientRowsAreAddedOnce) {
  Table("BPI", {Individual("01", {{"BPI_QT_P", "2"}}), Individual("02", {{"BPI_QT_P", "0"}}),
                Individual("03", {{"BPI_CNSPAC", ""}, {"BPI_CPFPCT", "52998224725"}})});
  ASSERT_TRUE(bpa_i_phase(phase_).ok());
  ASSERT_TRUE(bpa_i_phase(phase_).ok());
  EXPECT_EQ(Column("CNSQTD", "X"),
            (std::vector<std::string>{"I000000000000001", "I000000000000003"}));
  EXPECT_EQ(Column("CNSQTD", "CNSPCT"), (std::vector<std::string>{kPatient, "52998224725"}));
}

// A chosen establishment's lines only are judged.
TEST_F(BpaPhaseTest, OnlyTheChosenEstablishment) {
  Table("PRD", {Consolidated("01", {{"PRD_UID", "1000004"}, {"PRD_FLPA", "X"}}), Consolidated("01"),
                Consolidated("02", {{"PRD_UID", "2000009"}, {"PRD_FLPA", "X"}})});
  phase_.establishment = kUnit;
  ASSERT_TRUE(bpa_c_phase(phase_).ok());
  EXPECT_EQ(Column("PRD", "PRD_FLPA"), (std::vector<std::string>{"X", "0", "X"}));
}

// The per-patient maximum: a patient's lines of a limited procedure added
// up in ascending quantity; the line that passes the maximum is refused.
class PatientLimitTest : public BpaPhaseTest {
 protected:
  static constexpr const char* kLimited = "030107010";  // 0301070105, maximum 2

  PatientLimitTest() { Catalogued(kLimited, {{"PA_QTDMAX", "2"}}); }

  void Run() {
    ASSERT_TRUE(bpa_i_phase(phase_).ok());
    PatientLimitsPhase limits{kOpen, register_.get(), nullptr, nullptr};
    ASSERT_TRUE(patient_limits_phase(limits).ok());
  }
  static Row Limited(const std::string& seq, const std::string& quantity, Row more = {}) {
    more.insert(more.begin(), {{"BPI_PA", DIG_PA(kLimited)}, {"BPI_QT_P", quantity}});
    return Individual(seq, more);
  }
};

TEST_F(PatientLimitTest, TheLineThatPassesTheMaximumIsRefused) {
  Table("BPI", {Limited("02", "2"), Limited("01", "1")});
  Run();
  // The lines are walked in their index order (sequence 01 first).
  EXPECT_EQ(Column("CNSQTD", "SUBTOT"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(Column("CNSQTD", "ERRO"), (std::vector<std::string>{"", "4"}));
  EXPECT_EQ(Column("BPI", "BPI_FLQT"), (std::vector<std::string>{"4", "0"}));
  EXPECT_EQ(Column("BPI", "BPI_FLER"), (std::vector<std::string>{"a", "0"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"I 02 ERRa"}));
}

// Two lines of one place ("ERR7") share the key of the marking: the line
// of the row's record is the one marked.
TEST_F(PatientLimitTest, TheMarkGoesToTheLineOfTheRowsRecord) {
  Table("BPI", {Limited("01", "1"), Limited("01", "2")});
  Run();
  EXPECT_EQ(Column("BPI", "BPI_FLQT"), (std::vector<std::string>{"0", "4"}));
}

// Earlier movements count: a history line of the patient adds to the total,
// once however often the phase runs; a patient known by CPF only is found
// by CPF, never by the blank CNS of others.
TEST_F(PatientLimitTest, HistoryIsCountedOnce) {
  Catalogued(kLimited, {{"PA_CMP", "202405"}, {"PA_QTDMAX", "2"}});
  const Row earlier = {{"BPI_CMP", "202405"}, {"BPI_MVM", "202405"}};
  Table("BPIHST",
        {Limited("09", "1", earlier),
         Limited("08", "5", {{"BPI_CMP", "202405"}, {"BPI_MVM", "202405"}, {"BPI_CNSPAC", ""}})});
  Table("BPI", {Limited("01", "2", {{"BPI_CMP", "202405"}})});
  Run();
  PatientLimitsPhase again{kOpen, register_.get(), nullptr, nullptr};
  ASSERT_TRUE(patient_limits_phase(again).ok());
  EXPECT_EQ(Column("CNSQTD", "X"),
            (std::vector<std::string>{"I000000000000001", "HI000000000000001"}));
  EXPECT_EQ(Column("BPI", "BPI_FLQT"), (std::vector<std::string>{"4"}));
}

// Before 201201 an APAC row over the maximum is marked and its APAC's next
// two competences presented in the open movement are passed "28".
TEST_F(PatientLimitTest, AnApacRowBefore201201PassesTheMarkOn) {
  constexpr const char* kNumber = "3526200000012";
  Catalogued(kLimited, {{"PA_CMP", "201111"}, {"PA_QTDMAX", "2"}});
  Table("PAP", {{{"PAP_NUM", kNumber},
                 {"PAP_CMP", "201111"},
                 {"PAP_SEQ", "01"},
                 {"PAP_PA", DIG_PA(kLimited)},
                 {"PAP_FLQT", "0"}}});
  Table("APA",
        {{{"APA_NUM", kNumber}, {"APA_CMP", "201111"}, {"APA_MVM", "201112"}},
         {{"APA_NUM", kNumber}, {"APA_CMP", "201112"}, {"APA_MVM", "201112"}},
         {{"APA_NUM", kNumber}, {"APA_CMP", "201201"}, {"APA_MVM", "201112"}, {"APA_FLER", "27"}}});
  QuantityRow row;
  row.patient = kPatient;
  row.competence = "201111";
  row.procedure = DIG_PA(kLimited);
  row.quantity = 3;
  row.establishment = kUnit;
  row.kind = "A";
  row.apac = kNumber;
  row.sequence = "01";
  row.movement = "201112";
  row.origin = "APA";
  row.key = quantity_key("A", 1);
  ASSERT_TRUE(add_quantity_row(row).ok());
  PatientLimitsPhase limits{"201112", register_.get(), nullptr, nullptr};
  ASSERT_TRUE(patient_limits_phase(limits).ok());
  EXPECT_EQ(Column("PAP", "PAP_FLQT"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Column("APA", "APA_INERPP"), (std::vector<std::string>{"S", "", ""}));
  EXPECT_EQ(Column("APA", "APA_FLER"), (std::vector<std::string>{"", "28", "27"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A 01 28  ", "A 01 QTD4"}));
}

// An APAC row is counted per patient under the BPA-I conditions, its
// patient by CNS or, without one, by CPF.
TEST_F(PatientLimitTest, ApacRowsAreCountedPerPatient) {
  Table("APA", {{{"APA_NUM", "3526200000012"},
                 {"APA_CMP", kOpen},
                 {"APA_CPFPCT", "52998224725"},
                 {"APA_PRIPAL", kLimited}}});
  Table("PAP", {{{"PAP_NUM", "3526200000012"},
                 {"PAP_CMP", kOpen},
                 {"PAP_SEQ", "01"},
                 {"PAP_PA", DIG_PA(kLimited)},
                 {"PAP_QT_P", "1"},
                 {"PAP_ORG", "APA"},
                 {"PAP_MVM", kOpen}},
                {{"PAP_NUM", "3526200000012"},
                 {"PAP_CMP", kOpen},
                 {"PAP_SEQ", "02"},
                 {"PAP_PA", DIG_PA(kLimited)},
                 {"PAP_QT_P", "0"}}});
  xbase::Table* pap = store().table("PAP");
  for (uint32_t r = 1; r <= 2; ++r) {
    ASSERT_TRUE(pap->GoTo(r).ok());
    ASSERT_TRUE(add_apac_quantity(kOpen, *pap, *store().table("APA")).ok());
  }
  EXPECT_EQ(Column("CNSQTD", "X"), (std::vector<std::string>{"A000000000000001"}));
  EXPECT_EQ(Column("CNSQTD", "CNSPCT"), (std::vector<std::string>{"52998224725"}));
  EXPECT_EQ(Column("CNSQTD", "PRINCIPAL"), (std::vector<std::string>{kLimited}));
}

}  // namespace
}  // namespace kav
