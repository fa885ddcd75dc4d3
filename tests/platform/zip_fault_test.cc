// Archives packed and unpacked while the file system fails at every step the
// writer takes: the old archive or the old target file stays byte for byte,
// no temporary file is left and the failure is told.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "base/fault_file_system.h"
#include "platform/zip_archive.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

using Op = FaultFileSystem::Op;
using Effect = FaultFileSystem::Effect;
using Names = std::vector<std::string>;

struct Fault {
  Op op;
  Effect effect;
  const char* name;
};

const Fault kFaults[] = {
    {Op::kCreate, Effect::kFail, "create"},      {Op::kWrite, Effect::kFail, "write"},
    {Op::kWrite, Effect::kShort, "short write"}, {Op::kWrite, Effect::kNoSpace, "disk full"},
    {Op::kSync, Effect::kFail, "sync"},          {Op::kRename, Effect::kFail, "rename"},
};

// Bytes that deflate hardly shrinks, so that an archive takes several writes.
std::string noise(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Runs `step` with each fault armed at the step's first operation of its
// kind, then its second, and so on until the step no longer reaches it.
// `check` sees the step's result and whether the fault fired; it returns
// after putting the folder back as it was before the step.
void under_every_fault(const std::function<Status()>& step,
                       const std::function<void(const std::string&, bool, const Status&)>& check) {
  FaultFileSystem faults;
  ScopedFileSystem scoped(&faults);
  for (const Fault& f : kFaults) {
    int fired_runs = 0;
    for (int nth = 1;; ++nth) {
      faults.FailAt(f.op, nth, f.effect);
      const Status st = step();
      const bool fired = faults.fired();
      faults.Reset();
      check(std::string(f.name) + " at " + std::to_string(nth), fired, st);
      if (!fired) break;
      ++fired_runs;
    }
    EXPECT_GE(fired_runs, 1) << f.name;
    // Every write of the writer was hit, and there were several.
    if (f.op == Op::kWrite) {
      EXPECT_GE(fired_runs, 3) << f.name;
    }
  }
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
      });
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
      });
}

}  // namespace
}  // namespace kav
