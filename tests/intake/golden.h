// A report against its golden copy in tests/intake/golden/ (Latin-1
// bytes); a difference leaves the report beside the test's temporary
// files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kav {

inline void expect_golden(const std::string& seen, const std::string& name) {
  std::ifstream in(std::string(KAV_SOURCE_DIR) + "/tests/intake/golden/" + name, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (seen != expected.str())
    std::ofstream(::testing::TempDir() + "/" + name + ".actual", std::ios::binary) << seen;
  EXPECT_EQ(seen, expected.str()) << name;
}

}  // namespace kav
