#include "intake/validators/check_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace kav {
namespace {

TEST(ProcedureDigit, ComputesAndVerifies) {
  // Published codes: the medical consultations 03.01.01.004-8 and 03.01.01.007-2.
  EXPECT_EQ(DIG_PA("030101004"), "0301010048");
  EXPECT_EQ(DIG_PA("0301010079"), "0301010072");  // only the first 9 count
  EXPECT_EQ(VRF_DVPA("0301010048"), "0");
  EXPECT_EQ(VRF_DVPA("0301010072"), "0");
  EXPECT_EQ(VRF_DVPA("0301010073"), "4");
  EXPECT_EQ(VRF_DVPA("          "), "4");
  EXPECT_EQ(VRF_DVPA("03010100A2"), "4");
  // Nine zeros compute digit 0 yet are never a procedure.
  EXPECT_EQ(DIG_PA("000000000"), "0000000000");
  EXPECT_EQ(VRF_DVPA("0000000000"), "4");
}

TEST(CnesDigit, RemainderZeroAcceptsZeroAndOne) {
  struct Case { const char* cnes; bool valid; };
  const Case cases[] = {
      {"2077485", true},  {"2077484", false},  // remainder 6: digit 5
      {"1234560", true},  {"1234561", true},  {"1234562", false},  // remainder 0
      {"3000010", true},  {"3000011", false},  // remainder 1: only 0
      {"207748", false},  {"207748A", false}, {"       ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FDVUPS(c.cnes), c.valid) << c.cnes;
}

TEST(CnesDigit, WeightedDigitAppended) {
  EXPECT_EQ(G_CMOD11SP("207748", 6, "765432"), "2077485");
  EXPECT_EQ(G_CMOD11SP("1234569", 6, "765432"), "1234560");
  EXPECT_EQ(G_CMOD11SP("300001", 6, "765432"), "3000010");
}

TEST(CpfCnpj, KnownNumbers) {
  struct Case { const char* number; bool valid; };
  const Case cpfs[] = {
      {"11144477735", true}, {"52998224725", true}, {"12345678909", true},
      {"11111111111", true},  // repeated digits are not refused
      {"11144477736", false}, {"11144477725", false}, {"00000000000", false},
      {"1114447773", false},  {"111444777 5", false}, {"           ", false},
  };
  for (const Case& c : cpfs) EXPECT_EQ(CPF(c.number), c.valid) << c.number;
  const Case cnpjs[] = {
      {"11222333000181", true}, {"00000000000191", true}, {"33000167000101", true},
      {"11222333000182", false}, {"11222333000191", false}, {"00000000000000", false},
      {"1122233300018", false},
  };
  for (const Case& c : cnpjs) EXPECT_EQ(CGC(c.number), c.valid) << c.number;
}

TEST(HealthCard, DefinitiveAndProvisionalForms) {
  struct Case { const char* cns; bool valid; };
  const Case cases[] = {
      // Definitive: digits 1-11, "000", digit.
      {"100000000000007", true}, {"207834561120001", true}, {"123456789010000", true},
      {"100000000000008", false}, {"100000000010007", false},
      // First computed digit 10: "001" and the digit of the sum plus 2.
      {"100000000060018", true}, {"100000000060000", false}, {"100000000060010", false},
      // Provisional: weighted sum divisible by 11.
      {"700000000000005", true}, {"898001160679233", true}, {"900000000000008", true},
      {"898001160679236", false}, {"700000000000006", false},
      // Leading digits 0 and 3-6 are never cards, whatever their sums.
      {"000000000000011", false}, {"300000000000003", false}, {"600000000000009", false},
      {"000000000000000", false}, {"               ", false}, {"10000000000000", false},
      {"10000000000000A", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CNS(c.cns), c.valid) << c.cns;
    EXPECT_EQ(VRF_CNS(c.cns), c.valid ? "0" : "C1") << c.cns;
  }
}

TEST(ApacAihDigit, RemainderOfTheFirstTwelve) {
  EXPECT_EQ(CALCDIG(3524100000069ULL), '9');   // remainder 9
  EXPECT_EQ(CALCDIG(3524100000070ULL), '0');   // remainder 10 gives 0
  EXPECT_EQ(CALCDIG(3524100000080ULL), '0');   // remainder 0
  EXPECT_EQ(CALCDIG(3524100000012ULL), '4');   // the 13th digit does not count
  EXPECT_EQ(CALCDIG(100ULL), '0');             // zero padded: first twelve = 10
  EXPECT_EQ(CALCDIG(9999999999999ULL), '0');
  EXPECT_EQ(CALCDIG(1234567890125ULL), '7');
  EXPECT_EQ(CALCAIH("3524100000069"), '9');
  EXPECT_EQ(CALCAIH("1234567890125"), '7');
}

TEST(ApacAihDigit, AihNumberAndProcedure) {
  struct Case { const char* aih; bool required; std::string_view code; };
  const Case cases[] = {
      {"3524100000069", false, ""},   {"3524100000068", false, "H2"},
      {"3524100000070", true, ""},    {"352410000007", false, "H2"},
      {"0000000000000", false, ""},   {"0000000000000", true, "H2"},
      {"             ", false, ""},   {"             ", true, "H2"},
  };
  for (const Case& c : cases) EXPECT_EQ(V_AIHNUM(c.aih, c.required), c.code) << c.aih;
  EXPECT_EQ(V_AIHPH("0000000000", "3524100000069", true), "H1");
  EXPECT_EQ(V_AIHPH("          ", "3524100000069", true), "H1");
  EXPECT_EQ(V_AIHPH("0000000000", "3524100000069", false), "");
  EXPECT_EQ(V_AIHPH("0407010033", "3524100000069", true), "");
}

}  // namespace
}  // namespace kav
