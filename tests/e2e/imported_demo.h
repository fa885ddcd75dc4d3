// The demo installation with its registry and budget imported, made once
// for a suite and copied afresh for each of its tests, ready for the
// production imports; and what those tests share: file bytes, the control
// record, and the tables with their indexes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "demo_keys.h"
#include "index_check.h"
#include "kav32_run.h"
#include "store/fields.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav {

const std::string kBin = KAV_BIN_DIR;
// Back from the production menu and out.
const std::string kLeave = "<ESC><LEFT><LEFT><LEFT><ENTER>";

inline std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A table file and its index files, separated by blanks.
struct TableFiles {
  const char* table;
  const char* indexes;
};

class ImportedDemoTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    base_ = new TempDir;
    const std::string folder = *base_ / "kav";
    const std::string cmd = "'" + kBin + "/kavfix' demo '" + folder + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Kav32Run kav(folder);
    ASSERT_EQ(kav.run(demo_keys::kRegistry, {"A", "K"}), 0);
    ASSERT_EQ(kav.run(demo_keys::kBudget, {"A", "K"}), 0);
    ASSERT_TRUE(kav.shown("FIM DE IMPORTACAO"));
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }

  ImportedDemoTest() : folder_(dir_ / "kav"), kav_(folder_) {
    const std::string cmd = "cp -a '" + *base_ / "kav" + "' '" + folder_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  void SetControl(std::string_view field, std::string_view value) {
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(path("S_CTR.DBF"), &t).ok());
    ASSERT_TRUE(put_value(*t, field, value).ok());
    ASSERT_TRUE(t->Close().ok());
  }
  // The tables and their indexes, byte for byte.
  std::string Bytes(const std::vector<TableFiles>& tables) const {
    std::string all;
    for (const TableFiles& t : tables) {
      all += std::string(t.table) + ":" + read_all(path(t.table)) + "\n";
      std::istringstream names{std::string(t.indexes)};
      for (std::string name; names >> name;) all += name + ":" + read_all(path(name)) + "\n";
    }
    return all;
  }
  void ExpectIndexesAgree(const std::vector<TableFiles>& tables, const std::string& where) {
    for (const TableFiles& t : tables)
      EXPECT_TRUE(indexes_agree(folder_, t.table, t.indexes)) << where << ": " << t.table;
  }

  static inline TempDir* base_ = nullptr;
  TempDir dir_;
  std::string folder_;
  Kav32Run kav_;
};

}  // namespace kav
