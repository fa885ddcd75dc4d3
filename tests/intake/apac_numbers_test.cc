#include "intake/validators/apac_numbers.h"

#include <gtest/gtest.h>

#include "intake/validators/competence_dates.h"
#include "lookup_fixture.h"

namespace kav {
namespace {

// The state of the installation is Sao Paulo (35, SP).
class ApacNumberTest : public LookupTest {
 protected:
  ApacNumberTest() {
    Secretariat("35", "SP");
    Cdn({{"56", "99", "992440000500 992440000600"}, {"56", "SP", "351160000001 351160000099"}});
    Table("FXAPAC", {{{"FX_INI", "352420000050"}, {"FX_FIM", "352420000060"}},
                     {{"FX_INI", "350820000010"}, {"FX_FIM", "350820000020"}}});
    Table("FXRAAS", {{{"FX_INI", "352420000300"}, {"FX_FIM", "352420000300"}},
                     {{"FX_INI", "351520000300"}, {"FX_FIM", "351520000300"}}});
  }
};

TEST_F(ApacNumberTest, NumberChecks) {
  struct Case {
    const char* number;
    const char* competence;
    const char* type;
    const char* code;
  } cases[] = {
      {"0000000000000", "202401", "1", "14"},
      {"             ", "202401", "1", "14"},
      {"3524200000013", "202401", "1", ""},
      {"3524200000014", "202401", "1", "14"},  // wrong check digit
      // Kind digits and unit codes.
      {"3524500000010", "202401", "1", "50"},
      {"3524400000011", "202401", "1", "50"},  // kind 4 outside unit 99
      {"9924200000011", "202401", "1", "50"},  // kind 2 of unit 99
      {"3508600000015", "200801", "1", "50"},  // kind 6 before 200809
      {"3524000000059", "202401", "1", "50"},  // kind 0 outside 202507-202512
      {"3525000000016", "202508", "1", ""},
      {"3524900000017", "202401", "1", "50"},  // kind 9 before 202510
      {"3525900000018", "202511", "1", ""},
      {"3324800000016", "202401", "1", "50"},  // kind 8 outside unit 35
      {"3524800000018", "202401", "1", ""},
      {"3524700000019", "202401", "1", ""},
      {"3525200000014", "202401", "1", "50"},  // year after the competence's
      // Unit 99 from year 09 must be in an elective range of owner 99.
      {"9924400000010", "202401", "1", "50"},
      {"9924400005003", "202401", "1", ""},
      {"9908400000015", "202401", "1", ""},
      // Kind 6: the installation's unit from 201201, the state's ranges before.
      {"3524600000010", "202401", "1", ""},
      {"3324600000018", "202401", "1", "50"},
      {"3511600000502", "201112", "1", ""},
      {"3511600001008", "201112", "1", "50"},
      // Processed ranges: start, inside, end, around; types 2 and 4 skip.
      {"3524200000508", "202401", "1", "NR"},
      {"3524200000552", "202401", "1", "NR"},
      {"3524200000607", "202401", " ", "NR"},
      {"3524200000618", "202401", "1", ""},
      {"3524200000497", "202401", "1", ""},
      {"3524200000508", "202401", "2", ""},
      {"3524200000508", "202401", "4", ""},
      {"3508200000107", "200808", "1", ""},
      {"3508200000107", "200809", "1", "NR"},
      {"3524200003005", "202401", "1", "NR"},  // RAAS range from 201603
      {"3515200003007", "201512", "1", ""},
      {"3515200003007", "201603", "1", "NR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_NUMAPAC(c.number, c.competence, c.type), c.code)
        << c.number << " " << c.competence << " type " << c.type;
}

TEST_F(ApacNumberTest, ElectiveRanges) {
  struct Case {
    const char* number;
    const char* competence;
    bool elective;
  } cases[] = {
      {"3524600000010", "202401", true},   // the installation's unit
      {"3324600000018", "202401", false},
      {"3511600000502", "201112", true},   // SP range before 201201
      {"3511600001008", "201112", false},
      {"9924400005003", "202401", true},   // owner 99 in any competence
      {"9924400006003", "202401", true},   // range end
      {"9924400006013", "202401", false},
      {"9924400005003", "201112", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FAIXA_ELETIVA(c.number, c.competence), c.elective) << c.number << " " << c.competence;
}

TEST_F(ApacNumberTest, AllowedNumberWithoutCheckDigit) {
  set_current_competence("202401");
  EXPECT_FALSE(CRIT_NAPAC_SEM_DIGITO("0000000000000"));
  EXPECT_TRUE(CRIT_NAPAC_SEM_DIGITO("0024200000011"));
  EXPECT_TRUE(CRIT_NAPAC_SEM_DIGITO("3524600000019"));   // check digit not looked at
  EXPECT_FALSE(CRIT_NAPAC_SEM_DIGITO("3524500000010"));  // silent refusal
  EXPECT_FALSE(CRIT_NAPAC_SEM_DIGITO("3525200000014"));
  EXPECT_EQ(console_->screens().size(), 0u);

  Keys("x");
  EXPECT_FALSE(CRIT_NAPAC_SEM_DIGITO("3324600000018"));
  ASSERT_EQ(console_->screens().size(), 1u);
  std::string shown;
  for (int r = 0; r < 25; ++r) shown += console_->screens()[0].latin1_text(r, 0, 80);
  EXPECT_NE(shown.find("NUM.NAO PERM.NA FAIXA ELETIVA DO ESTADO, CONSULTE TAB.NACIONAIS"),
            std::string::npos);
}

TEST_F(LookupTest, GrantedRanges) {
  Table("CFA", {{{"CFAINICIAL", "100000000000"}, {"CFAFINAL", "100000000999"},
                 {"CFAAMINI", "202001"}, {"CFAAMFIN", "202412"}},
                {{"CFAINICIAL", "200000000000"}, {"CFAFINAL", "200000000500"},
                 {"CFAAMINI", "202101"}, {"CFAAMFIN", "202112"}}});
  struct Case {
    const char* number;
    const char* start;
    const char* code;
  } cases[] = {
      {"100000000000", "202401", ""},    // a range start
      {"100000000000", "201912", "83"},
      {"100000000500", "20240115", ""},  // a start date: its month
      {"100000000500", "202501", "83"},
      {"1000000009991", "202001", ""},   // a 13-digit number: its first 12
      {"150000000000", "202401", "17"},  // between the ranges
      {"200000000400", "202106", ""},    // after the last start
      {"200000000400", "202201", "83"},
      {"200000000600", "202106", "17"},  // after the last range
      {"050000000000", "202401", "17"},  // before the first range
  };
  for (const Case& c : cases)
    EXPECT_EQ(NUMAPOK(c.number, c.start), c.code) << c.number << " " << c.start;

  // The table stays on the range the search ended on.
  NUMAPOK("100000000500", "202401");
  EXPECT_EQ(store_->table("CFA")->recno(), 1u);
}

TEST_F(LookupTest, NoGrantedRangeHoldsAnyNumber) {
  Table("CFA");
  for (const char* number : {"000000000000", "100000000000", "999999999999", "            "})
    EXPECT_EQ(NUMAPOK(number, "202401"), "17") << number;
}

}  // namespace
}  // namespace kav
