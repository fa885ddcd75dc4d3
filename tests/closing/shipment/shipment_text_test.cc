#include "closing/shipment/shipment_text.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(ShipmentTextTest, SanitisedColumnText) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"D'AVILA \"X\"", "D AVILA  X "},
      {"", " "},
      {"   ", " "},
      {"\"'\x01\x1f", " "},
      {"pe\xf1"
       "a",
       "pe a"},                                  // 0xF1 is at or above 238
      {"\xed\xe9\xc7\xaa", "\xed\xe9\xc7\xaa"},  // below 238: kept
      {"a\xee\xef\xfa\xfc\xff", "a     "},
      {"A\tB\x7f", "A B\x7f"},
  };
  for (const Case& c : cases) EXPECT_EQ(APENAS_CARACTER_VALIDO_SQL(c.in), c.out) << c.in;
}

TEST(ShipmentTextTest, FreeTextLosesItsAccents) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"CLÍNICA SÃO JOSÉ", "CL NICA SAO JOSE"},  // Í is not in the map: a blank
      {"AÇÃO", "ACAO"},
      {"çÇªºéÉãÃüÜ§êÊôÔáÁâÂàÀóÓúÚõÕ", "cCaoeEaAuU eEoOaAaAaAoOuUoO"},
      {"D'AVILA \"X\" #1 & (2)", "D AVILA  X   1   (2)"},
      {"a~b{c}", "a b{c}"},
      {"ñ\x01", "  "},
  };
  for (const Case& c : cases) EXPECT_EQ(TIRA_ACENTOS_VERKAV(c.in), c.out) << c.in;
}

TEST(ShipmentTextTest, CompactMoney) {
  struct Case {
    int64_t cents;
    std::string text;
  } cases[] = {
      {12300, "123"},    {12350, "123.5"},
      {12345, "123.45"}, {0, "0"},
      {-550, "-5.5"},    {5, "0.05"},
      {-1, "-0.01"},     {2050, "20.5"},
      {100, "1"},        {1999999999999, "19999999999.99"},
  };
  for (const Case& c : cases) EXPECT_EQ(compact_money(c.cents), c.text) << c.cents;
}

}  // namespace
}  // namespace kav
