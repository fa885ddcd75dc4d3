// The professionals of the own staff's links as LFCES018 names them: a
// link whose professional LFCES018 lacks still counts in the staff but
// gives no professional row, and a professional listed twice is named by
// the first of the two.
#include <gtest/gtest.h>

#include "derivation_folder.h"

namespace kav {
namespace {

// The first establishment of the kavfix kit and the occupation of its
// second link (the kit's 7th), whose professional is "PROFISSIONAL 7".
constexpr const char* kFirst = "2000008";

TEST_F(DerivationFolder, LinksAreNamedByTheFirstRecordOfTheirProfessionalOrGiveNoRow) {
  use_competence("202611",
                 "--campo lfces021:7:PROF_ID=F999999999999999 "
                 // The first professional again at the end, under another name.
                 "--copia lfces018:1 --campo lfces018:9:NOME_PROF=OUTRO");
  import();
  EXPECT_EQ(rows("S_EMU.DBF", {"EMU_UID", "EMU_EMA", "EMU_QT_PR", "EMU_QT_HR"}, kFirst),
            (std::vector<std::string>{"2000008|225125|1|10", "2000008|225142|1|16",
                                      "2000008|251510|1|22", "2000008|322205|1|28"}));
  EXPECT_EQ(rows("S_UPSPRF.DBF", {"PRF_CNES", "PRF_CBO", "PRF_NOME"}, kFirst),
            (std::vector<std::string>{"2000008|225125|PROFISSIONAL 1",
                                      "2000008|251510|PROFISSIONAL 5",
                                      "2000008|322205|PROFISSIONAL 3"}));
}

}  // namespace
}  // namespace kav
