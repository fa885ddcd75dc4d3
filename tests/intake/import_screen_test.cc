// The shared pieces of the import screens that need no console: the names
// an operator may type, the default extension, and the files a pattern
// lists.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "intake/import_screen/import_file_list.h"
#include "intake/import_screen/import_file_prompt.h"
#include "temp_dir.h"

namespace kav {
namespace {

TEST(ImportFileName, TypedPartsStayInTheFolder) {
  for (const char* good : {"DEMO", "X*", "A.B", "NOME-1"})
    EXPECT_TRUE(safe_name_part(good)) << good;
  for (const char* bad : {"../X", "A/B", "A\\B", "..", "A\tB", "\x7f"})
    EXPECT_FALSE(safe_name_part(bad)) << bad;
  EXPECT_EQ(month_extension("202611"), "NOV");
  EXPECT_EQ(month_extension("202401"), "JAN");
}

TEST(ImportFileList, PrefixesAndBeginningIgnoringCaseNewestFirst) {
  TempDir dir;
  const auto make = [&](const std::string& name, int age_seconds) {
    std::ofstream(dir / name) << name;
    std::filesystem::last_write_time(dir / name, std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::seconds(age_seconds));
  };
  make("APX1.NOV", 300);
  make("apx2.nov", 100);
  make("AAX3.NOV", 200);
  make("APY.NOV", 0);
  make("APX5.JAN", 0);
  make("XAPX6.NOV", 0);
  std::filesystem::create_directory(dir / "APX4.NOV");
  std::vector<std::string> names;
  for (const ImportFileEntry& f : matching_import_files(dir.path(), {"AP", "AA"}, "x", "nov"))
    names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"apx2.nov", "AAX3.NOV", "APX1.NOV"}));
  EXPECT_TRUE(matching_import_files(dir.path(), {"AP"}, "Z", "NOV").empty());
}

}  // namespace
}  // namespace kav
