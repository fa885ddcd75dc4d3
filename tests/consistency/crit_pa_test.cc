#include "consistency/rules/crit_pa.h"

#include <gtest/gtest.h>

#include <functional>

#include "../intake/lookup_fixture.h"
#include "consistency/rules/chain_steps.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/check_digits.h"
#include "store/catalog.h"
#include "store/creators.h"
#include "store/fields.h"

namespace kav {
namespace {

constexpr const char* kCmp = "202401";
constexpr const char* kUnit = "1234560";
constexpr const char* kConsult = "030101007";  // check digit 2
constexpr const char* kCbo = "225125";

// A small catalogue and registry on which one BPA-I line of a medical
// consultation passes every step of the chain.
class ChainTest : public LookupTest {
 public:
  using LookupTest::Close;
  using LookupTest::Table;

  ChainTest() {
    Procedure(kConsult, {});
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_MN", "355030"}, {"UPS_TP", "05"}}});
    Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
    EXPECT_TRUE(create_table(*store_, "S_SS", false));
    EXPECT_TRUE(set_control_field("SS", "SS_CONDIC", "PA"));
    Cdn({{"50", kCbo}, {"50", "225142"}});
    Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", kCmp}, {"EMU_EMA", kCbo}}});
    for (const char* t : {"SRV", "UPSHA", "PASRV", "PAHA", "PAREGR", "PADET", "PAPA", "PACID",
                          "BPI", "BPIHST", "APA", "PAP"})
      Table(t);
  }

  // A procedure of the catalogue with its occupation and a MAC budget row;
  // `fields` change the catalogue row.
  void Procedure(const std::string& code, const Row& fields, const std::string& budget = "2") {
    Table("PA", {Changed({{"PA_CMP", kCmp}, {"PA_ID", code}, {"PA_SEXO", "A"}, {"PA_DOC", "E"},
                          {"PA_CTF", "06"}, {"PA_CPX", "1"}, {"PA_IDADEMN", "0"},
                          {"PA_IDADEMX", "130"}},
                         fields)});
    Table("PACBO", {{{"PACBO_CMP", kCmp}, {"PACBO_PA", code}, {"PACBO_CBO", kCbo}}});
    if (!budget.empty()) Budget(code, budget);
  }
  void Budget(const std::string& code, const std::string& type, const std::string& cmp = kCmp) {
    Table("IPU", {{{"IPU_UID", kUnit}, {"IPU_CMP", cmp}, {"IPU_PA", code}, {"IPU_TPFIN", type}}});
  }
  void Habilitation(const std::string& ha, const std::string& first, const std::string& last) {
    Table("UPSHA",
          {{{"UPSHA_UPS", kUnit}, {"UPSHA_HA", ha}, {"UPSHA_INI", first}, {"UPSHA_FIM", last}}});
  }

  static RuleLine Line(const std::string& code = kConsult) {
    RuleLine l;
    l.procedure = DIG_PA(code);
    l.establishment = kUnit;
    l.competence = kCmp;
    l.origin = "BPI";
    l.program = "BPA";
    l.cbo = kCbo;
    l.sex = "M";
    l.movement = kCmp;
    l.expected_movement = kCmp;
    l.patient_cns = "898001160674356";
    l.age = 40;
    return l;
  }
};

struct StepCase {
  const char* what;
  std::function<void(ChainTest&, RuleLine&)> change;
  char code;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class ChainStepTest : public ChainTest, public ::testing::WithParamInterface<StepCase> {};

TEST_F(ChainTest, ACleanLinePasses) { EXPECT_EQ(CRIT_PA(Line()).code, '0'); }

// One change per step of the chain, with the finding it gives.
TEST_P(ChainStepTest, TheFirstFindingOfTheChainIsTheVerdict) {
  RuleLine line = Line();
  GetParam().change(*this, line);
  EXPECT_EQ(CRIT_PA(line).code, GetParam().code) << GetParam().what;
}

const StepCase kSteps[] = {
      {"wrong check digit, also missing", [](ChainTest&, RuleLine& l) { l.procedure = "0301019993"; }, '4'},
      {"zero code", [](ChainTest&, RuleLine& l) { l.procedure = "0000000000"; }, '4'},
      {"not in the catalogue", [](ChainTest&, RuleLine& l) { l.procedure = DIG_PA("030101006"); }, '1'},
      {"women only, sex M",
       [](ChainTest& t, RuleLine& l) { t.Procedure("020403018", {{"PA_SEXO", "F"}}); l.procedure = DIG_PA("020403018"); },
       'Q'},
      {"women only, sex I passes",
       [](ChainTest& t, RuleLine& l) { t.Procedure("020403019", {{"PA_SEXO", "F"}}); l.procedure = DIG_PA("020403019"); l.sex = "I"; },
       '0'},
      {"movement before any budget test",
       [](ChainTest&, RuleLine& l) { l.movement = "202312"; l.establishment = "1000004"; }, 'R'},
      {"rule 0001 with a habilitation and another service",
       [](ChainTest& t, RuleLine& l) {
         t.Table("PAREGR", {{{"REG_CMP", kCmp}, {"REG_PA", kConsult}, {"REG_REGRA", "0001"}}});
         t.Habilitation("0404", "202001", "202312");  // expired row first
         t.Habilitation("0404", "202401", "202412");
         l.service = "121"; l.service_class = "003";
       },
       'a'},
      {"service the procedure needs",
       [](ChainTest& t, RuleLine&) {
         t.Table("PASRV", {{{"PASRV_CMP", kCmp}, {"PASRV_PA", kConsult}, {"PASRV_SRV", "121"}, {"PASRV_CSF", "003"}}});
       },
       '3'},
      {"RAAS row without service",
       [](ChainTest&, RuleLine& l) { l.program = "PSI"; l.origin = "RAS"; }, 'b'},
      {"line's service not in the registry",
       [](ChainTest&, RuleLine& l) { l.service = "121"; l.service_class = "003"; }, 'b'},
      {"line's service not listed for the procedure",
       [](ChainTest& t, RuleLine& l) {
         t.Table("PASRV", {{{"PASRV_CMP", kCmp}, {"PASRV_PA", kConsult}, {"PASRV_SRV", "121"}, {"PASRV_CSF", "003"}}});
         t.Table("SRV", {{{"SRV_UID", kUnit}, {"SRV_CMP", kCmp}, {"SRV_SR", "121"}, {"SRV_CSF", "003"}}});
         l.service = "122"; l.service_class = "001";
       },
       '8'},
      {"no budget row",
       [](ChainTest& t, RuleLine& l) { t.Procedure("030101010", {}, ""); l.procedure = DIG_PA("030101010"); }, '2'},
      {"not billed on BPA-I",
       [](ChainTest& t, RuleLine& l) { t.Procedure("030101008", {{"PA_DOC", "0"}}); l.procedure = DIG_PA("030101008"); }, 'E'},
      {"not managed here",
       [](ChainTest& t, RuleLine& l) { t.Procedure("030101009", {{"PA_CPX", "2"}}); l.procedure = DIG_PA("030101009"); }, 'H'},
      {"prenatal only",
       [](ChainTest& t, RuleLine& l) { t.Procedure("080101001", {}); l.procedure = DIG_PA("080101001"); }, 'X'},
      {"habilitation not held",
       [](ChainTest& t, RuleLine&) {
         t.Table("PAHA", {{{"PAHA_CMP", kCmp}, {"PAHA_PA", kConsult}, {"PAHA_GRP", "0001"}, {"PAHA_HA", "1706"}}});
       },
       'Y'},
      {"occupation not allowed", [](ChainTest&, RuleLine& l) { l.cbo = "225142"; }, '5'},
      {"excluded by the patient's other line",
       [](ChainTest& t, RuleLine& l) {
         t.Table("PAPA", {{{"PAPA_CMP", kCmp}, {"PAPA_TRAT", "97"}, {"PAPA_PRINC", kConsult}, {"PAPA_SECUN", "030106006"}}});
         t.Table("BPI", {{{"BPI_CNSPAC", l.patient_cns}, {"BPI_PA", DIG_PA("030106006")}, {"BPI_CMP", kCmp}}});
       },
       'L'},
};

INSTANTIATE_TEST_SUITE_P(Steps, ChainStepTest, ::testing::ValuesIn(kSteps));


// An APAC row of a chemotherapy APAC whose main procedure is 030402015.
class ApacRowTest : public ChainTest {
 public:
  static constexpr const char* kMain = "030402015";
  static constexpr const char* kNumber = "3526200000012";

  ApacRowTest() {
    Procedure(kMain, {{"PA_IDADEMN", "19"}});
    Procedure("030110001", {});
    header_ = {"02", "20240105", "19800101"};
  }
  // A row of `code`; `principal` is the APAC's main procedure (kMain when
  // empty).
  RuleLine Row(const std::string& code, const std::string& principal = kMain) {
    RuleLine l = Line(code);
    l.origin = "APA";
    l.program = "APAC";
    l.authorization = kNumber;
    l.principal = principal;
    l.patient_cns.clear();
    l.apac = &header_;
    return l;
  }
  void Pair(const char* treatment, const char* principal, const char* secondary) {
    Table("PAPA", {{{"PAPA_CMP", kCmp}, {"PAPA_TRAT", treatment}, {"PAPA_PRINC", principal},
                    {"PAPA_SECUN", secondary}}});
  }
  ApacHeader header_;
};

TEST_F(ApacRowTest, SecondariesMustBePairedWithTheMainProcedure) {
  EXPECT_EQ(CRIT_PA(Row(kMain)).code, '0');
  EXPECT_EQ(CRIT_PA(Row("030110001")).code, 'B');
  Pair("95", kMain, "030110001");  // a required secondary is also allowed
  EXPECT_EQ(CRIT_PA(Row("030110001")).code, '0');
  // Care types 01 and 06 test the pairing only under a main procedure of group 09.
  header_.attendance_type = "06";
  Procedure("030110002", {});
  EXPECT_EQ(CRIT_PA(Row("030110002")).code, '0');
}

TEST_F(ApacRowTest, GroupsThatCannotBeCombined) {
  Procedure("060101001", {});
  Procedure("060401001", {});
  Pair("01", "060101001", "060401001");
  RuleLine l = Row("060401001");
  l.principal = "060101001";
  EXPECT_EQ(CRIT_PA(l).code, 'B');
}

TEST_F(ApacRowTest, AgeAtTheStartOfTheCare) {
  Procedure("030402016", {{"PA_IDADEMN", "1"}});
  header_ = {"02", "20240105", "20230201"};  // 0 years at the start
  EXPECT_EQ(CRIT_PA(Row("030402016", "030402016")).code, '6');
  header_.birth_date = "20221201";
  EXPECT_EQ(CRIT_PA(Row("030402016", "030402016")).code, '0');
  // No age from a blank or impossible birth date: the header codes report it.
  for (const char* birth : {"", "20230230", "ABCDEFGH"}) {
    header_.birth_date = birth;
    EXPECT_EQ(CRIT_PA(Row("030402016", "030402016")).code, '0') << birth;
  }
}

TEST_F(ApacRowTest, ProceduresThatExcludeEachOtherInOneApac) {
  Pair("01", kMain, "030110001");
  Pair("98", "030110001", "030110003");
  Procedure("030110003", {});
  Table("PAP", {{{"PAP_NUM", kNumber}, {"PAP_CMP", kCmp}, {"PAP_SEQ", "01"}, {"PAP_PA", DIG_PA(kMain)}},
                {{"PAP_NUM", kNumber}, {"PAP_CMP", kCmp}, {"PAP_SEQ", "02"}, {"PAP_PA", DIG_PA("030110001")}}});
  EXPECT_EQ(CRIT_PA(Row("030110001")).code, '0');
  Table("PAP", {{{"PAP_NUM", kNumber}, {"PAP_CMP", kCmp}, {"PAP_SEQ", "03"}, {"PAP_PA", DIG_PA("030110003")}}});
  EXPECT_EQ(CRIT_PA(Row("030110001")).code, 'L');
}

TEST_F(ApacRowTest, TheHeaderIsReadFromApaWithoutMovingIt) {
  Table("APA", {{{"APA_NUM", "3526200000099"}, {"APA_CMP", kCmp}},
                {{"APA_NUM", kNumber}, {"APA_CMP", kCmp}, {"APA_TPATEN", "02"},
                 {"APA_DTINIC", "20240105"}, {"APA_DTNASC", "20230201"}}});
  xbase::Table* apa = store_->table("APA");
  ASSERT_TRUE(apa->GoTo(1).ok());
  Procedure("030402016", {{"PA_IDADEMN", "1"}});
  RuleLine l = Row("030402016", "030402016");
  l.apac = nullptr;
  EXPECT_EQ(CRIT_PA(l).code, '6');
  EXPECT_EQ(apa->recno(), 1u);
}

// The "97" exclusion finds the patient by CNS, or by CPF when there is no
// CNS; nobody is found by a blank or zero identifier.
class ExclusionTest : public ChainTest {
 public:
  ExclusionTest() {
    Table("PAPA", {{{"PAPA_CMP", kCmp}, {"PAPA_TRAT", "97"}, {"PAPA_PRINC", kConsult},
                    {"PAPA_SECUN", "030106006"}}});
  }
  void Other(const char* table, const std::string& cns, const std::string& cpf) {
    Table(table, {{{"BPI_CNSPAC", cns}, {"BPI_CPFPCT", cpf}, {"BPI_PA", DIG_PA("030106006")},
                   {"BPI_CMP", kCmp}}});
  }
};

TEST_F(ExclusionTest, TheOtherLineIsNamedWithItsTable) {
  Other("BPI", "", "");
  Other("BPIHST", "898001160674356", "");
  const Verdict v = CRIT_PA(Line());
  EXPECT_EQ(v.code, 'L');
  EXPECT_EQ(v.other_table, "BPIHST");
  EXPECT_EQ(v.other_record, 1u);
  EXPECT_EQ(NERRO_67, 1);
  EXPECT_EQ(CRIT_PA(Line(kConsult)).code, 'L');
  RuleLine other_month = Line();
  other_month.competence = "202402";
  other_month.movement = other_month.expected_movement = "202402";
  EXPECT_NE(CRIT_PA(other_month).code, 'L');
  EXPECT_EQ(NERRO_67, -1);
}

TEST_F(ExclusionTest, PatientsWithoutCnsAreFoundByCpf) {
  Other("BPI", "", "11144477735");
  Other("BPI", "", "");
  Other("BPIHST", "", "52998224725");
  RuleLine l = Line();
  l.patient_cns.clear();
  l.patient_cpf = "39053344705";  // another patient without CNS
  EXPECT_EQ(CRIT_PA(l).code, '0');
  for (const char* nobody : {"00000000000", ""}) {
    l.patient_cpf = nobody;
    EXPECT_EQ(CRIT_PA(l).code, '0') << nobody;
  }
  l.patient_cpf = "52998224725";
  const Verdict v = CRIT_PA(l);
  EXPECT_EQ(v.code, 'L');
  EXPECT_EQ(v.other_table, "BPIHST");
}

TEST_F(ExclusionTest, TheLineInHandIsNotItsOwnDuplicate) {
  Other("BPI", "898001160674356", "");
  RuleLine l = Line("030106006");
  Table("PAPA", {{{"PAPA_CMP", kCmp}, {"PAPA_TRAT", "97"}, {"PAPA_PRINC", "030106006"},
                  {"PAPA_SECUN", "030106006"}}});
  Procedure("030106006", {});
  l.table = "BPI";
  l.record = 1;
  EXPECT_EQ(CRIT_PA(l).code, '0');
  l.record = 0;
  EXPECT_EQ(CRIT_PA(l).code, 'L');
}

// A caller walking BPI and PAP in their own orders calls the chain between
// rows; every row comes once.
TEST_F(ExclusionTest, AWalkCallingTheRulesVisitsEveryRowOnce) {
  for (int i = 0; i < 5; ++i) Other("BPI", "898001160674356", "52998224725");
  Table("PAP", {{{"PAP_NUM", "3526200000012"}, {"PAP_CMP", kCmp}, {"PAP_SEQ", "01"}},
                {{"PAP_NUM", "3526200000012"}, {"PAP_CMP", kCmp}, {"PAP_SEQ", "02"}}});
  Table("PAPA", {{{"PAPA_CMP", kCmp}, {"PAPA_TRAT", "98"}, {"PAPA_PRINC", kConsult},
                  {"PAPA_SECUN", "030106006"}}});
  for (const char* alias : {"BPI", "PAP"}) {
    xbase::Table* t = store_->table(alias);
    ASSERT_TRUE(t->SetOrder(1).ok());
    ASSERT_TRUE(t->GoTop().ok());
    int visited = 0;
    while (!t->eof()) {
      ++visited;
      RuleLine l = Line();
      l.patient_cns.clear();
      l.patient_cpf = "52998224725";
      CRIT_PA(l);
      l.origin = "APA";
      l.authorization = "3526200000012";
      CRIT_PA(l);
      ASSERT_TRUE(t->Skip().ok());
    }
    EXPECT_EQ(visited, static_cast<int>(t->record_count())) << alias;
  }
}

// Callers that make a sex mismatch an advisory judge the line again without
// the sex test; the later steps still judge it.
TEST_F(ChainTest, WithoutTheSexTestTheLaterStepsStillJudge) {
  Procedure("020403018", {{"PA_SEXO", "F"}}, "");
  RuleLine l = Line("020403018");
  EXPECT_EQ(CRIT_PA(l).code, 'Q');
  EXPECT_EQ(CRIT_PA(l, {.sex_test = false}).code, '2');
}

TEST_F(ChainTest, HabilitationGroups) {
  Table("PAHA", {{{"PAHA_CMP", kCmp}, {"PAHA_PA", kConsult}, {"PAHA_GRP", "0001"}, {"PAHA_HA", "1706"}},
                 {{"PAHA_CMP", kCmp}, {"PAHA_PA", kConsult}, {"PAHA_GRP", "0001"}, {"PAHA_HA", "1707"}},
                 {{"PAHA_CMP", kCmp}, {"PAHA_PA", kConsult}, {"PAHA_GRP", ""}, {"PAHA_HA", "0616"}}});
  struct Case {
    std::vector<std::vector<std::string>> held;  // habilitation, first, last
    char code;
  } cases[] = {
      {{}, 'Y'},
      {{{"0616", "202001", "202412"}}, '0'},                                    // the group of one
      {{{"1706", "202001", "202412"}}, 'Y'},                                    // 1707 missing
      {{{"1706", "202001", "202412"}, {"1707", "202001", "202412"}}, '0'},
      {{{"1706", "202001", "202412"}, {"1707", "201001", "201012"}}, '0'},      // 1707 held, no period
      {{{"1706", "202001", "202412"}, {"1706", "202301", "202412"}, {"1707", "202001", "202412"}}, 'Y'},
      {{{"0616", "201001", "202312"}, {"0616", "202401", "202412"}}, '0'},      // renewed
  };
  for (const Case& c : cases) {
    Close("UPSHA");
    ASSERT_TRUE(store_->USAR("UPSHA"));
    ASSERT_TRUE(store_->table("UPSHA")->Zap().ok());
    for (const auto& h : c.held) Habilitation(h[0], h[1], h[2]);
    EXPECT_EQ(CRIT_PA(Line()).code, c.code) << c.held.size();
  }
}

// The financing type a line is paid from, and the budget row it needs.
TEST_F(ChainTest, FinancingTypeAndBudget) {
  struct Case {
    const char* what;
    Row procedure;            // catalogue fields
    std::vector<std::string> rules, habilitations;
    std::function<void(RuleLine&)> line;
    const char* type;
  } cases[] = {
      {"PAB", {{"PA_CTF", "01"}}, {}, {}, nullptr, "1"},
      {"blank", {{"PA_CTF", ""}}, {}, {}, nullptr, "1"},
      {"MAC", {{"PA_CTF", "05"}}, {}, {}, nullptr, "2"},
      {"FAEC", {{"PA_CTF", "02"}}, {}, {}, nullptr, "3"},
      {"08", {{"PA_CTF", "08"}}, {}, {}, nullptr, "4"},
      {"other", {{"PA_CTF", "03"}}, {}, {}, nullptr, "0"},
      {"CNRAC authorization", {{"PA_CNRAC", "S"}}, {}, {},
       [](RuleLine& l) { l.authorization = "9926400000001"; }, "3"},
      {"CNRAC authorization, procedure not CNRAC", {{"PA_CNRAC", "N"}}, {}, {},
       [](RuleLine& l) { l.authorization = "9926400000001"; }, "2"},
      {"elective authorization", {{"PA_ELETIVA", "S"}}, {}, {},
       [](RuleLine& l) { l.authorization = "3526600000001"; }, "3"},
      {"elective authorization, procedure not elective", {{"PA_ELETIVA", "N"}}, {}, {},
       [](RuleLine& l) { l.authorization = "3526600000001"; }, "2"},
      {"bariatric service", {}, {"0002"}, {"0505"},
       [](RuleLine& l) { l.service = "131"; l.service_class = "006"; }, "3"},
      {"bariatric service without habilitation", {}, {"0002"}, {},
       [](RuleLine& l) { l.service = "131"; l.service_class = "006"; }, "2"},
      {"obesity CID", {}, {"0004"}, {"0203"}, [](RuleLine& l) { l.cid = "E660"; }, "3"},
      {"obesity CID, other rule", {}, {"0005"}, {"0203"}, [](RuleLine& l) { l.cid = "E660"; }, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    static int n = 100;
    const std::string code = "0301" + std::to_string(++n) + "00";
    Procedure(code, c.procedure, "");
    for (const std::string& rule : c.rules)
      Table("PAREGR", {{{"REG_CMP", kCmp}, {"REG_PA", code}, {"REG_REGRA", rule}}});
    for (const std::string& ha : c.habilitations) Habilitation(ha, "202001", "202412");
    RuleLine l = Line(code);
    if (c.line) c.line(l);
    if (!c.habilitations.empty() && l.service == "131")
      Table("SRV", {{{"SRV_UID", kUnit}, {"SRV_CMP", kCmp}, {"SRV_SR", "131"}, {"SRV_CSF", "006"}}});
    EXPECT_EQ(financing_type_of(l), c.type);
    Close("UPSHA");
    ASSERT_TRUE(store_->USAR("UPSHA"));
    ASSERT_TRUE(store_->table("UPSHA")->Zap().ok());
  }
}

TEST_F(ChainTest, BudgetRows) {
  // PAB and the 08 financing from 201407 need no budget row.
  Procedure("030101011", {{"PA_CTF", "01"}}, "");
  EXPECT_EQ(CRIT_PA(Line("030101011")).code, '0');
  Procedure("030101012", {{"PA_CTF", "02"}}, "");
  EXPECT_EQ(CRIT_PA(Line("030101012")).code, '2');
  Budget("030101012", "2");
  EXPECT_EQ(CRIT_PA(Line("030101012")).code, '2');
  Budget("030101012", "3");
  EXPECT_EQ(CRIT_PA(Line("030101012")).code, '0');
  // A row of the open competence serves a line of an earlier one.
  Table("PA", {{{"PA_CMP", "202312"}, {"PA_ID", "030101013"}, {"PA_SEXO", "A"}, {"PA_DOC", "E"},
                {"PA_CTF", "06"}, {"PA_CPX", "1"}, {"PA_IDADEMX", "130"}}});
  RuleLine l = Line("030101013");
  l.competence = "202312";
  l.cbo.clear();
  EXPECT_EQ(CRIT_PA(l).code, '2');
  Budget("030101013", "2");
  EXPECT_EQ(CRIT_PA(l).code, '0');
}

// Where a procedure may be billed, by document kind and caller.
TEST_F(ChainTest, DocumentKinds) {
  struct Caller {
    const char* origin;
    const char* program;
  };
  const Caller callers[] = {{"BPA", "BPA"}, {"BPI", "BPA"}, {"APA", "APAC"},
                            {"QJR", "APAC"}, {"RAS", "AD"}, {"RAS", "PSI"}};
  // Accepted callers per PA_DOC, in the order above.
  const std::pair<const char*, const char*> docs[] = {
      {"0", "100000"}, {"1", "010000"}, {"2", "011100"}, {"3", "001100"}, {"4", "101100"},
      {"5", "000010"}, {"6", "100010"}, {"7", "010010"}, {"8", "001110"}, {"9", "011110"},
      {"A", "000001"}, {"B", "110000"}, {"C", "110010"}, {"D", "111100"}, {"E", "111110"},
      {" ", "000000"}};
  for (const auto& [doc, accepted] : docs) {
    ProcedureFacts p;
    p.found = true;
    p.document = doc;
    EstablishmentFacts e;
    RuleSession session;
    for (size_t i = 0; i < std::size(callers); ++i) {
      RuleLine l = Line();
      l.origin = callers[i].origin;
      l.program = callers[i].program;
      Verdict v;
      const ChainLine c{l, p, e, session, true, &v};
      EXPECT_EQ(VRF_APAC(c), accepted[i] == '1' ? '0' : 'E') << doc << " " << l.origin << " " << l.program;
    }
  }
}

// Without a session each call reads the tables afresh; a session keeps what
// it read until its caller, having written to the tables, asks it to forget.
TEST_F(ChainTest, ASessionKeepsTheFactsUntilToldToForget) {
  EXPECT_EQ(CRIT_PA(Line()).code, '0');
  Table("PASRV", {{{"PASRV_CMP", kCmp}, {"PASRV_PA", kConsult}, {"PASRV_SRV", "121"}, {"PASRV_CSF", "003"}}});
  EXPECT_EQ(CRIT_PA(Line()).code, '3');
  RuleSession session;
  EXPECT_EQ(CRIT_PA(Line()).code, '3');
  Table("SRV", {{{"SRV_UID", kUnit}, {"SRV_CMP", kCmp}, {"SRV_SR", "121"}, {"SRV_CSF", "003"}}});
  EXPECT_EQ(CRIT_PA(Line()).code, '3');
  session.forget();
  EXPECT_EQ(CRIT_PA(Line()).code, '0');
}

}  // namespace
}  // namespace kav
