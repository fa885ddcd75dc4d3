// The order of the layers and subsystems: which folder of src/ may include
// which. Every `#include "..."` of a source file is checked against it, so a
// helper that two subsystems need moves down instead of being reached
// sideways.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kav {
namespace {

namespace fs = std::filesystem;

// A unit is a folder of src/ (or a concern folder named here); each may
// include itself and the units listed for it.
const std::map<std::string, std::set<std::string>>& allowed() {
  static const std::set<std::string> layers = {"base", "xbase", "platform", "store", "shell"};
  const auto with = [](std::set<std::string> more) {
    more.insert(layers.begin(), layers.end());
    return more;
  };
  static const std::map<std::string, std::set<std::string>> units = {
      {"base", {}},
      {"xbase", {"base"}},
      {"platform", {"base"}},
      {"store", {"xbase", "base"}},
      {"shell", {"store", "platform", "xbase", "base"}},
      {"intake/validators", layers},
      {"intake/occurrences", with({"intake/validators"})},
      {"registry", with({"intake/validators"})},
      {"budget", with({"intake/validators"})},
      {"paydiff", with({"intake/validators"})},
      {"admin", with({"intake/validators"})},
      {"consistency", with({"intake/validators", "intake/occurrences", "registry", "budget"})},
      {"intake",
       with({"intake/validators", "intake/occurrences", "consistency", "registry", "budget"})},
      {"closing", with({"intake/validators", "intake/occurrences", "intake", "consistency",
                        "registry", "budget", "paydiff", "admin"})},
      {"app", with({"intake/validators", "intake/occurrences", "intake", "consistency", "registry",
                    "budget", "paydiff", "admin", "closing"})},
      {"cadcheck", {}},
  };
  return units;
}

// The unit of a path relative to src/: the longest unit that holds it.
std::string unit_of(const std::string& path) {
  std::string best;
  for (const auto& [unit, uses] : allowed()) {
    if (path.rfind(unit + "/", 0) == 0 && unit.size() > best.size()) best = unit;
  }
  return best;
}

TEST(IncludeOrder, NoIncludeRunsAgainstTheOrder) {
  const fs::path src = fs::path(KAV_SOURCE_DIR) / "src";
  const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<std::string> wrong;
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cc")) continue;
    ++files;
    const std::string path = fs::relative(e.path(), src).string();
    const std::string from = unit_of(path);
    if (from.empty()) {
      wrong.push_back(path + ": a folder of src/ the order does not name");
      continue;
    }
    std::ifstream in(e.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      if (target.find('/') == std::string::npos) continue;  // a file beside it
      const std::string to = unit_of(target);
      if (to == from || allowed().at(from).count(to) != 0) continue;
      wrong.push_back(path + " includes " + target);
    }
  }
  EXPECT_GT(files, 100u);
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string all;
    for (const std::string& w : wrong) all += "\n  " + w;
    return all;
  }();
}

// The check itself: an include against the order is found, one along it is not.
TEST(IncludeOrder, UnitsAndTheirUses) {
  EXPECT_EQ(unit_of("intake/validators/check_digits.cc"), "intake/validators");
  EXPECT_EQ(unit_of("intake/bpa_import/s0302_bpa_import.cc"), "intake");
  EXPECT_EQ(unit_of("registry/reference/s0107_reference_tables.cc"), "registry");
  EXPECT_EQ(allowed().at("registry").count("budget"), 0u);
  EXPECT_EQ(allowed().at("intake/validators").count("intake/occurrences"), 0u);
  EXPECT_EQ(allowed().at("store").count("shell"), 0u);
  EXPECT_EQ(allowed().at("closing").count("app"), 0u);
}

}  // namespace
}  // namespace kav
