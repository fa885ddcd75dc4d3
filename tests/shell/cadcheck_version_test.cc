#include "shell/common/cadcheck_version.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"
#include "toolkit_test_env.h"

namespace kav {
namespace {

using CadcheckVersionTest = ToolkitTest;

// A folder holding a stand-in cadcheck.so built for the tests.
std::string fake(const std::string& version) {
  return std::string(KAV_FAKE_CADCHECK_DIR) + "/" + version;
}

TEST_F(CadcheckVersionTest, OlderVersionsAreRefusedNamingTheVersion) {
  struct Case {
    std::string folder;
    std::string version;
    bool accepted;
  } cases[] = {
      {fake("01.03"), "01.03", false}, {fake("01.04"), "01.04", true},
      {fake("01.10"), "01.10", true},  {KAV_BIN_DIR, "01.04", true},  // the library itself
      {fake("none"), "", false},                                      // no version function
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    start(c.accepted ? "" : "x ");  // only the space bar dismisses the message
    EXPECT_EQ(RET_VER_DLL(c.folder), c.version);
    EXPECT_EQ(VRF_VER_DLL(c.folder), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(waits(), 0u);
      continue;
    }
    ASSERT_EQ(waits(), 2u);
    EXPECT_NE(
        row_at_wait(0, 23).find("Versao cadcheck.so : " + c.version + " invalida! atualize o KAV!"),
        std::string::npos)
        << row_at_wait(0, 23);
  }
}

TEST_F(CadcheckVersionTest, MissingLibraryIsRefused) {
  TempDir empty;
  start(" ");
  EXPECT_EQ(RET_VER_DLL(empty.path()), "");
  EXPECT_FALSE(VRF_VER_DLL(empty.path()));
  EXPECT_NE(row_at_wait(0, 23).find("Versao cadcheck.so :  invalida!"), std::string::npos)
      << row_at_wait(0, 23);
}

TEST_F(CadcheckVersionTest, UnattendedRunLogsTheRefusal) {
  shell().LCREDAUTO = true;
  EXPECT_FALSE(VRF_VER_DLL(fake("01.03")));
  ASSERT_EQ(shell().AMENSAGENS.size(), 1u);
  EXPECT_EQ(shell().AMENSAGENS[0], "09:05 Versao cadcheck.so : 01.03 invalida! atualize o KAV!");
}

}  // namespace
}  // namespace kav
