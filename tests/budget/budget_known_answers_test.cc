// Known answers of the budget files, worked out on paper: the check value
// of records laid out by hand, the export of one of them, and budget files
// written here byte by byte in both scramblings and read back.
#include <gtest/gtest.h>

#include <string>

#include "budget/budget_file.h"
#include "budget/budget_record.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

// A record of competence 201408, the first whose files use the
// substitution. Digits of its fields: 2+0+1+4+0+8 = 15, 2+0+7+7+4+8+5 = 33,
// 0+3+0+1+0+1+0+0+4 = 9, 2, 4; budgeted 150 x 10.00 = 1500.00: 1+5 = 6,
// 1, 1+5 = 6; presented 120 x 10.00: 1+2 = 3, 1, 3; approved 118 x 10.00:
// 1+1+8 = 10, 1, 10. In all 104; 104 + 1111 = 1215.
const std::string kPlain1408 = std::string("201408") + "2077485" + "030101004" + "2" + "4" +
                               "00000150" + "000000000001000" + "000000000150000" +
                               "00000120" + "000000000001000" + "000000000120000" +
                               "00000118" + "000000000001000" + "000000000118000" + "1215";
// Its line, every character through the substitution: 0 'â', 1 'J',
// 2 'q', 3 'A', 4 'O', 5 '(', 7 ';', 8 '+'.
const std::string kLine1408 = std::string("qâJOâ+") + "qâ;;O+(" + "âAâJâJââO" + "q" + "O" +
                              "âââââJ(â" + "âââââââââââJâââ" + "âââââââââJ(ââââ" +
                              "âââââJqâ" + "âââââââââââJâââ" + "âââââââââJqââââ" +
                              "âââââJJ+" + "âââââââââââJâââ" + "âââââââââJJ+âââ" + "JqJ(";
// "FPO", six blanks, the version "03.10" and five blanks; F 'j', P 'h',
// O 'd', '.' 'G'.
const std::string kHeader1408 = "jhd      âAGJâ     ";

// A record of competence 201407, the last whose files use the position
// shift; no production. Digits: 2+0+1+4+0+7 = 14, 33, 9, 2, 4, 6, 1, 6;
// in all 75; 75 + 1111 = 1186.
const std::string kPlain1407 = std::string("201407") + "2077485" + "030101004" + "2" + "4" +
                               "00000150" + "000000000001000" + "000000000150000" +
                               "00000000" + std::string(15, '0') + std::string(15, '0') +
                               "00000000" + std::string(15, '0') + std::string(15, '0') + "1186";
// Each field shifted on its own, the position counting from 1 again at
// every field. A '0' (48) at positions 1-15 becomes
//   A8 A7 B6 AD C4 B3 D2 B9 E0 BF EE C5 FC CB 0A
// (48 + 120, 119, 134, 125, 148, 131, 162, 137, 176, 143, 190, 149, 204,
// 155, 218, the last modulo 256), and a digit d that byte plus d.
const std::string kZeros8 = "\xA8\xA7\xB6\xAD\xC4\xB3\xD2\xB9";
const std::string kZeros15 = kZeros8 + "\xE0\xBF\xEE\xC5\xFC\xCB\x0A";
const std::string kLine1407 =
    std::string("\xAA\xA7\xB7\xB1\xC4\xBA")                              // 201407
    + "\xAA\xA7\xBD\xB4\xC8\xBB\xD7"                                     // 2077485
    + "\xA8\xAA\xB6\xAE\xC4\xB4\xD2\xB9\xE4"                             // 030101004
    + "\xAA" + "\xAC"                                                    // 2, 4
    + "\xA8\xA7\xB6\xAD\xC4\xB4\xD7\xB9"                                 // 00000150
    + "\xA8\xA7\xB6\xAD\xC4\xB3\xD2\xB9\xE0\xBF\xEE\xC6\xFC\xCB\x0A"     // 000000000001000
    + "\xA8\xA7\xB6\xAD\xC4\xB3\xD2\xB9\xE0\xC0\xF3\xC5\xFC\xCB\x0A"     // 000000000150000
    + kZeros8 + kZeros15 + kZeros15 + kZeros8 + kZeros15 + kZeros15      // no production
    + "\xA9\xA8\xBE\xB3";                                                // 1186
// "FPO      03.10     " shifted as one field: F 70+120, P 80+119,
// O 79+134, blanks 32 + 125 ... 176, '0' 48+143, '3' 51+190, '.' 46+149,
// '1' 49+204, '0' 48+155, blanks 32 + 218, 161, 232, 167, 246 (modulo 256).
const std::string kHeader1407 =
    "\xBE\xC7\xD5\x9D\xB4\xA3\xC2\xA9\xD0\xBF\xF1\xC3\xFD\xCB\xFA\xC1\x08\xC7\x16";

TEST(BudgetKnownAnswers, CheckValueOfTheDigits) {
  const struct {
    std::string record;
    int value;
  } cases[] = {
      {kPlain1408, 1215},
      {kPlain1407, 1186},
      // 138 nines: 1242 modulo 1111 = 131; + 1111 = 1242.
      {std::string(138, '9'), 1242},
      // 123 nines and a 4: 1111 modulo 1111 = 0; + 1111 = 1111.
      {std::string(123, '9') + "4" + std::string(14, '0'), 1111},
      // Letters, blanks and '¹' (0xB9) count 0: 1+2+3 = 6. Past 138 nothing counts.
      {"A1b2 \xB9" "3" + std::string(131, ' ') + "9999", 1117},
      {std::string(138, ' '), 1111},
  };
  for (const auto& c : cases) EXPECT_EQ(budget_check_value(c.record), c.value) << c.record;
}

TEST(BudgetKnownAnswers, ExportRecordLaidOutByHand) {
  BudgetRow r;
  r.competence = "201408";
  r.establishment = "2077485";
  r.procedure = "030101004";
  r.financing = "2";
  r.level = "4";
  r.quantity = 150;
  r.unit_cents = 1000;
  r.total_cents = 150000;
  r.presented_quantity = 120;
  r.presented_unit = 1000;
  r.presented_total = 120000;
  r.approved_quantity = 118;
  r.approved_unit = 1000;
  r.approved_total = 118000;
  std::string text;
  ASSERT_TRUE(format_budget_record(r, true, &text).ok());
  EXPECT_EQ(text, kPlain1408);
  ASSERT_TRUE(format_budget_record(r, false, &text).ok());
  EXPECT_EQ(text, kPlain1408.substr(0, 62));
}

TEST(BudgetKnownAnswers, ScrambledFilesWrittenByHand) {
  const struct {
    const char* competence;
    Scrambling scrambling;
    std::string header, line, plain;
    int check;
  } cases[] = {
      {"201408", Scrambling::kSubstitution, kHeader1408, kLine1408, kPlain1408, 1215},
      {"201407", Scrambling::kShift, kHeader1407, kLine1407, kPlain1407, 1186},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.header.size(), 19u) << c.competence;
    ASSERT_EQ(c.line.size(), kBudgetRecordWidth) << c.competence;
    ASSERT_EQ(c.plain.size(), kBudgetRecordWidth) << c.competence;
    EXPECT_EQ(budget_scrambling(c.competence), c.scrambling);
    EXPECT_EQ(scramble_budget_record(c.scrambling, c.plain), c.line) << c.competence;
    EXPECT_EQ(unscramble_budget_record(c.scrambling, c.line), c.plain) << c.competence;

    TempDir dir;
    write(dir / "HAND.IMP", c.header + std::string(123, ' ') + "\r\n" + c.line + "\r\n");
    BudgetFileReader reader(budget_scrambling(c.competence));
    ASSERT_TRUE(reader.Open(dir / "HAND.IMP").ok());
    bool budget_file = false;
    std::string version, record;
    ASSERT_TRUE(reader.ReadHeader(&budget_file, &version).ok());
    EXPECT_TRUE(budget_file) << c.competence;
    EXPECT_EQ(version, "03.10    ") << c.competence;
    BudgetFileReader::Next next;
    ASSERT_TRUE(reader.Read(&next, &record).ok());
    EXPECT_EQ(next, BudgetFileReader::Next::kRecord) << c.competence;
    EXPECT_EQ(record, c.plain) << c.competence;
    EXPECT_EQ(reader.check_value(), c.check) << c.competence;
    EXPECT_EQ(reader.line(), 2u);
    ASSERT_TRUE(reader.Read(&next, &record).ok());
    EXPECT_EQ(next, BudgetFileReader::Next::kEnd) << c.competence;
  }
}

}  // namespace
}  // namespace kav
