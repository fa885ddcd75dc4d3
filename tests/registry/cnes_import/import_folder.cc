#include "import_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "store/fields.h"
#include "xbase/table.h"

namespace kav {

namespace fs = std::filesystem;

namespace {

const std::string kBin = KAV_BIN_DIR;

}  // namespace

ImportFolder::ImportFolder() : folder_(dir_ / "kav"), competence_("202611"), kav_(folder_) {
  EXPECT_EQ(std::system(("'" + kBin + "/kavfix' demo '" + folder_ + "' >/dev/null").c_str()), 0);
}

void ImportFolder::kavfix(const std::string& args) const {
  const std::string cmd = "'" + kBin + "/kavfix' " + args + " >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

void ImportFolder::use_competence(const std::string& competence, const std::string& kit_options,
                                  const std::string& archive_options) {
  competence_ = competence;
  set("S_CTR.DBF", "CTR_MVM", competence);
  std::error_code ec;
  fs::remove_all(kit_folder(), ec);
  kavfix("registry-kit '" + kit_folder() + "' --competencia " + competence + " " + kit_options);
  kavfix("terceiros '" + kit_folder() + "' --competencia " + competence + " " + archive_options);
}

void ImportFolder::set(const std::string& table, const std::string& field,
                       const std::string& value) const {
  std::unique_ptr<xbase::Table> t;
  ASSERT_TRUE(xbase::Table::Open(path(table), &t).ok()) << table;
  ASSERT_TRUE(t->GoTo(t->record_count()).ok());
  ASSERT_TRUE(put_value(*t, field, value).ok()) << field;
  ASSERT_TRUE(t->Close().ok());
}

std::vector<std::string> ImportFolder::records(const std::string& table_path) {
  std::vector<std::string> out;
  std::unique_ptr<xbase::Table> t;
  EXPECT_TRUE(xbase::Table::Open(table_path, &t).ok()) << table_path;
  for (uint32_t r = 1; t && r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    std::string line = t->deleted() ? "*" : "";
    for (size_t f = 0; f < t->fields().size(); ++f) {
      line += (f ? "|" : "") + rtrim(t->raw(int(f)));
    }
    out.push_back(line);
  }
  return out;
}

std::map<std::string, std::string> ImportFolder::snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    read_file(e.path().string(), &files[e.path().filename().string()]);
  }
  return files;
}

std::vector<std::string> ImportFolder::files_beginning(const std::string& folder,
                                                       const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kav
