// The desktop entry of the program: written once, with the program, the
// folder and the icon; an existing one is left alone.
#include "platform/desktop_shortcut.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/fault_file_system.h"
#include "base/replacing_file.h"
#include "temp_dir.h"

namespace kav {
namespace {

TEST(DesktopShortcut, WritesAnEntryOnceAndLeavesAnExistingOne) {
  TempDir desktop;
  ASSERT_TRUE(create_desktop_shortcut(desktop.path(), "/opt/kav $1/kav32", "/srv/kav").ok());
  std::string entry;
  ASSERT_TRUE(read_file(desktop / kShortcutFile, &entry).ok());
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=\"/opt/kav \\\\$1/kav32\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Path=/srv/kav\nIcon=/srv/kav/KAV.ico\nTerminal=true\n"), std::string::npos);
  struct stat st;
  ASSERT_EQ(::stat((desktop / kShortcutFile).c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);

  ASSERT_TRUE(replace_file_contents(desktop / kShortcutFile, "mine").ok());
  ASSERT_TRUE(create_desktop_shortcut(desktop.path(), "/other/kav32", "/other").ok());
  ASSERT_TRUE(read_file(desktop / kShortcutFile, &entry).ok());
  EXPECT_EQ(entry, "mine");
}

// Every value escaped as the entry format requires; a path that would break
// the entry's lines is refused.
TEST(DesktopShortcut, ValuesAreEscapedAndLineBreaksRefused) {
  TempDir desktop;
  ASSERT_TRUE(
      create_desktop_shortcut(desktop.path(), "/opt/a\\b/50%/kav32", "/srv/c\\d").ok());
  std::string entry;
  ASSERT_TRUE(read_file(desktop / kShortcutFile, &entry).ok());
  // A backslash is escaped inside the quotes, then again as in any string.
  EXPECT_NE(entry.find("Exec=\"/opt/a\\\\\\\\b/50%%/kav32\"\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Path=/srv/c\\\\d\nIcon=/srv/c\\\\d/KAV.ico\n"), std::string::npos)
      << entry;

  TempDir other;
  EXPECT_FALSE(create_desktop_shortcut(other.path(), "/k/kav32", "/k\nExec=/bin/evil").ok());
  EXPECT_FALSE(create_desktop_shortcut(other.path(), "/k/kav32\r", "/k").ok());
  EXPECT_TRUE(other.names().empty());
}

// A failure anywhere leaves no entry, whole or in part, on the desktop.
TEST(DesktopShortcut, AFailedWriteLeavesNothing) {
  using Op = FaultFileSystem::Op;
  TempDir desktop;
  FaultFileSystem faults;
  ScopedFileSystem scoped(&faults);
  for (Op op : {Op::kCreate, Op::kWrite, Op::kSync, Op::kRename}) {
    faults.FailAt(op, 1);
    EXPECT_FALSE(create_desktop_shortcut(desktop.path(), "/k/kav32", "/k").ok()) << int(op);
    EXPECT_TRUE(faults.fired()) << int(op);
    EXPECT_TRUE(desktop.names().empty()) << int(op);
  }
}

TEST(DesktopShortcut, MissingDesktopIsAnError) {
  TempDir dir;
  EXPECT_FALSE(create_desktop_shortcut(dir / "none", "/k/kav32", "/k").ok());
  EXPECT_FALSE(create_desktop_shortcut("", "/k/kav32", "/k").ok());
}

TEST(DesktopShortcut, FolderFromUserDirs) {
  TempDir home;
  ASSERT_EQ(::mkdir((home / ".config").c_str(), 0755), 0);
  ASSERT_TRUE(replace_file_contents(home / ".config/user-dirs.dirs",
                                    "# comment\nXDG_DESKTOP_DIR=\"$HOME/Área\"\n").ok());
  ::unsetenv("XDG_DESKTOP_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", home.path().c_str(), 1);
  EXPECT_EQ(desktop_folder(), home / "Área");
  // A file far larger than the few lines it holds is not read.
  ASSERT_TRUE(replace_file_contents(home / ".config/user-dirs.dirs",
                                    "XDG_DESKTOP_DIR=\"$HOME/Área\"\n" + std::string(70000, '#'))
                  .ok());
  EXPECT_EQ(desktop_folder(), home / "Desktop");
  ::setenv("XDG_DESKTOP_DIR", "/d", 1);
  EXPECT_EQ(desktop_folder(), "/d");
}

}  // namespace
}  // namespace kav
