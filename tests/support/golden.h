// A report against its golden copy (Latin-1 bytes) in a folder of the
// tests; a difference leaves the report beside the test's temporary files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kav {

// `folder` is relative to the source tree ("tests/intake/golden").
inline void expect_golden(const std::string& seen, const std::string& folder,
                          const std::string& name) {
  std::ifstream in(std::string(KAV_SOURCE_DIR) + "/" + folder + "/" + name, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (seen != expected.str())
    std::ofstream(::testing::TempDir() + "/" + name + ".actual", std::ios::binary) << seen;
  EXPECT_EQ(seen, expected.str()) << name;
}

}  // namespace kav
