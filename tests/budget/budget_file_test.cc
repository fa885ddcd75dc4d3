// The budget record, its scramblings and check value, the reading of the
// budget files kavfix writes, the version comparison, and the numbers of
// the records as the budget table keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/val.h"
#include "budget/budget_file.h"
#include "budget/budget_record.h"
#include "store/table_numbers.h"
#include "budget/zembra_version.h"
#include "budget_files.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

// The digits of a record's number become the field text that the number
// they stand for would: leading zeros dropped, a point before the cents, a
// number too wide refused naming the field, anything else read as VAL().
TEST(BudgetNumbers, DigitsGiveTheTextOfTheirNumber) {
  const xbase::FieldDef quantity{"Q", 'N', 8, 0}, money{"V", 'N', 15, 2};
  std::vector<std::string> digits = {"00000000", "00000007", "12345678", "000000000000000",
                                     "000000000000005", "000000000001234", "099999999999999",
                                     "100000000000000", "00000012 ", " 0001234", "-0000012", "12a45678", ""};
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    std::string d(i % 2 ? 15 : 8, '0');
    for (size_t k = rng() % d.size(); k < d.size(); ++k) d[k] = char('0' + rng() % 10);
    digits.push_back(d);
  }
  for (const std::string& d : digits) {
    for (const auto& [def, scale] : {std::pair{quantity, 0}, {money, 2}}) {
      std::string want;
      const Status expected = scaled_text(def, val_int(d), scale, &want);
      std::string got(size_t(def.width), '#');
      const Status st = digits_text(def, d, scale, got.data());
      ASSERT_EQ(st.ok(), expected.ok()) << "'" << d << "' " << def.name;
      if (st.ok()) EXPECT_EQ(got, want) << "'" << d << "' " << def.name;
      else EXPECT_EQ(st.message(), expected.message());
    }
  }
}

TEST(ZembraVersion, ComparedAsMajorAndMinorNumbers) {
  const struct {
    const char* version;
    bool accepted;
  } cases[] = {
      {"03.00", true},   {"03.10", true},  {" 3.1     ", true}, {"10.00", true},  // not below as text
      {"02.99", false},  {"2.9", false},   {"0310", true},      {"0299", false},
      {"03.10.2", true}, {"", false},      {"ABCD", false},     {"03,10", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zembra_version_at_least(c.version, kMinimumZembraVersion), c.accepted) << c.version;
  EXPECT_FALSE(zembra_version_at_least("9.50", "10.00"));
}

BudgetRow sample_row() {
  BudgetRow r;
  r.competence = "202611";
  r.establishment = "2000008";
  r.procedure = "030101007";
  r.financing = "2";
  r.level = "4";
  r.quantity = 12;
  r.unit_cents = 435;
  r.total_cents = 5220;
  return r;
}

TEST(BudgetRecord, FormatsTheBudgetAloneOrWithProductionAndCheck) {
  BudgetRow r = sample_row();
  std::string text;
  ASSERT_TRUE(format_budget_record(r, false, &text).ok());
  EXPECT_EQ(text, "20261120000080301010072400000012000000000000435000000000005220");
  EXPECT_EQ(text.size(), kBudgetOnlyWidth);

  r.presented_quantity = 3;
  r.presented_total = 1305;
  r.presented_unit = 435;
  ASSERT_TRUE(format_budget_record(r, true, &text).ok());
  ASSERT_EQ(text.size(), kBudgetRecordWidth);
  EXPECT_EQ(text.substr(62, 38), "00000003000000000000435000000000001305");
  // The digits of the first 138 characters add up to 88: 88 + 1111.
  EXPECT_EQ(text.substr(138), "1199");
  EXPECT_EQ(budget_check_value(text), 1199);

  r.quantity = 123456789;  // nine digits in a field of eight
  EXPECT_FALSE(format_budget_record(r, false, &text).ok());
  r.quantity = -1;
  EXPECT_FALSE(format_budget_record(r, false, &text).ok());
}

TEST(BudgetRecord, EachFieldIsScrambledOnItsOwn) {
  std::string plain;
  ASSERT_TRUE(format_budget_record(sample_row(), true, &plain).ok());
  for (const char* competence : {"201301", "202611"}) {
    const Scrambling s = budget_scrambling(competence);
    const std::string line = scramble_budget_record(s, plain);
    EXPECT_NE(line, plain) << competence;
    EXPECT_EQ(unscramble_budget_record(s, line), plain) << competence;
  }
  // The position shift starts again at every field: the establishment's
  // first digit reads like the competence's first digit.
  const std::string shifted = scramble_budget_record(Scrambling::kShift, plain);
  EXPECT_EQ(shifted[6], shifted[0]);
}

// Reads every record of a file: "R" for a good one, "X" for a bad check,
// "C" for a cut one.
std::string read_all(const std::string& path, const std::string& competence,
                     std::string* version, std::vector<std::string>* records = nullptr) {
  BudgetFileReader r(budget_scrambling(competence));
  EXPECT_TRUE(r.Open(path).ok());
  bool budget = false;
  EXPECT_TRUE(r.ReadHeader(&budget, version).ok());
  if (!budget) return "not a budget file";
  std::string seen, record;
  for (;;) {
    BudgetFileReader::Next next;
    EXPECT_TRUE(r.Read(&next, &record).ok());
    if (next == BudgetFileReader::Next::kEnd) return seen;
    seen += next == BudgetFileReader::Next::kRecord ? "R" : next == BudgetFileReader::Next::kCut ? "C" : "X";
    if (records) records->push_back(record);
  }
}

kavfix::BudgetFilesSpec small_spec(const std::string& competence) {
  kavfix::BudgetFilesSpec spec;
  spec.competence = competence;
  spec.establishments = kavfix::synthetic_establishments(2);
  spec.procedures = kavfix::synthetic_procedures(3);
  return spec;
}

TEST(BudgetFile, ReadsWhatKavfixWritesInEitherScrambling) {
  for (const char* competence : {"201301", "202611"}) {
    TempDir dir;
    kavfix::BudgetFilesSpec spec = small_spec(competence);
    ASSERT_TRUE(kavfix::write_budget_files(dir.path(), spec).ok());
    // The position shift writes a '0' ending a field of 15 as a line feed.
    const std::string text = read(dir / "ORCAMENTO.IMP");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') > 7, std::string(competence) == "201301");
    std::string version;
    std::vector<std::string> records;
    EXPECT_EQ(read_all(dir / "ORCAMENTO.IMP", competence, &version, &records), "RRRRRR");
    EXPECT_EQ(version, "03.10    ");
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(budget_field(records[4], BudgetField::kEstablishment), spec.establishments[1]);
    EXPECT_EQ(budget_field(records[4], BudgetField::kProcedure), spec.procedures[1].code);
    // Read with the other scrambling, the header is not a budget file's.
    const std::string other = std::string(competence) == "201301" ? "202611" : "201301";
    EXPECT_EQ(read_all(dir / "ORCAMENTO.IMP", other, &version), "not a budget file");
  }
}

TEST(BudgetFile, LfLineEndsAndShortLinesReadAsCrLf) {
  TempDir dir;
  kavfix::BudgetFilesSpec spec = small_spec("202611");
  ASSERT_TRUE(kavfix::write_budget_files(dir.path(), spec).ok());
  std::string crlf = read(dir / "ORCAMENTO.IMP");
  spec.crlf = false;
  ASSERT_TRUE(kavfix::write_budget_files(dir.path(), spec).ok());
  std::string lf = read(dir / "ORCAMENTO.IMP");
  ASSERT_EQ(lf.size() + 7, crlf.size());
  // The header cut to its 19 characters, and no line end after the last record.
  lf.erase(19, lf.find('\n') - 19);
  lf.pop_back();
  write(dir / "ORCAMENTO.IMP", lf);
  std::string version;
  std::vector<std::string> from_crlf, from_lf;
  write(dir / "CRLF.IMP", crlf);
  EXPECT_EQ(read_all(dir / "CRLF.IMP", "202611", &version, &from_crlf), "RRRRRR");
  EXPECT_EQ(read_all(dir / "ORCAMENTO.IMP", "202611", &version, &from_lf), "RRRRRR");
  EXPECT_EQ(from_lf, from_crlf);
}

TEST(BudgetFile, WrongCheckValueCutRecordsAndTheEnd) {
  TempDir dir;
  kavfix::BudgetFilesSpec spec = small_spec("202611");
  spec.corrupt_line = 4;  // the third record
  ASSERT_TRUE(kavfix::write_budget_files(dir.path(), spec).ok());
  std::string version;
  EXPECT_EQ(read_all(dir / "ORCAMENTO.IMP", "202611", &version), "RRXRRR");

  // The third record (header and two records before it) changed: a record
  // cut short is one, and nothing after it is read; a whole record with a
  // blank check field, an empty line or the end-of-file mark ends the file.
  spec.corrupt_line = 0;
  ASSERT_TRUE(kavfix::write_budget_files(dir.path(), spec).ok());
  const std::string whole = read(dir / "ORCAMENTO.IMP");
  const size_t third = 3 * 144;
  const struct {
    size_t from, length;  // of the third record, replaced
    std::string by;
    const char* seen;
  } cases[] = {
      {100, 42, "", "RRC"},                          // before its check field
      {141, 1, "", "RRC"},                           // within it
      {0, 0, "\x1a\r\n", "RR"},                     // the end-of-file mark before it
      {0, 0, "\r\n", "RR"},                          // an empty line before it
      {0, 0, "   \r\n", "RR"},                       // a line of blanks
      {138, 4, scramble(Scrambling::kSubstitution, "    "), "RR"},  // its check field blank
  };
  for (const auto& c : cases) {
    std::string text = whole;
    text.replace(third + c.from, c.length, c.by);
    write(dir / "ORCAMENTO.IMP", text);
    EXPECT_EQ(read_all(dir / "ORCAMENTO.IMP", "202611", &version), c.seen) << c.from << " " << c.by;
  }
  // A file cut inside its last record.
  write(dir / "ORCAMENTO.IMP", whole.substr(0, whole.size() - 10));
  EXPECT_EQ(read_all(dir / "ORCAMENTO.IMP", "202611", &version), "RRRRRC");
}

}  // namespace
}  // namespace kav
