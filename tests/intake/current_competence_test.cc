#include <gtest/gtest.h>

#include "../shell/menu_test_env.h"
#include "intake/validators/competence_dates.h"

namespace kav {
namespace {

using CurrentCompetenceTest = MenuTest;

TEST_F(CurrentCompetenceTest, ReadOnceFromTheControlRecordUntilRefreshed) {
  make_control({{"CTR_MVM", "202411"}});
  refresh_current_competence();
  EXPECT_EQ(current_competence(), "202411");
  EXPECT_EQ(DECMVMCTR(-11), "202312");
  set("CTR", {{"CTR_MVM", "202412"}});
  EXPECT_EQ(current_competence(), "202411");  // cached
  refresh_current_competence();
  EXPECT_EQ(current_competence(), "202412");
  EXPECT_EQ(DECMVMCTR(1), "202501");
}

}  // namespace
}  // namespace kav
