// The stored rows an APAC import deletes: in a replacement, only the APACs
// of the open movement with the file's competence, the typed batch and the
// typed generation date, with their lines of the movement; for each APAC
// of the file, the stored one of its number and competence with all its
// lines.
#include "intake/apac_batches/replaced_apacs.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"

namespace kav {
namespace {

class ReplacedApacs : public LookupTest {
 protected:
  void SetUp() override {
    const Row apac = {{"APA_NUM", "3526100000011"}, {"APA_CMP", "202611"},
                      {"APA_MVM", "202611"},        {"APA_UID", "2000008"},
                      {"APA_RMS", "0042"},          {"APA_DTGER", "20261201"}};
    Table("APA", {apac,                                                                      // 1
                  Changed(apac, {{"APA_NUM", "3526100000022"}}),                             // 2
                  Changed(apac, {{"APA_NUM", "3526100000033"}, {"APA_RMS", "0043"}}),        // 3
                  Changed(apac, {{"APA_NUM", "3526100000044"}, {"APA_DTGER", "20261202"}}),  // 4
                  Changed(apac, {{"APA_NUM", "3526100000055"}, {"APA_CMP", "202610"}}),      // 5
                  Changed(apac, {{"APA_NUM", "3526100000066"}, {"APA_MVM", "202610"}})});    // 6
    const Row line = {{"PAP_NUM", "3526100000011"},
                      {"PAP_CMP", "202611"},
                      {"PAP_MVM", "202611"},
                      {"PAP_SEQ", "01"}};
    Table("PAP", {line,                                                                    // 1
                  Changed(line, {{"PAP_SEQ", "02"}}),                                      // 2
                  Changed(line, {{"PAP_NUM", "3526100000022"}}),                           // 3
                  Changed(line, {{"PAP_NUM", "3526100000033"}}),                           // 4
                  Changed(line, {{"PAP_SEQ", "03"}, {"PAP_MVM", "202610"}}),               // 5
                  Changed(line, {{"PAP_NUM", "3526100000022"}, {"PAP_CMP", "202610"}})});  // 6
  }
};

TEST_F(ReplacedApacs, APAGAREMESFindsTheBatchAndItsLinesOnly) {
  ReplacedBatch found;
  ASSERT_TRUE(APAGAREMES("202611", "202611", 42, "20261201", &found).ok());
  EXPECT_EQ(found.apacs, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(found.lines, (std::vector<uint32_t>{1, 2, 3}));

  ASSERT_TRUE(APAGAREMES("202611", "202611", 41, "20261201", &found).ok());
  EXPECT_TRUE(found.apacs.empty());
  EXPECT_TRUE(found.lines.empty());
  EXPECT_FALSE(APAGAREMES("202611", "202611", 10000, "20261201", &found).ok());
}

TEST_F(ReplacedApacs, TheFilesApacsReplaceTheStoredOnesOfTheirNumber) {
  ReplacedBatch found;
  ASSERT_TRUE(
      stored_apacs_replaced({"3526100000011", "3526100000055", "3526100000099"}, "202611", &found)
          .ok());
  EXPECT_EQ(found.apacs, (std::vector<uint32_t>{1}));
  EXPECT_EQ(found.lines, (std::vector<uint32_t>{1, 2, 5}));
}

}  // namespace
}  // namespace kav
