// The RAAS file format: the header, the lines of every variant read into
// their work records, and each line's check field summed over the
// positions the file format gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "intake/raas_file/raas_check.h"
#include "intake/raas_file/raas_header.h"
#include "intake/raas_file/raas_key.h"
#include "shell/common/cripta_position_scrambling.h"

namespace kav {
namespace {

struct Range {
  int first, last;  // 1-based, inclusive
};

struct CheckCase {
  RaasLineType type;
  std::string competence;
  int length;                 // the line's length in that variant
  std::vector<Range> summed;  // the positions the check value covers
  Range quantity;             // summed as six digits ({0, 0}: none)
  int check;                  // the check field's position
};

// A line of `length` characters that differ along it, with the quantity
// written with leading blanks so that its six-digit form differs.
std::string patterned(int length, Range quantity) {
  std::string l;
  for (int i = 0; i < length; ++i) l += char('A' + (i * 7) % 26);
  if (quantity.first > 0) l.replace(size_t(quantity.first - 1), 6, "    12");
  return l;
}

int expected_value(const std::string& line, const CheckCase& c) {
  int64_t sum = 0;
  for (const Range& r : c.summed)
    for (int p = r.first; p <= r.last; ++p) {
      if (c.quantity.first > 0 && p >= c.quantity.first && p <= c.quantity.last) continue;
      sum += static_cast<unsigned char>(line[size_t(p - 1)]);
    }
  if (c.quantity.first > 0)
    for (const char d : std::string("000012")) sum += static_cast<unsigned char>(d);
  return int(sum % 1111) + 1111;
}

const CheckCase kChecks[] = {
    {RaasLineType::kHomeRecord, "201212", 317, {{1, 300}}, {0, 0}, 301},
    {RaasLineType::kHomeRecord, "201305", 390, {{1, 373}}, {0, 0}, 374},
    {RaasLineType::kHomeRecord, "202404", 401, {{1, 373}, {391, 401}}, {0, 0}, 374},
    {RaasLineType::kPsiRecord, "201212", 346, {{1, 318}}, {0, 0}, 330},
    {RaasLineType::kPsiRecord, "201305", 419, {{1, 391}}, {0, 0}, 403},
    {RaasLineType::kPsiRecord, "202404", 419, {{1, 402}}, {0, 0}, 403},
    {RaasLineType::kPsiRecord, "202610", 420, {{1, 403}}, {0, 0}, 404},
    {RaasLineType::kHomeAction, "201507", 174, {{1, 110}}, {98, 103}, 111},
    {RaasLineType::kHomeAction, "201508", 174, {{1, 110}, {115, 124}}, {98, 103}, 111},
    {RaasLineType::kHomeAction, "202404", 174, {{1, 110}, {115, 124}, {164, 174}}, {98, 103}, 111},
    {RaasLineType::kPsiAction, "202403", 119, {{1, 95}}, {86, 91}, 107},
    {RaasLineType::kPsiAction, "202404", 119, {{1, 106}}, {86, 91}, 107},
};

class RaasCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The check value covers exactly the positions of its variant, each at its
// full width; the check field is read where the variant puts it.
TEST_P(RaasCheckTest, SumsTheVariantsPositions) {
  const CheckCase& c = GetParam();
  std::string line = patterned(c.length, c.quantity);
  line.replace(0, 2, raas_type_code(c.type));
  const int value = expected_value(line, c);
  line.replace(size_t(c.check - 1), 4, CRIPTA(std::to_string(value)));

  const RaasCheck check(c.type, c.competence);
  std::vector<char> work(raas_work_layout(c.type).width());
  read_raas_line(c.type, raas_variant(c.competence), line, 7, work.data());
  EXPECT_EQ(check.value(work.data()), value);
  EXPECT_TRUE(check.agrees(work.data()));
  EXPECT_EQ(RaasWork(work.data(), raas_work_layout(c.type)).number(), 7u);

  // Any byte of a summed position changes the value; a byte elsewhere
  // (batch, movement, instrument) does not.
  for (int p = 3; p <= c.length; ++p) {
    if (p >= c.check && p < c.check + 4) continue;
    bool summed = false;
    for (const Range& r : c.summed) summed = summed || (p >= r.first && p <= r.last);
    std::string changed = line;
    changed[size_t(p - 1)] = changed[size_t(p - 1)] == '1' ? '2' : '1';
    read_raas_line(c.type, raas_variant(c.competence), changed, 7, work.data());
    EXPECT_EQ(check.agrees(work.data()), !summed) << "position " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, RaasCheckTest, ::testing::ValuesIn(kChecks));

// A trailing blank of a field counts: a short line reads as blanks, and a
// blank turned into another character breaks the check.
TEST(RaasCheck, TrailingBlanksCount) {
  const RaasLineType type = RaasLineType::kHomeRecord;
  std::vector<char> work(raas_work_layout(type).width());
  std::string line = "04351202403" + std::string(290, ' ');
  read_raas_line(type, RaasVariant::k201305, line, 1, work.data());
  const RaasCheck check(type, "201305");
  line.resize(390, ' ');
  line.replace(373, 4, check.field(work.data()));
  read_raas_line(type, RaasVariant::k201305, line, 1, work.data());
  EXPECT_TRUE(check.agrees(work.data()));
  line[77] = '.';  // the last character of the patient's name
  read_raas_line(type, RaasVariant::k201305, line, 1, work.data());
  EXPECT_FALSE(check.agrees(work.data()));
}

// Check fields of any bytes are read without harm and never agree by
// accident of their garbage.
TEST(RaasCheck, AnyBytesInTheCheckField) {
  const RaasLineType type = RaasLineType::kPsiAction;
  const RaasCheck check(type, "202404");
  std::vector<char> work(raas_work_layout(type).width());
  for (const std::string& field : {std::string("\0\0\0\0", 4), std::string("\xff\xff\xff\xff"),
                                  std::string("    "), std::string("-1\n9")}) {
    std::string line = "16" + std::string(104, 'x') + field;
    read_raas_line(type, RaasVariant::k202404, line, 1, work.data());
    EXPECT_FALSE(check.agrees(work.data()));
  }
}

TEST(RaasLayouts, VariantsAndLineTypes) {
  EXPECT_EQ(raas_variant("201304"), RaasVariant::kFirst);
  EXPECT_EQ(raas_variant("201305"), RaasVariant::k201305);
  EXPECT_EQ(raas_variant("202403"), RaasVariant::k201305);
  EXPECT_EQ(raas_variant("202404"), RaasVariant::k202404);
  EXPECT_EQ(raas_variant("202610"), RaasVariant::k202610);
  RaasLineType t;
  EXPECT_TRUE(raas_line_type("15xyz", &t));
  EXPECT_EQ(t, RaasLineType::kPsiRecord);
  EXPECT_FALSE(raas_line_type("01#RAS#", &t));
  EXPECT_FALSE(raas_line_type("1", &t));
  // The record's instrument comes from its type, never from the line.
  std::vector<char> work(raas_work_layout(t).width());
  read_raas_line(RaasLineType::kPsiRecord, RaasVariant::k202610, std::string(417, ' ') + "AD ",
                 1, work.data());
  EXPECT_EQ(RaasWork(work.data(), raas_work_layout(t))["RA_INSRG"], "PSI");
}

TEST(RaasHeader, Recognition) {
  RaasHeader h;
  h.put(RaasHeader::kCompetence, "202404");
  h.put(RaasHeader::kControl, "1234");
  h.put(RaasHeader::kGenerated, "20240505");
  RaasHeader read;
  ASSERT_TRUE(RaasHeader::recognise(h.text() + "\r\n04...", &read));
  EXPECT_EQ(read.competence(), "202404");
  EXPECT_EQ(read.control(), "1234");
  EXPECT_EQ(read.generated(), "20240505");
  EXPECT_FALSE(RaasHeader::recognise(h.text().substr(0, 221), &read));  // short
  std::string other = h.text();
  other[5] = 'X';
  EXPECT_FALSE(RaasHeader::recognise(other, &read));
  h.put(RaasHeader::kCompetence, "202413");
  EXPECT_FALSE(RaasHeader::recognise(h.text(), &read));  // no such month
  // A header line cut short by its end reads as blanks after it.
  const std::string short_line = "01#RAS#202404\r\n" + std::string(300, '9');
  ASSERT_TRUE(RaasHeader::recognise(short_line, &read));
  EXPECT_EQ(read.records(), "      ");
}

// A patient without a CNS is keyed by the CPF; with one, the CPF is no
// part of the key (a line with another CPF still belongs to the record).
TEST(RaasKey, CpfOnlyWithoutCns) {
  const std::string a = raas_key({"202404", "1234567", "", "11111111111", "20240401"});
  const std::string b = raas_key({"202404", "1234567", "000000000000000", "22222222222", "20240401"});
  EXPECT_NE(a.substr(28, 11), b.substr(28, 11));
  EXPECT_EQ(raas_key({"202404", "1234567", "700000000000005", "11111111111", "20240401"}),
            raas_key({"202404", "1234567", "700000000000005", "22222222222", "20240401"}));
  EXPECT_EQ(a.size(), kRaasKeyWidth);
}

}  // namespace
}  // namespace kav
