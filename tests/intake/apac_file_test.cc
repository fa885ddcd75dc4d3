// The APAC file's format: header recognition, the variable part and the
// control sums.
#include <gtest/gtest.h>

#include <string>

#include "base/trim.h"
#include "intake/apac_file/apac_control_sums.h"
#include "intake/apac_file/apac_header.h"
#include "intake/apac_file/variable_part.h"

namespace kav {
namespace {

TEST(ApacHeaderTest, RecognisesEachBeginningByLayoutAndOrigin) {
  struct Case {
    std::string line_type, marker, competence;
    size_t size;
    bool ok;
    ApacLayout layout;
    ApacOrigin origin;
  } cases[] = {
      {"01", "#APAC", "202611", 222, true, ApacLayout::kCurrent, ApacOrigin::kApa},
      {"", "#APAC", "200801", 222, true, ApacLayout::kFormer, ApacOrigin::kApa},
      {"01", "#QJRT", "201106", 222, true, ApacLayout::kCurrent, ApacOrigin::kQjr},
      {"", "#QJRT", "201106", 222, true, ApacLayout::kFormer, ApacOrigin::kQjr},
      {"01", "#QJRT", "201105", 222, false, {}, {}},
      {"", "#QJRT", "201012", 222, false, {}, {}},
      {"01", "#RAS#", "202611", 222, true, ApacLayout::kCurrent, ApacOrigin::kRaas},
      {"", "#RAS#", "202611", 222, false, {}, {}},
      {"01", "#APAC", "202611", 221, false, {}, {}},
      {"01", "#BPA#", "202611", 222, false, {}, {}},
      {"02", "#APAC", "202611", 222, false, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line_type + k.marker + k.competence);
    ApacFileHeader made;
    made.put(kApacMarker, k.marker);
    made.put(kApacCompetence, k.competence);
    made.put(kApacControl, "1234");
    made.put(kApacGenerationDate, "20261203");
    const std::string bytes = pad_right(k.line_type + made.content, 300).substr(0, k.size);
    ApacFileHeader h;
    ASSERT_EQ(recognise_apac_header(bytes, &h), k.ok);
    if (!k.ok) continue;
    EXPECT_EQ(h.layout, k.layout);
    EXPECT_EQ(h.origin, k.origin);
    EXPECT_EQ(h.competence(), k.competence);
    EXPECT_EQ(h.control(), "1234");
    EXPECT_EQ(h.generation_date(), "20261203");
  }
}

TEST(ApacHeaderTest, ContentStopsAtTheLineEnd) {
  ApacFileHeader h;
  ASSERT_TRUE(
      recognise_apac_header("01#APAC2026110000011234BODY\r\n14" + std::string(300, '9'), &h));
  EXPECT_EQ(rtrim(h.content), "#APAC2026110000011234BODY");
  EXPECT_EQ(h.content.size(), kApacContentWidth);
  EXPECT_EQ(h.origin_code(), "APA");
}

TEST(VariablePartTest, LetterAndTheReorderingOfType07) {
  std::string content;
  for (int i = 0; i < 140; ++i) content += char('A' + i % 26);
  const std::string v = variable_part("07", content);
  ASSERT_EQ(v.size(), 141u);
  EXPECT_EQ(v[0], 'Q');
  EXPECT_EQ(v.substr(1, 62), content.substr(0, 62));
  EXPECT_EQ(v.substr(63, 5), content.substr(76, 5));
  EXPECT_EQ(v.substr(68, 14), content.substr(62, 14));
  EXPECT_EQ(v.substr(82), content.substr(81));
  EXPECT_EQ(variable_part("08", "XY"), "RXY" + std::string(138, ' '));
  const std::pair<const char*, char> letters[] = {{"10", '3'}, {"09", 'N'}, {"11", 'B'},
                                                  {"12", 'M'}, {"17", 'P'}, {"18", 'T'},
                                                  {"19", 'M'}, {"20", 'F'}, {"06", 'O'}};
  for (const auto& [type, letter] : letters) EXPECT_EQ(variable_part_letter(type), letter) << type;
}

TEST(ApacControlSumsTest, ApaAndQjrOnASmallFile) {
  ApacControlSums s;
  s.AddBody("3512345678901");  // 3512345678901 mod 1111
  s.AddSlot("0304010014", "0000002");
  s.AddSlot("0304010022", "0001200");
  s.AddSlot("          ", "0000005");  // not filled, but its quantity counts
  const int64_t total =
      3512345678901LL % 1111 + 304010014 % 1111 + 2 + 304010022 % 1111 + 1200 % 1111 + 5;
  EXPECT_EQ(s.apa(), int(total % 1111 + 1111));
  EXPECT_EQ(s.qjr(), 1 + 2 + 1111);
  EXPECT_EQ(s.expected(ApacOrigin::kQjr), s.qjr());
  EXPECT_EQ(s.expected(ApacOrigin::kApa), s.apa());
}

TEST(ApacControlSumsTest, ExactWhateverTheSize) {
  ApacControlSums s, part;
  part.AddSlot("9999999999", "9999999");
  for (int i = 0; i < 20000; ++i) {
    s.AddBody("9999999999999");
    s.Add(part);
  }
  const int64_t per = 9999999999999LL % 1111 + 9999999999LL % 1111 + 9999999 % 1111;
  EXPECT_EQ(s.apa(), int(per * 20000 % 1111 + 1111));
  EXPECT_EQ(s.qjr(), (40000 + 1111) % 10000);
}

}  // namespace
}  // namespace kav
