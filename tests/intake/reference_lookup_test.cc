#include "store/reference_lookup.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "store/store_global.h"

namespace kav {
namespace {

TEST_F(LookupTest, DomainItemsMatchWholeItemsOnly) {
  Cdn({{"61", "0001"}, {"61", "001"}, {"54", "01"}});
  struct Case {
    const char* group;
    const char* item;
    bool found;
  } cases[] = {
      {"61", "001", true},          {"61", "0001", true},
      {"61", "000", false},         {"61", "00", false},
      {"61", "", false},            {"54", "01", true},
      {"54", "0", false},           {"61", "001           ", true},
      {"61", "001         X", false}, {"5", "401", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDN_has(c.group, c.item), c.found) << c.group << "/" << c.item;
}

TEST_F(LookupTest, ClosedTableIsOpenedKeepingTheSelectedOne) {
  Cdn({{"53", "01"}});
  Table("UPS");
  Close("CDN");
  ASSERT_TRUE(store_->USAR("UPS"));
  EXPECT_TRUE(CDN_has("53", "01"));
  EXPECT_NE(store_->table("CDN"), nullptr);
  EXPECT_EQ(store_->workspace().selected()->alias, "UPS");
}

TEST_F(LookupTest, MissingTableIsReportedAndFindsNothing) {
  EXPECT_FALSE(CDN_has("53", "01"));
  EXPECT_EQ(ui_.of("wait"), std::vector<std::string>{"Nao encontrei S_CDN"});
}

TEST_F(LookupTest, SearchKeysArePaddedOrCut) {
  SearchKey key;
  key.add("20240", 6).add("0301010072", 9).add("041");
  EXPECT_EQ(key.view(), "20240 030101007041");
  EXPECT_EQ(text_part("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(text_part("ABCDEF", 5, 9), "EF");
  EXPECT_EQ(text_part("ABC", 4, 1), "");
}

}  // namespace
}  // namespace kav
