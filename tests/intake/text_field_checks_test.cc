#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_cleaning.h"
#include "intake/validators/field_checks.h"
#include "intake/validators/text_checks.h"

namespace kav {
namespace {

TEST(TextChecks, DigitsAndCounts) {
  EXPECT_TRUE(EH_NUMERICO("0123456789"));
  EXPECT_FALSE(EH_NUMERICO(""));
  EXPECT_FALSE(EH_NUMERICO("123 "));
  EXPECT_FALSE(EH_NUMERICO("-12"));
  EXPECT_EQ(CHRCOUNT('A', "BANANA"), 3);
  EXPECT_EQ(CHRCOUNT(' ', "A B C "), 3);
  EXPECT_EQ(CHRCOUNT('\xE7', "a\xE7\xE3o \xE7"), 2);
}

TEST(TextChecks, QuotesBecomeBlanks) {
  // Accented letters are Latin-1 bytes and stay as they are.
  EXPECT_EQ(TIRA_ACENTOS("JOANA D'ARC \"JO\""), "JOANA D ARC  JO ");
  EXPECT_EQ(TIRA_ACENTOS("CONCEIÇÃO"), "CONCEIÇÃO");
  EXPECT_EQ(std::string("CONCEIÇÃO").size(), 9u);  // one byte per letter
}

TEST(TextChecks, OnlyLettersAndDigits) {
  EXPECT_EQ(SOLETRAENUMERO("R. São João, 12-B/ç"), "RSãoJoão12Bç");
  EXPECT_EQ(SOLETRAENUMERO("ÀÖØöøÿ"), "ÀÖØöøÿ");
  EXPECT_EQ(SOLETRAENUMERO("2×3÷4 ªº§°"), "234");  // signs and symbols are dropped
  EXPECT_EQ(SOLETRAENUMERO(std::string("A\0B\x7F\xBF", 5)), "AB");
}

TEST(FieldChecks, BlankValues) {
  EXPECT_EQ(V_VAZIO("   "), "3A");
  EXPECT_EQ(V_VAZIO(""), "3A");
  EXPECT_EQ(V_VAZIO(" X "), "");
  EXPECT_EQ(V_VAZIO("  ", "70"), "70");
  struct Case { std::string_view (*check)(std::string_view); std::string_view code; };
  const Case names[] = {{&V_NMPCN, "30"}, {&V_MAE, "32"}, {&V_RESPONSAVEL, "3B"},
                        {&V_RESNM, "61"}, {&V_DIRNM, "65"}};
  for (const Case& c : names) {
    EXPECT_EQ(c.check("          "), c.code);
    EXPECT_EQ(c.check("MARIA     "), "");
  }
}

TEST(FieldChecks, OptionsAreCharactersOrListEntries) {
  EXPECT_EQ(V_OPCOES("S", "SN"), "");
  EXPECT_EQ(V_OPCOES("X", "SN"), "3A");
  EXPECT_EQ(V_OPCOES(" ", "SN "), "");
  EXPECT_EQ(V_OPCOES(" ", "SN"), "3A");
  EXPECT_EQ(V_OPCOES("", "SN "), "");  // blank stands for " "
  EXPECT_EQ(V_OPCOES("SN", "SN"), "3A");  // not one character
  EXPECT_EQ(V_OPCOES("5", "1234", "70"), "70");
  // Multi-character codes are list entries, never substrings.
  EXPECT_EQ(V_OPCOES("30", {"02", "03", "04", "05", "06"}), "3A");
  EXPECT_EQ(V_OPCOES("30", "0203040506"), "3A");
  EXPECT_EQ(V_OPCOES("03", {"02", "03", "04", "05", "06"}), "");
  EXPECT_EQ(V_OPCOES("0", {"02", "03"}), "3A");
  const std::vector<std::string_view> reasons = {"11", "12", "21"};
  EXPECT_EQ(V_OPCOES("12", reasons, "62"), "");
  EXPECT_EQ(V_OPCOES("22", reasons, "62"), "62");
}

TEST(FieldChecks, Flags) {
  struct Case { std::string_view (*check)(std::string_view); const char* value; std::string_view code; };
  const Case cases[] = {
      {&V_SEXO, "F", ""}, {&V_SEXO, "M", ""}, {&V_SEXO, "I", ""}, {&V_SEXO, "f", "40"},
      {&V_SEXO, " ", "40"},
      {&V_SEMCPF, "S", ""}, {&V_SEMCPF, "A", ""}, {&V_SEMCPF, " ", ""}, {&V_SEMCPF, "X", "N2"},
      {&V_STRUA, "N", ""}, {&V_STRUA, " ", ""}, {&V_STRUA, "1", "R1"},
      {&V_INTSP, "S", ""}, {&V_INTSP, "N", ""}, {&V_INTSP, " ", "45"},
      {&CRIT_MPRT, "1", ""}, {&CRIT_MPRT, "2", ""}, {&CRIT_MPRT, "3", "AA"},
      {&CRIT_MPRT, " ", "AA"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.value), c.code) << c.value << " " << c.code;
}

TEST(FieldChecks, FederativeUnitBothWays) {
  EXPECT_EQ(IBGE_UF("35"), "SP");
  EXPECT_EQ(IBGE_UF("SP"), "35");
  EXPECT_EQ(IBGE_UF("sp"), "35");
  EXPECT_EQ(IBGE_UF("11"), "RO");
  EXPECT_EQ(IBGE_UF("53"), "DF");
  EXPECT_EQ(IBGE_UF("DF"), "53");
  EXPECT_EQ(IBGE_UF("RS "), "43");
  for (const char* bad : {"34", "54", "00", "99", "XX", "S", "", "  ", "355", " SP"}) {
    EXPECT_EQ(IBGE_UF(bad), "XX") << bad;
  }
}

TEST(FieldChecks, BariatricAnswers) {
  EXPECT_EQ(V_PROCED_CIRURG_BARIATRICO("N", "S", "N", "N", "N"), "");
  EXPECT_EQ(V_PROCED_CIRURG_BARIATRICO("N", "N", "N", "N", "N"), "3A");
  EXPECT_EQ(V_PROCED_CIRURG_BARIATRICO("S", "N", "N", "N", "S"), "3A");
  EXPECT_EQ(V_PROCED_CIRURG_BARIATRICO("N", "N", " ", "N", "S"), "");
}

TEST(FieldChecks, ImplantYear) {
  EXPECT_EQ(CRIT_ANOPRT("2020", "202403", "19800101"), "");
  EXPECT_EQ(CRIT_ANOPRT("2024", "202403", "19800101"), "");
  EXPECT_EQ(CRIT_ANOPRT("1980", "202403", "19800101"), "");   // the birth year
  EXPECT_EQ(CRIT_ANOPRT("2025", "202403", "19800101"), "AB");  // after the competence
  EXPECT_EQ(CRIT_ANOPRT("1979", "202403", "19800101"), "AB");  // before the birth
  EXPECT_EQ(CRIT_ANOPRT("    ", "202403", "19800101"), "AB");
  EXPECT_EQ(CRIT_ANOPRT("20A0", "202403", "19800101"), "AB");
  EXPECT_EQ(CRIT_ANOPRT("202402", "202403", "19800101"), "");  // a competence
  EXPECT_EQ(CRIT_ANOPRT("202404", "202403", "19800101"), "AB");
  EXPECT_EQ(CRIT_ANOPRT("2020", "202403", "        "), "");
}

}  // namespace
}  // namespace kav
