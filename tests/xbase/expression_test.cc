#include "xbase/expression.h"

#include <gtest/gtest.h>

namespace kav::xbase {
namespace {

TEST(ConstantExpressionTest, Values) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {R"(CHR(27)+"@")", "\x1b@"},
      {R"(CHR(27)+"(s16.67H")", "\x1b(s16.67H"},
      {"chr( 15 )", "\x0f"},
      {"CHR(0)+CHR(255)", std::string("\0\xff", 2)},
      {R"('a"b' + "c'd")", "a\"bc'd"},
      {R"("")", ""},
      {"", ""},
      {"    ", ""},
      {R"(  CHR(18)  )", "\x12"},
  };
  for (const auto& c : cases) {
    ConstantExpression e;
    ASSERT_TRUE(ConstantExpression::Parse(c.text, &e).ok()) << c.text;
    EXPECT_EQ(e.value(), c.bytes) << c.text;
  }
}

TEST(ConstantExpressionTest, RefusesAnythingElseNamingThePosition) {
  const struct {
    const char* text;
    int position;
  } cases[] = {
      {"CHR(256)", 8},
      {"CHR(27", 7},
      {R"("abc)", 1},
      {"&MACRO", 1},
      {"NOME_IMP", 1},
      {R"(UPPER("a"))", 1},
      {"CHR(27)+", 9},
      {R"(CHR(27) "x")", 9},
      {"CHR(-1)", 5},
      {"CHR(1.5)", 6},
      {R"("a"+"b"-"c")", 8},
  };
  for (const auto& c : cases) {
    ConstantExpression e;
    const Status st = ConstantExpression::Parse(c.text, &e);
    ASSERT_FALSE(st.ok()) << c.text;
    EXPECT_NE(st.message().find("posicao " + std::to_string(c.position) + ":"), std::string::npos)
        << c.text << ": " << st.message();
  }
}

}  // namespace
}  // namespace kav::xbase
