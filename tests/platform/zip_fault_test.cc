// Archives packed and unpacked while the file system fails at every step the
// writer takes: the old archive or the old target file stays byte for byte,
// no temporary file is left and the failure is told.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "every_fault.h"
#include "platform/zip_archive.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

using Names = std::vector<std::string>;

// Bytes that deflate hardly shrinks, so that an archive takes several writes.
std::string noise(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

TEST(ZipFaults, ARepackThatFailsLeavesTheOldArchive) {
  TempDir dir;
  write(dir / "BIG.DAT", noise(1500000, 1));
  write(dir / "S_UPS.DBF", "old table");
  ASSERT_TRUE(zip_pack(dir / "A.ZIP", {dir / "S_UPS.DBF"}, 6, "QORVEL", nullptr).ok());
  const std::string old = read(dir / "A.ZIP");
  write(dir / "S_UPS.DBF", std::string(300000, 'T'));

  under_every_fault(
      [&] {
        return zip_pack(dir / "A.ZIP", {dir / "BIG.DAT", dir / "S_UPS.DBF"}, 6, "QORVEL", nullptr);
      },
      [&](const std::string& where, bool fired, const Status& st) {
        EXPECT_EQ(dir.names(), (Names{"A.ZIP", "BIG.DAT", "S_UPS.DBF"})) << where;
        if (fired) {
          EXPECT_FALSE(st.ok()) << where;
          EXPECT_TRUE(read(dir / "A.ZIP") == old) << where;
          return;
        }
        // The fault came after the last step: the new archive is whole.
        ASSERT_TRUE(st.ok()) << where << ": " << st.message();
        std::vector<std::string> members;
        ASSERT_TRUE(zip_list(dir / "A.ZIP", &members).ok()) << where;
        EXPECT_EQ(members, (Names{"BIG.DAT", "S_UPS.DBF"})) << where;
        ASSERT_TRUE(zip_extract(dir / "A.ZIP", "BIG.DAT", "QORVEL", dir.path(), "BIG.DAT").ok());
        EXPECT_TRUE(read(dir / "BIG.DAT") == noise(1500000, 1)) << where;
        write(dir / "A.ZIP", old);
      },
      3);
}

TEST(ZipFaults, AnExtractionThatFailsLeavesTheOldTarget) {
  TempDir dir;
  const std::string content = noise(2500000, 2);
  write(dir / "KAV.GDB", content);
  ASSERT_TRUE(zip_pack(dir / "KAV32.AIS", {dir / "KAV.GDB"}, 1, "QORVEL", nullptr).ok());
  ASSERT_TRUE(file_system().MakeFolder(dir / "dest").ok());
  const std::string target = dir / "dest/KAV.GDB";
  write(target, "older content");

  under_every_fault(
      [&] { return zip_extract(dir / "KAV32.AIS", "kav.gdb", "QORVEL", dir / "dest", "KAV.GDB"); },
      [&](const std::string& where, bool fired, const Status& st) {
        std::vector<FileInfo> entries;
        ASSERT_TRUE(file_system().List(dir / "dest", &entries).ok());
        ASSERT_EQ(entries.size(), 1u) << where;
        EXPECT_EQ(entries[0].name, "KAV.GDB") << where;
        if (fired) {
          EXPECT_FALSE(st.ok()) << where;
          EXPECT_EQ(read(target), "older content") << where;
          return;
        }
        ASSERT_TRUE(st.ok()) << where << ": " << st.message();
        EXPECT_TRUE(read(target) == content) << where;
        write(target, "older content");
      },
      3);
}

}  // namespace
}  // namespace kav
