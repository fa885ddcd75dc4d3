#include "store/record_checksum.h"

#include <gtest/gtest.h>

#include <string>

#include "base/char_sums.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store_fixture.h"

namespace kav {
namespace {

class RecordChecksumTest : public testing::StoreFixture {
 protected:
  // A new row of the catalog table `alias` with `values`.
  xbase::Table* row(const std::string& alias,
                    const std::vector<std::pair<std::string, std::string>>& values) {
    EXPECT_TRUE(create_table(*store_, std::string(find_catalog_entry(alias)->file), false));
    EXPECT_TRUE(store_->USAR(alias));
    xbase::Table* t = store_->table(alias);
    EXPECT_TRUE(t->Append().ok());
    for (const auto& [field, value] : values) EXPECT_TRUE(put_value(*t, field, value).ok()) << field;
    return t;
  }
  static int64_t sum_of(const xbase::Table& t, const std::vector<std::string>& fields) {
    int64_t n = 0;
    for (const std::string& f : fields) n += TRAZ_SOMA_ASCII(field_value(t, f));
    return n;
  }
};

TEST(ChecksumDigitsTest, RangeAndTheEmptySum) {
  const struct {
    int64_t n;
    const char* digits;
  } cases[] = {{0, "1111"}, {-5, "1111"}, {1, "1112"}, {1110, "2221"}, {1111, "1111"},
               {2223, "1112"}};
  for (const auto& c : cases) EXPECT_EQ(checksum_digits(c.n), c.digits) << c.n;
}

TEST_F(RecordChecksumTest, RegistryRowSumsItsFieldsAtFullWidthAndTheSalt) {
  xbase::Table* t = row("EMU", {{"EMU_UID", "1234567"}, {"EMU_CMP", "202401"},
                                {"EMU_EMA", "225125"}, {"EMU_LOCNAC", "1"},
                                {"EMU_QT_PR", "3"}, {"EMU_QT_HR", "40"}});
  RecordChecksum c;
  ASSERT_TRUE(RecordChecksum::Bind(*t, *checksum_fields_of("EMU"), &c).ok());
  const int64_t n =
      sum_of(*t, {"EMU_UID", "EMU_CMP", "EMU_EMA", "EMU_LOCNAC"}) + TRAZ_SOMA_ASCII("07") + 3 + 40;
  EXPECT_EQ(c.compute(*t, "07"), "07" + checksum_digits(n));

  ASSERT_TRUE(c.stamp(*t, "07").ok());
  EXPECT_TRUE(c.matches(*t));
  // Written again with another salt, the row still checks with its own.
  ASSERT_TRUE(c.stamp(*t, "93").ok());
  EXPECT_TRUE(c.matches(*t));
  EXPECT_EQ(field_value(*t, "EMU_CHKSM").substr(0, 2), "93");
  // A field changed outside the program does not.
  ASSERT_TRUE(put_value(*t, "EMU_QT_HR", "41").ok());
  EXPECT_FALSE(c.matches(*t));
}

TEST_F(RecordChecksumTest, BudgetRowAddsQuantityAndValueInCents) {
  xbase::Table* t = row("IPU", {{"IPU_UID", "1234567"}, {"IPU_NAPU", "0"},
                                {"IPU_PA", "030101007"}, {"IPU_CMP", "202401"},
                                {"IPU_TPFIN", "1"}, {"IPU_ZEMBRA", "S"},
                                {"IPU_QT_O", "10"}, {"IPU_VL_O", "4.35"}});
  RecordChecksum c;
  ASSERT_TRUE(RecordChecksum::Bind(*t, budget_checksum(), &c).ok());
  const int64_t texts = sum_of(*t, {"IPU_UID", "IPU_NAPU", "IPU_PA", "IPU_CMP", "IPU_TPFIN",
                                    "IPU_ZEMBRA"}) +
                        TRAZ_SOMA_ASCII("42");
  EXPECT_EQ(c.compute(*t, "42"), "42" + checksum_digits(texts + 10 + 435));
}

TEST_F(RecordChecksumTest, TableWithoutAListedFieldIsRefused) {
  MakeTable("S_X.DBF", "UPS_ID C 7, UPS_CHKSM C 6");
  std::unique_ptr<xbase::Table> t;
  ASSERT_TRUE(xbase::Table::Open(file("S_X.DBF"), &t).ok());
  RecordChecksum c;
  const Status st = RecordChecksum::Bind(*t, *checksum_fields_of("UPS"), &c);
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.message().find("UPS_TP"), std::string::npos) << st.message();
  EXPECT_EQ(checksum_fields_of("PRD"), nullptr);
}

}  // namespace
}  // namespace kav
