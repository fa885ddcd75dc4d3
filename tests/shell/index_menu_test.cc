#include "shell/common/index_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../store/store_fixture.h"
#include "shell/toolkit/shell_state.h"
#include "store/array_file.h"
#include "store/creators.h"
#include "store/store_global.h"
#include "toolkit_test_env.h"

namespace kav {
namespace {

// A folder holding a few of the catalog's tables, the store installed as
// the program's and the toolkit on a script console.
class IndexMenuTest : public kav::testing::StoreFixture {
 protected:
  IndexMenuTest() : clock_(DateTime{*Date::from_ymd(2024, 3, 7), 9, 5, 0}), scoped_clock_(&clock_) {
    install_store(store_.get());
    for (const char* alias : {"UPS", "PRD", "APA", "ADESAO", "PADET"}) {
      EXPECT_TRUE(create_table(*store_, std::string(find_catalog_entry(alias)->file), false))
          << alias;
    }
    // Two rows each in PRD and APA, the first deleted.
    for (const char* alias : {"PRD", "APA"}) {
      EXPECT_TRUE(store_->USAR(alias));
      xbase::Table* t = store_->table(alias);
      for (int i = 0; i < 2; ++i) EXPECT_TRUE(t->Append().ok());
      EXPECT_TRUE(t->GoTo(1).ok());
      EXPECT_TRUE(t->Delete().ok());
    }
    EXPECT_TRUE(store_->workspace().CloseAll().ok());
  }
  ~IndexMenuTest() override { shell() = ShellState(); }

  void run(const std::string& keys) {
    start_toolkit(keys, &colours_, &console_);
    ui_.clear();
    MINDEXA();
  }
  uint32_t physical_rows(const std::string& file_name) {
    std::unique_ptr<xbase::Table> t;
    EXPECT_TRUE(xbase::Table::Open(file(file_name), &t).ok());
    return t ? t->record_count() : 0;
  }
  bool was_told(const std::string& text) const {
    for (const std::string& w : ui_.of("wait"))
      if (w == text) return true;
    return false;
  }

  std::unique_ptr<ScriptConsole> console_;
  MemoryColourTable colours_;
  FixedClock clock_;
  ScopedClock scoped_clock_;
};

TEST_F(IndexMenuTest, AllGroupsPackRebuildAndWriteTheStamps) {
  std::filesystem::remove(file("PADET01.NTX"));
  std::filesystem::remove(file("S_CARTEM.DBI"));
  // The last entry, the closing box, Esc.
  run("<END><ENTER> <ESC>");
  EXPECT_EQ(physical_rows("S_PRD.DBF"), 1u);
  EXPECT_EQ(physical_rows("S_APA.DBF"), 2u);  // never packed here
  // A missing table is told and the rebuild goes on to the last group.
  EXPECT_TRUE(was_told("Nao encontrei S_FORNEC"));
  EXPECT_TRUE(was_told("Nao encontrei S_DEPARA"));
  EXPECT_TRUE(file_exists("PADET01.NTX"));
  ArrayList stamps;
  ASSERT_TRUE(RESTARRAY(file("S_CARTEM.DBI"), &stamps).ok());
  EXPECT_FALSE(stamps.empty());
  EXPECT_EQ(store_->workspace().selected(), nullptr);

  // Waits: the menu, the menu on its last entry, the closing box.
  ASSERT_GE(console_->screens().size(), 3u);
  const Screen& box = console_->screens()[2];
  EXPECT_NE(box.latin1_text(8, 0, 80).find("TERMINO DA INDEXACAO"), std::string::npos);
  EXPECT_NE(box.latin1_text(10, 0, 80).find("INICIO 07/03/2024 09:05:00"), std::string::npos);
  EXPECT_NE(box.latin1_text(12, 0, 80).find("FIM    07/03/2024 09:05:00"), std::string::npos);
}

TEST_F(IndexMenuTest, OneGroupRebuildsOnlyItsTables) {
  // PRODUÇÃO is the third entry: PRD is packed, the tables of the other
  // groups are not reached (an index of theirs stays missing).
  std::filesystem::remove(file("ADESAO01.NTX"));
  run("<DOWN><DOWN><ENTER><ESC>");
  EXPECT_EQ(physical_rows("S_PRD.DBF"), 1u);
  EXPECT_EQ(physical_rows("S_APA.DBF"), 2u);
  EXPECT_FALSE(file_exists("ADESAO01.NTX"));
  EXPECT_FALSE(was_told("Nao encontrei S_FORNEC"));
  EXPECT_TRUE(was_told("Nao encontrei S_CNSQTD"));
}

}  // namespace
}  // namespace kav
