// The budget import killed at every step of its writing, and once by the
// clock: the budget and the value table stay the old ones or are the whole
// new ones after the next start, which says which, and their indexes agree
// with them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "base/file_system.h"
#include "base/trim.h"
#include "demo_keys.h"
#include "index_check.h"
#include "kav32_run.h"
#include "store/fields.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav {
namespace {

using namespace demo_keys;

const std::string kBin = KAV_BIN_DIR;
// What the old budget and values carry and the import's files do not.
constexpr const char* kOldQuantity = "99999999";
constexpr const char* kOldTotal = "99999.99";

class BudgetKill : public testing::Test {
 protected:
  BudgetKill() : folder_(dir_ / "kav"), kav_(folder_) {
    const std::string cmd = "'" + kBin + "/kavfix' demo '" + folder_ + "' >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(kav_.run(kRegistry, {"A", "K"}), 0);
    EXPECT_EQ(kav_.run(kBudget, {"A", "K"}), 0);
    EXPECT_TRUE(kav_.shown("FIM DE IMPORTACAO"));
    Mark();
  }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  // The first visible row of each table takes a value the import never
  // writes.
  void Mark() {
    for (const auto& [table, field, value] : {std::tuple{"S_IPU.DBF", "IPU_QT_O", kOldQuantity},
                                              {"S_VPA.DBF", "VPA_TOTAL", kOldTotal}}) {
      std::unique_ptr<xbase::Table> t;
      ASSERT_TRUE(xbase::Table::Open(path(table), &t).ok()) << table;
      ASSERT_TRUE(t->GoTop().ok());
      ASSERT_TRUE(put_value(*t, field, value).ok());
      ASSERT_TRUE(t->Close().ok());
    }
  }

  // Whether a row of the table holds the old value.
  bool Old(const std::string& table, const std::string& field, const std::string& value) {
    std::unique_ptr<xbase::Table> t;
    EXPECT_TRUE(xbase::Table::Open(path(table), &t).ok()) << table;
    if (!t) return false;
    bool found = false;
    Status st = t->GoTop();
    for (; st.ok() && !t->eof(); st = t->Skip())
      found = found || trim(field_value(*t, field)) == value;
    EXPECT_TRUE(st.ok()) << table << ": " << st.message();
    return found;
  }

  // The budget and the values are both old or both new, whole, with
  // indexes that agree with them; answers whether they are the old ones.
  bool ExpectOldOrNew(const std::string& where) {
    const bool ipu_old = Old("S_IPU.DBF", "IPU_QT_O", kOldQuantity);
    const bool vpa_old = Old("S_VPA.DBF", "VPA_TOTAL", kOldTotal);
    EXPECT_EQ(ipu_old, vpa_old) << where;
    // An index file the start removed (its stamp did not match) is made
    // again at the next use; one that is there agrees with its table.
    for (const auto& [table, indexes] : {std::pair{"S_IPU.DBF", "S_IPU01.NTX S_IPU02.NTX"},
                                         std::pair{"S_VPA.DBF", "S_VPA01.NTX"}})
      EXPECT_TRUE(indexes_agree(folder_, table, indexes)) << where << ": " << table;
    EXPECT_FALSE(path_exists(path("ORCAMENTO.NOVO"))) << where;
    return ipu_old;
  }

  TempDir dir_;
  std::string folder_;
  Kav32Run kav_;
};

TEST_F(BudgetKill, KilledOrOutOfSpaceAtEveryStepOfTheWriting) {
  for (const std::string fault : {"folder:kill", "create:kill", "write:kill", "sync:kill",
                                  "rename:kill", "remove:kill", "write:nospace"}) {
    // Every step of the kind, until the import ends before the one it
    // fails at. A failure that is not a kill ends the program with its
    // message (a key).
    const size_t colon = fault.find(':');
    for (int n = 1;; ++n) {
      const std::string where =
          fault.substr(0, colon) + ":" + std::to_string(n) + fault.substr(colon);
      kav_.set_env("KAV_FAULTS", where);
      const int status = kav_.run(kBudget + " ", {"A", "K"});
      const bool finished = kav_.shown("FIM DE IMPORTACAO");
      kav_.set_env("KAV_FAULTS", "");
      EXPECT_EQ(kav_.run(kRestart, {"A", "K"}), 0) << where;
      const bool old = ExpectOldOrNew(where);
      if (finished) {
        EXPECT_FALSE(old) << where;
        break;
      }
      // A failure the import told leaves the old budget.
      if (status == 0) {
        EXPECT_TRUE(old) << where;
      }
      if (HasFailure()) return;
      if (!old) Mark();
    }
    Mark();
  }
}

TEST_F(BudgetKill, KilledByTheClockWhileTheNewTablesAreWritten) {
  kav_.start(kBudget, {"A", "K"});
  bool caught = false;
  while (!caught && kav_.running()) {
    caught = path_exists(path("ORCAMENTO.NOVO/S_IPU.DBF"));
    if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kav_.kill();
  kav_.wait();
  ASSERT_TRUE(caught) << "the import ended before it could be killed";
  EXPECT_EQ(kav_.run(kRestart, {"A", "K"}), 0);
  // Killed before the new files were all written: the start says the old
  // budget was kept (after that, the new one is complete).
  if (ExpectOldOrNew("killed")) {
    EXPECT_TRUE(kav_.shown("ORCAMENTO INTERROMPIDO: ORCAMENTO ANTERIOR MANTIDO"));
  }
}

}  // namespace
}  // namespace kav
