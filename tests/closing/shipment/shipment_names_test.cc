#include "closing/shipment/shipment_names.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(ShipmentNamesTest, NamesFolderAndPassword) {
  struct Case {
    ShipmentId id;
    std::string base;
  } cases[] = {
      {{'M', "355030", 'N', "202603"}, "AM35503001N202603"},
      {{'E', "350000", '7', "202603"}, "AE350000017202603"},
      {{'M', "530010", 'R', "200801"}, "AM53001001R200801"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shipment_base_name(c.id), c.base);
    EXPECT_EQ(shipment_database_name(c.id), c.base + ".GDB");
    EXPECT_EQ(shipment_archive_name(c.id), c.base + ".VBQ");
    EXPECT_EQ(shipment_folder(c.id.movement), "VBQ/" + c.id.movement);
  }
  // (manager + movement) x 37 + 7, the movement argument unused.
  EXPECT_EQ(RET_SENHA_VBQ("AM35503001N202603", ""), std::to_string((355030 + 202603) * 37 + 7));
  EXPECT_EQ(RET_SENHA_VBQ("AM35503001N202603", "199901"), RET_SENHA_VBQ("AM35503001N202603", ""));
  EXPECT_EQ(RET_SENHA_VBQ("AE99999901N999999", "").size(), 8u);
  // Names with other characters read as VAL reads them; short ones as far
  // as they go.
  EXPECT_EQ(RET_SENHA_VBQ("AM12X45601N20Y603", ""), std::to_string((12 + 20) * 37 + 7));
  EXPECT_EQ(RET_SENHA_VBQ("AM", ""), "7");
  EXPECT_EQ(RET_SENHA_VBQ("", ""), "7");
}

}  // namespace
}  // namespace kav
