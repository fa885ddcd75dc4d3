// The RAAS rules on a small folder: the header codes of a record, the rules
// of its procedure rows, and the phase that writes their flags and lists
// their findings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apac_fixture.h"
#include "base/trim.h"
#include "consistency/raas_rules/crit_acoes.h"
#include "consistency/raas_rules/crit_eqesf.h"
#include "consistency/raas_rules/crit_ras.h"
#include "consistency/raas_rules/raas_phase.h"
#include "consistency/raas_rules/v_jatemad.h"
#include "consistency/raas_rules/v_num_auto_psi.h"
#include "intake/validators/care_checks.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

using namespace apac_fixture;

constexpr const char* kCbo = "225125";
constexpr const char* kDoctor = "898001160674355";
constexpr const char* kIne = "0000123456";
constexpr const char* kTeam = "000012340001";  // sequence 00001234, area 0001
constexpr const char* kVisit = "030101007";
constexpr const char* kOtherUnit = "7654324";
constexpr const char* kSecondPatient = "700000000000005";
constexpr const char* kThirdPatient = "898001160674363";

// A folder on which a home-care record with one visit passes every rule:
// the registry with the doctor and the team, the catalogue, the address
// and domain tables.
class RaasRuleTest : public ApacRuleTest {
 protected:
  RaasRuleTest() {
    set_current_competence(kOpen);
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_IN_ATV", "A"}, {"UPS_MN", "355030"}},
                  {{"UPS_ID", kOtherUnit}, {"UPS_IN_ATV", "A"}, {"UPS_MN", "355030"}}});
    Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
    Table("CEP", {{{"CEP", "01001000"}, {"MUNICIPIO", "355030"}}});
    Cdn({{"50", kCbo},
         {"54", "01"},
         {"61", "081"},
         {"53", "01"},
         {"28", "01"},
         {"29", "01"},
         {"30", "21"},
         {"62", "01"},
         {"63", "01"}});
    Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", kOpen}, {"EMU_EMA", kCbo}}});
    Table("SRV", {{{"SRV_UID", kUnit}, {"SRV_CMP", kOpen}, {"SRV_SR", "351"}, {"SRV_CSF", "001"}}});
    Table("UPSPRF", {{{"PRF_CMP", kOpen},
                      {"PRF_CNES", kUnit},
                      {"PRF_CNS", kDoctor},
                      {"PRF_CBO", kCbo},
                      {"PRF_DTINI", "20200101"},
                      {"PRF_DTFIM", "20301231"},
                      {"PRF_INE", kIne}}});
    Table("EQUIPE", {{{"EQP_CMP", kOpen},
                      {"EQP_CNES", kUnit},
                      {"EQP_INE", kIne},
                      {"EQP_TP", "22"},
                      {"EQP_DTINI", "20200101"},
                      {"EQP_DTFIM", "20301231"}}});
    for (const char* t : {"RAS", "RAPA", "PRFIRR", "FXAPAC"}) Table(t);
    ui_.clear();  // the structure updates of RAS and RAPA
    Table("PA", {{{"PA_CMP", kOpen},
                  {"PA_ID", kVisit},
                  {"PA_DOC", "E"},
                  {"PA_CTF", "06"},
                  {"PA_CPX", "1"},
                  {"PA_SEXO", "A"},
                  {"PA_IDADEMX", "130"},
                  {"PA_QTDMAX", "99"}}});
    Table("PACBO", {{{"PACBO_CMP", kOpen}, {"PACBO_PA", kVisit}, {"PACBO_CBO", kCbo}}});
    Table("IPU",
          {{{"IPU_UID", kUnit}, {"IPU_CMP", kOpen}, {"IPU_PA", kVisit}, {"IPU_TPFIN", "2"}}});
  }

  // A home-care record that passes every header rule.
  static Row Home(const Row& changes = {}) {
    return Raas(Changed({{"RA_NACPCN", "010"},
                         {"RA_MAEPCN", "ANA"},
                         {"RA_NOMERE", "JOSE"},
                         {"RA_LOGPCN", "RUA DIREITA"},
                         {"RA_NUMPCN", "10"},
                         {"RA_BAIRRO", "CENTRO"},
                         {"RA_CDLOGR", "081"},
                         {"RA_CEPPCN", "01001000"},
                         {"RA_MUNPCN", "355030"},
                         {"RA_TELEF", "1133334444"},
                         {"RA_CODESF", "N"},
                         {"RA_PCNORI", "01"},
                         {"RA_DESTPCT", "01"},
                         {"RA_MOTCOB", "21"},
                         {"RA_CATEND", "01"},
                         {"RA_RMS", "0001"}},
                        changes));
  }

  // A visit of that record that passes every row rule.
  static Row Visit(const Row& changes = {}) {
    return Rapa(kVisit, Changed({{"RAPA_CBO", kCbo},
                                 {"RAPA_CNSEX", kDoctor},
                                 {"RAPA_SRV", "351"},
                                 {"RAPA_CSF", "001"},
                                 {"RAPA_INE", kIne}},
                                changes));
  }

  xbase::Table& At(uint32_t recno) {
    xbase::Table* ras = store().table("RAS");
    EXPECT_TRUE(ras->GoTo(recno).ok());
    return *ras;
  }

  // The header codes of a RAS record.
  std::string Codes(uint32_t recno) {
    xbase::Table& ras = At(recno);
    return CRIT_RAS(ras, trim(field_value(ras, "RA_CMP")), trim(field_value(ras, "RA_INSRG")));
  }

  std::vector<std::string> Column(const char* alias, const char* field) {
    xbase::Table* t = store().table(alias);
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= t->record_count(); ++r) {
      EXPECT_TRUE(t->GoTo(r).ok());
      out.push_back(trim(field_value(*t, field)));
    }
    return out;
  }
};

TEST_F(RaasRuleTest, ACleanRecordHasNoCode) {
  Table("RAS", {Home()});
  Table("RAPA", {Visit()});
  EXPECT_EQ(Codes(1), "");
}

TEST_F(RaasRuleTest, TelephoneAndProcedureRows) {
  Table("RAS",
        {Home({{"RA_TELEF", ""}}),
         Home({{"RA_TELEF", ""}, {"RA_CELULAR", "11999998888"}, {"RA_CNSPCT", kSecondPatient}}),
         Home({{"RA_CNSPCT", kThirdPatient}})});
  Table("RAPA", {Visit(), Visit({{"RAPA_CNSPC", kSecondPatient}}),
                 Visit({{"RAPA_CNSPC", kThirdPatient}, {"RAPA_DTINI", "20240602"}})});
  EXPECT_EQ(Codes(1), "AH");
  EXPECT_EQ(Codes(2), "");
  // The only row of the third patient is of another start date.
  EXPECT_EQ(Codes(3), "AU");
  EXPECT_EQ(V_TEL_CEL("PSI", "", ""), "");
}

TEST_F(RaasRuleTest, CompetenceWindowOfHomeCare) {
  struct Case {
    const char* open;
    const char* competence;
    const char* code;
  } cases[] = {
      {"202406", "202406", ""},   {"202406", "202407", "AI"}, {"202406", "202402", ""},
      {"202406", "202401", "AI"}, {"202406", "", "AI"},       {"202406", "202413", "AI"},
      {"202406", "2024 6", "AI"}, {"201206", "201204", ""},   {"201206", "201203", "AI"},
  };
  for (const Case& c : cases) {
    set_current_competence(c.open);
    EXPECT_EQ(V_CMP("AD", c.competence), c.code) << c.open << " [" << c.competence << "]";
    EXPECT_EQ(V_CMP("PSI", c.competence), "");
  }
}

TEST_F(RaasRuleTest, PsychosocialMarks) {
  struct Case {
    const char* homeless;
    const char* drugs;
    const char* kinds;
    const char* code;
  } cases[] = {
      {"S", "N", "", ""},     {"N", "S", "A", ""},    {"N", "S", "ACO", ""}, {"N", "S", "C O", ""},
      {" ", "N", "", "AL"},   {"X", "X", "", "AL"},   {"N", "", "", "AM"},   {"N", "S", "", "AN"},
      {"N", "S", " A", "AN"}, {"N", "S", "AX", "AN"}, {"N", "S", "B", "AN"}, {"N", "N", "X", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_PSI(c.homeless, c.drugs, c.kinds), c.code)
        << c.homeless << c.drugs << " [" << c.kinds << "]";
}

TEST_F(RaasRuleTest, AWrongCpfReplacesTheCodesBeforeIt) {
  Table("RAS",
        {Home({{"RA_TELEF", ""}, {"RA_CPFPCT", "52998224700"}}),
         Home({{"RA_TELEF", ""}, {"RA_CPFPCT", "52998224700"}, {"RA_CNSPCT", kSecondPatient}})});
  Table("RAPA", {Visit()});
  EXPECT_EQ(Codes(1), "Y1");
  // The rules after it still add theirs.
  EXPECT_EQ(Codes(2), "Y1AU");
}

// Two records of one program, competence, establishment, patient and
// start date are duplicates; a patient without a card is known by the CPF.
TEST_F(RaasRuleTest, DuplicateRecordsOfOnePatient) {
  const Row card = {{"RA_CNSPCT", kPatient}};
  const Row cpf_a = {{"RA_CNSPCT", ""}, {"RA_CPFPCT", "52998224725"}};
  const Row cpf_a_zero_card = {{"RA_CNSPCT", "000000000000000"}, {"RA_CPFPCT", "52998224725"}};
  const Row cpf_b = {{"RA_CNSPCT", ""}, {"RA_CPFPCT", "11144477735"}};
  const Row nobody = {{"RA_CNSPCT", ""}, {"RA_CPFPCT", ""}};
  Table("RAS", {Home(card), Home(card), Home(cpf_a), Home(cpf_b), Home(nobody), Home(nobody),
                Home(cpf_a_zero_card)});
  const std::vector<std::string> expected = {"AS", "AS", "AS", "", "", "", "AS"};
  for (uint32_t r = 1; r <= expected.size(); ++r) {
    At(r);
    EXPECT_EQ(V_RAS_DUPL(), expected[r - 1]) << r;
    EXPECT_EQ(store().table("RAS")->recno(), r);
  }
}

TEST_F(RaasRuleTest, SimultaneousHomeCareEpisodes) {
  // 1: in hand, from 1 May to 30 June. 2: its episode in May (left out).
  // 3-4: an episode elsewhere from 10 April, open in April and closed on
  // 30 April in May. 5: a psychosocial record (not home care).
  Table("RAS", {Home({{"RA_DTINIC", "20240501"}}),
                Home({{"RA_DTINIC", "20240501"}, {"RA_CMP", "202405"}, {"RA_DTFIM", ""}}),
                Home({{"RA_UID", kOtherUnit},
                      {"RA_DTINIC", "20240410"},
                      {"RA_CMP", "202404"},
                      {"RA_DTFIM", ""}}),
                Home({{"RA_UID", kOtherUnit},
                      {"RA_DTINIC", "20240410"},
                      {"RA_CMP", "202405"},
                      {"RA_DTFIM", "20240430"}}),
                Home({{"RA_INSRG", "PSI"}, {"RA_DTINIC", "20240601"}})});
  EXPECT_EQ(V_JATEMAD(At(1)), "");
  EXPECT_EQ(V_JATEMAD(At(5)), "");
  // Closed on 10 May, the other episode overlaps the record in hand.
  At(4);
  ASSERT_TRUE(put_value(*store().table("RAS"), "RA_DTFIM", "20240510").ok());
  EXPECT_EQ(V_JATEMAD(At(1)), "67");
  // Never closed, it runs on.
  At(4);
  ASSERT_TRUE(put_value(*store().table("RAS"), "RA_DTFIM", "").ok());
  EXPECT_EQ(V_JATEMAD(At(1)), "67");
  EXPECT_EQ(store().table("RAS")->recno(), 1u);
}

TEST_F(RaasRuleTest, AnOpenEndRunsOn) {
  Table("RAS", {Home({{"RA_DTINIC", "20240601"}, {"RA_DTFIM", ""}}),
                Home({{"RA_UID", kOtherUnit},
                      {"RA_DTINIC", "20240801"},
                      {"RA_CMP", "202408"},
                      {"RA_DTFIM", "20240831"}}),
                Home({{"RA_DTINIC", "20240601"}, {"RA_DTFIM", "20240630"}})});
  EXPECT_EQ(V_JATEMAD(At(1)), "67");
  EXPECT_EQ(V_JATEMAD(At(3)), "67");  // the first, of the same start, still open
}

TEST_F(RaasRuleTest, SimultaneousEpisodesWithoutCard) {
  const Row a = {{"RA_CNSPCT", ""}, {"RA_CPFPCT", "52998224725"}};
  const Row b = {{"RA_CNSPCT", ""}, {"RA_CPFPCT", "11144477735"}};
  Table("RAS", {Home(a), Home(Changed(b, {{"RA_UID", kOtherUnit}, {"RA_DTINIC", "20240610"}})),
                Home(Changed(a, {{"RA_UID", kOtherUnit}, {"RA_DTINIC", "20240610"}}))});
  CardlessHomeCare cardless;
  EXPECT_EQ(V_JATEMAD(At(2), &cardless), "");
  EXPECT_EQ(V_JATEMAD(At(1), &cardless), "67");
  EXPECT_EQ(V_JATEMAD(At(3)), "67");
}

TEST_F(RaasRuleTest, PsychosocialAuthorizationNumbers) {
  Table("PA", {{{"PA_CMP", kOpen}, {"PA_ID", "030108020"}, {"PA_EXIGAUT", "S"}},
               {{"PA_CMP", kOpen}, {"PA_ID", "030108021"}, {"PA_EXIGAUT", "N"}}});
  Table("FXAPAC", {{{"FX_INI", "352420000100"}, {"FX_FIM", "352420000199"}}});
  const auto numbered = [](const std::string& twelve) {
    return twelve + CALCDIG(std::stoull(twelve + "0"));
  };
  const std::string good = numbered("352420000001");
  std::string wrong_digit = good;
  wrong_digit[12] = good[12] == '9' ? '0' : static_cast<char>(good[12] + 1);
  struct Case {
    std::string number;
    const char* procedure;
    bool valid;
  } cases[] = {
      {good, "030108020", true},
      {"", "030108020", false},
      {"0000000000000", "030108020", false},
      {"", "030108021", true},
      {good, "030108021", false},
      {good, kVisit, true},  // no PA_EXIGAUT: a number is checked, none is allowed
      {"", kVisit, true},
      {numbered("352470000001"), "030108020", false},  // kind 7
      {numbered("992420000001"), "030108020", false},
      {numbered("352520000001"), "030108020", false},  // a later year
      {numbered("352320000001"), "030108020", true},
      {wrong_digit, "030108020", false},
      {numbered("352420000100"), "030108020", false},  // a range start
      {numbered("352420000150"), "030108020", false},  // inside
      {numbered("352420000200"), "030108020", true},
      {"35242000A0010", "030108020", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_NUM_AUTO_PSI(c.number, kOpen, c.procedure), c.valid)
        << "[" << c.number << "] " << c.procedure;
}

TEST_F(RaasRuleTest, HomeCareTeams) {
  Table("EQUIPE",
        {// Before 201508, by team code: a community team first, then the home-care one.
         {{"EQP_CMP", "201506"},
          {"EQP_CNES", kUnit},
          {"EQP_SEQ", "00001234"},
          {"EQP_AREA", "0001"},
          {"EQP_TP", "01"},
          {"EQP_DTINI", "20100101"},
          {"EQP_DTFIM", "20301231"}},
         {{"EQP_CMP", "201506"},
          {"EQP_CNES", kUnit},
          {"EQP_SEQ", "00001234"},
          {"EQP_AREA", "0001"},
          {"EQP_TP", "46"},
          {"EQP_DTINI", "20150610"},
          {"EQP_DTFIM", "20150620"}},
         // A municipal team of type 23 elsewhere.
         {{"EQP_CMP", "201506"},
          {"EQP_CNES", kOtherUnit},
          {"EQP_MUN", "355030"},
          {"EQP_SEQ", "00005678"},
          {"EQP_AREA", "0002"},
          {"EQP_TP", "23"},
          {"EQP_DTINI", "20150101"},
          {"EQP_DTFIM", "20151231"}},
         // From 201508, by INE.
         {{"EQP_CMP", "201510"},
          {"EQP_CNES", kOtherUnit},
          {"EQP_INE", "0000000777"},
          {"EQP_TP", "23"},
          {"EQP_DTINI", "20150101"},
          {"EQP_DTFIM", "20151231"}},
         {{"EQP_CMP", "201510"},
          {"EQP_CNES", kOtherUnit},
          {"EQP_INE", "0000000888"},
          {"EQP_TP", "22"},
          {"EQP_DTINI", "20150101"},
          {"EQP_DTFIM", "20151231"}},
         {{"EQP_CMP", "201510"},
          {"EQP_CNES", kUnit},
          {"EQP_INE", "0000000999"},
          {"EQP_TP", "47"},
          {"EQP_DTINI", "20151010"},
          {"EQP_DTFIM", "20151231"}}});
  struct Case {
    const char* competence;
    const char* team;
    const char* date;
    const char* ine;
    const char* verdict;
  } cases[] = {
      {"201506", "000012340001", "20150615", "", "0"},
      {"201506", "000012340001", "20150605", "", "2"},  // outside the home-care team's period
      {"201506", "000000000000", "20150615", "", "2"},
      {"201506", "00001234000A", "20150615", "", "2"},
      {"201506", "", "20150615", "", "2"},
      {"201506", "000056780002", "20150615", "", "0"},  // the municipality's
      {"201506", "000099990001", "20150615", "", "2"},
      {"201510", "", "20151015", "0000000777", "0"},  // another establishment's type 23
      {"201510", "", "20151015", "0000000888", "2"},  // another establishment's type 22
      {"201510", "", "20151015", "0000000999", "0"},
      {"201510", "", "20151005", "0000000999", "2"},
      {"201510", "000012340001", "20151015", "", "2"},
      {"201510", "", "20151015", "0000000000", "2"},
      {"201510", "", "20151015", "00000007X7", "2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_EQESF(c.competence, c.team, kUnit, c.date, c.ine), c.verdict)
        << c.competence << " [" << c.team << "] " << c.date << " [" << c.ine << "]";
}

TEST_F(RaasRuleTest, ProcedureRowRules) {
  Table("PA", {{{"PA_CMP", kOpen}, {"PA_ID", "030108020"}, {"PA_EXIGAUT", "S"}}});
  // The doctor also works in a team that gives no home care.
  Table("UPSPRF", {{{"PRF_CMP", kOpen},
                    {"PRF_CNES", kUnit},
                    {"PRF_CNS", kDoctor},
                    {"PRF_CBO", kCbo},
                    {"PRF_DTINI", "20200101"},
                    {"PRF_DTFIM", "20301231"},
                    {"PRF_INE", "0000654321"}}});
  Table("EQUIPE", {{{"EQP_CMP", kOpen},
                    {"EQP_CNES", kUnit},
                    {"EQP_INE", "0000654321"},
                    {"EQP_TP", "01"},
                    {"EQP_DTINI", "20200101"},
                    {"EQP_DTFIM", "20301231"}}});
  const RaasAction visit{.competence = kOpen,
                         .program = "AD",
                         .professional_cns = kDoctor,
                         .date = "20240610",
                         .establishment = kUnit,
                         .cbo = kCbo,
                         .ine = kIne};
  const std::string procedure = DIG_PA(kVisit);
  RaasAction a = visit;
  a.procedure = procedure;
  EXPECT_EQ(CRIT_ACOES(a), "0");
  struct Case {
    const char* what;
    void (*change)(RaasAction&);
    const char* verdict;
  } cases[] = {
      {"performed in another month", [](RaasAction& r) { r.date = "20240531"; }, "J"},
      {"not a day", [](RaasAction& r) { r.date = "20240631"; }, "J"},
      {"unknown professional", [](RaasAction& r) { r.professional_cns = "700000000000005"; }, "C"},
      {"team of no home care", [](RaasAction& r) { r.ine = "0000654321"; }, "2"},
      {"repeated", [](RaasAction& r) { r.repeated = true; }, "9"},
      {"psychosocial, place of exam", [](RaasAction& r) { r.program = "PSI"; }, "U"},
      {"psychosocial, no authorization",
       [](RaasAction& r) {
         r.program = "PSI";
         r.exam_place = "C";
         r.procedure = "0301080200";
       },
       "V"},
      {"psychosocial, repeated is no finding",
       [](RaasAction& r) {
         r.program = "PSI";
         r.exam_place = "T";
         r.repeated = true;
       },
       "0"},
  };
  for (const Case& c : cases) {
    RaasAction r = a;
    c.change(r);
    EXPECT_EQ(CRIT_ACOES(r), c.verdict) << c.what;
  }
}

TEST_F(RaasRuleTest, ThePhaseWritesFlagsAndListsFindings) {
  std::unique_ptr<OccurrenceRegister> reg;
  ASSERT_TRUE(OccurrenceRegister::Create(&reg).ok());
  Table("RAS", {Home({{"RA_NMPCN", "MARIA D'AVILA"}}),
                Home({{"RA_TELEF", ""}, {"RA_CNSPCT", ""}, {"RA_DTINIC", "20240602"}}),
                Home({{"RA_MVM", "202405"}, {"RA_CMP", "202405"}, {"RA_CNSPCT", kSecondPatient}})});
  Table("RAPA", {Visit(), Visit({{"RAPA_DTREA", "20240510"}, {"RAPA_CBO", "999999"}}),
                 Visit({{"RAPA_CNSPC", ""}, {"RAPA_DTINI", "20240602"}}),
                 Visit({{"RAPA_CNSPC", ""},
                        {"RAPA_DTINI", "20240602"},
                        {"RAPA_CPFPC", "11144477735"},
                        {"RAPA_FLPA", "W"}})});
  RaasPhase phase;
  phase.open_competence = kOpen;
  phase.occurrences = reg.get();
  std::vector<uint64_t> seen;
  phase.progress = [&](uint64_t done, uint64_t, const std::string&) { seen.push_back(done); };
  ASSERT_TRUE(raas_phase(phase).ok());
  EXPECT_EQ(seen, (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(Column("RAS", "RA_NMPCN")[0], "MARIA D AVILA");
  // Home care demands the patient's card ("C1").
  EXPECT_EQ(Column("RAS", "RA_FLER"), (std::vector<std::string>{"", "AHC1", "WW"}));
  EXPECT_EQ(Column("RAS", "RA_INERPP"), (std::vector<std::string>{"S", "N", "N"}));
  EXPECT_EQ(Column("RAPA", "RAPA_FLEMA"), (std::vector<std::string>{"0", "3", "0", "0"}));
  EXPECT_EQ(Column("RAPA", "RAPA_FLER"), (std::vector<std::string>{"0", "J", "0", "0"}));
  EXPECT_EQ(Column("RAPA", "RAPA_FLCBO"), (std::vector<std::string>{"0", "0", "0", "0"}));
  // The stranger's row (another CPF) is not judged with this record.
  EXPECT_EQ(Column("RAPA", "RAPA_FLPA"), (std::vector<std::string>{"0", "0", "0", "W"}));
  ASSERT_TRUE(reg->Finish().ok());
  xbase::Table* t = store().table("CONSISTE");
  ASSERT_TRUE(t->SetOrder(1).ok());
  ASSERT_TRUE(t->GoTop().ok());
  std::vector<std::string> listed;
  while (!t->eof()) {
    listed.push_back(trim(field_value(*t, "TIPO")) + " " + trim(field_value(*t, "COD_ERRO")) + " " +
                     trim(field_value(*t, "CNSPCT")) + " " + trim(field_value(*t, "DTINIC")) + " " +
                     trim(field_value(*t, "CNSMED")) + " " + trim(field_value(*t, "EQUIPE")));
    ASSERT_TRUE(t->Skip().ok());
  }
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "D AH " + std::string(kCpf) + " 20240602 0001 ",
                        "D C1 " + std::string(kCpf) + " 20240602 0001 ",
                        "D ATI3 " + std::string(kPatient) + " 20240601 " + kDoctor + " ",
                        "D ERRJ " + std::string(kPatient) + " 20240601 " + kDoctor + " ",
                    }));
}

}  // namespace
}  // namespace kav
