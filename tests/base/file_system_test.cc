#include "base/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "base/background.h"
#include "base/fault_file_system.h"
#include "base/file_set_replacement.h"
#include "base/folder_lock.h"
#include "base/replacing_file.h"
#include "base/system_error.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

using Names = std::vector<std::string>;
using Op = FaultFileSystem::Op;
using Effect = FaultFileSystem::Effect;

TEST(FileSystem, CreateNewNeverGoesThroughWhatIsThere) {
  TempDir dir;
  FileSystem& fs = file_system();
  std::unique_ptr<OpenFile> f;
  write(dir / "VICTIM", "keep");
  ASSERT_EQ(::symlink((dir / "VICTIM").c_str(), (dir / "LINK").c_str()), 0);
  EXPECT_FALSE(fs.Open(dir / "LINK", OpenMode::kCreateNew, false, &f).ok());
  EXPECT_FALSE(fs.Open(dir / "VICTIM", OpenMode::kCreateNew, false, &f).ok());
  EXPECT_EQ(read(dir / "VICTIM"), "keep");

  // A temporary planted under the name a writer will take is removed (the
  // link, not what it points to) and the writer goes on.
  ASSERT_EQ(::symlink((dir / "VICTIM").c_str(), temporary_name(dir / "T.DBF").c_str()), 0);
  write(dir / "T.DBF", "new");
  EXPECT_EQ(read(dir / "VICTIM"), "keep");
  EXPECT_EQ(read(dir / "T.DBF"), "new");
}

// Only regular files are opened: a pipe, a device or a folder is refused at
// once (a pipe would otherwise hold the program up), and a file is never
// made or emptied through a link.
TEST(FileSystem, OnlyRegularFilesAndNeverThroughALink) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0644), 0);
  write(dir / "VICTIM", "keep");
  ASSERT_EQ(::symlink((dir / "VICTIM").c_str(), (dir / "LINK").c_str()), 0);
  std::unique_ptr<OpenFile> f;
  const struct {
    std::string path;
    OpenMode mode;
  } refused[] = {{dir / "PIPE", OpenMode::kRead},   {dir / "PIPE", OpenMode::kReadWrite},
                 {"/dev/zero", OpenMode::kRead},    {dir.path(), OpenMode::kRead},
                 {dir / "LINK", OpenMode::kCreate}, {dir / "PIPE", OpenMode::kCreate}};
  for (const auto& r : refused)
    EXPECT_FALSE(file_system().Open(r.path, r.mode, false, &f).ok()) << r.path;
  EXPECT_EQ(read(dir / "VICTIM"), "keep");
  std::string bytes;
  EXPECT_FALSE(read_file(dir / "PIPE", &bytes).ok());
}

TEST(FileSystem, ALockedFileIsInUseForASecondOpen) {
  TempDir dir;
  std::unique_ptr<OpenFile> first, second;
  ASSERT_TRUE(file_system().Open(dir / "T.DBF", OpenMode::kCreate, true, &first).ok());
  ASSERT_TRUE(first->WriteAt(0, "abc", 3).ok());
  EXPECT_TRUE(file_system().Open(dir / "T.DBF", OpenMode::kCreate, true, &second).is_in_use());
  uint64_t size = 0;
  ASSERT_TRUE(first->Size(&size).ok());
  EXPECT_EQ(size, 3u);  // the refused create emptied nothing
  first.reset();
  EXPECT_TRUE(file_system().Open(dir / "T.DBF", OpenMode::kReadWrite, true, &second).ok());
}

TEST(FileSystem, ListTellsKindSizeAndTime) {
  TempDir dir;
  write(dir / "A.TXT", "12345");
  ASSERT_TRUE(file_system().MakeFolder(dir / "SUB").ok());
  ASSERT_TRUE(file_system().MakeFolder(dir / "SUB").ok());  // already there
  std::vector<FileInfo> entries;
  ASSERT_TRUE(file_system().List(dir.path(), &entries).ok());
  ASSERT_EQ(entries.size(), 2u);
  for (const FileInfo& e : entries) {
    if (e.name == "A.TXT") {
      EXPECT_TRUE(e.regular());
      EXPECT_EQ(e.size, 5u);
      EXPECT_NEAR(double(e.mtime()), double(::time(nullptr)), 60.0);
    } else {
      EXPECT_EQ(e.name, "SUB");
      EXPECT_TRUE(e.folder());
    }
  }
  EXPECT_TRUE(file_system().List(dir / "NONE", &entries).is_not_found());
  ASSERT_TRUE(remove_tree(dir / "SUB").ok());
  EXPECT_EQ(dir.names(), Names{"A.TXT"});
}

TEST(FileSystem, PathsAsText) {
  const struct {
    const char* path;
    const char* normal;
    const char* with_vpa;
  } cases[] = {
      {"/a/./b/../c", "/a/c", "/a/./b/../c.VPA"},
      {"IMPORTA//X.IMP", "IMPORTA/X.IMP", "IMPORTA//X.VPA"},
      {"../up/x.tar.gz", "../up/x.tar.gz", "../up/x.tar.VPA"},
      {"dir.d/.hidden", "dir.d/.hidden", "dir.d/.hidden.VPA"},
      {"/../x", "/x", "/../x.VPA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normal_path(c.path), c.normal) << c.path;
    EXPECT_EQ(with_extension(c.path, "VPA"), c.with_vpa) << c.path;
  }
  EXPECT_EQ(folder_of("x.DBF"), ".");
  EXPECT_EQ(folder_of("/x.DBF"), "/");
  EXPECT_EQ(base_name("a/b/x.DBF"), "x.DBF");
}

// Each fault fails the writer where it is told to, and the old file stays.
// The operator reads the system's errors in Portuguese; the system's own
// text goes to the failure log, and answers (a file not found) do not.
TEST(FileSystem, SystemErrorsAreToldInPortugueseAndLoggedInFull) {
  TempDir dir;
  const std::string log = dir / "KAV32.LOG";
  set_failure_log(log);
  std::unique_ptr<OpenFile> f;
  const Status folder = file_system().Open(dir.path(), OpenMode::kReadWrite, false, &f);
  const Status missing = file_system().Open(dir / "NONE", OpenMode::kRead, false, &f);
  set_failure_log("");
  EXPECT_EQ(folder.message(), "erro ao abrir " + dir.path() + ": E UMA PASTA");
  EXPECT_TRUE(missing.is_not_found());
  const std::string logged = read(log);
  EXPECT_NE(logged.find("erro ao abrir " + dir.path() + ": Is a directory (21)\n"),
            std::string::npos)
      << logged;
  EXPECT_EQ(logged.find("NONE"), std::string::npos) << logged;
  EXPECT_EQ(system_error_text(ENOSPC), "DISCO CHEIO");
  EXPECT_EQ(system_error_text(EACCES), "SEM PERMISSAO");
  EXPECT_EQ(system_error_text(12345), "ERRO DO SISTEMA 12345");
}

TEST(FaultFileSystem, EachFaultFailsItsOperationOnly) {
  struct Case {
    Op op;
    int nth;
    Effect effect;
  };
  const Case cases[] = {{Op::kCreate, 1, Effect::kFail}, {Op::kWrite, 1, Effect::kFail},
                        {Op::kWrite, 2, Effect::kShort}, {Op::kWrite, 1, Effect::kNoSpace},
                        {Op::kSync, 1, Effect::kFail},   {Op::kRename, 1, Effect::kFail}};
  TempDir dir;
  write(dir / "T.DBF", "old");
  FaultFileSystem faults;
  ScopedFileSystem scoped(&faults);
  for (const Case& c : cases) {
    faults.FailAt(c.op, c.nth, c.effect);
    ReplacingFile f(dir / "T.DBF");
    Status st = f.Open();
    for (int i = 0; st.ok() && i < 3; ++i) st = f.WriteAt(uint64_t(i) * 4, "data");
    if (st.ok()) st = f.Commit();
    EXPECT_FALSE(st.ok()) << int(c.op);
    EXPECT_TRUE(faults.fired());
    if (c.effect == Effect::kShort) {
      std::string part;
      ASSERT_TRUE(read_file(f.temp_path(), &part).ok());
      EXPECT_EQ(part, "datada");  // the second write got half through
    }
  }
  faults.Reset();
  EXPECT_EQ(read(dir / "T.DBF"), "old");
  EXPECT_EQ(dir.names(), Names{"T.DBF"});

  // With the disk full no later write gets through, and no space is left.
  faults.FailAt(Op::kWrite, 2, Effect::kNoSpace);
  std::unique_ptr<OpenFile> f;
  ASSERT_TRUE(file_system().Open(dir / "U.DBF", OpenMode::kCreate, false, &f).ok());
  EXPECT_TRUE(f->WriteAt(0, "a", 1).ok());
  EXPECT_FALSE(f->WriteAt(1, "b", 1).ok());
  EXPECT_FALSE(f->WriteAt(2, "c", 1).ok());
  EXPECT_EQ(faults.count(Op::kWrite), 3);
  uint64_t free_bytes = 1;
  ASSERT_TRUE(file_system().FreeSpace(dir.path(), &free_bytes).ok());
  EXPECT_EQ(free_bytes, 0u);
}

// A set of files is replaced whole or not at all, whichever step fails.
TEST(FileSetReplacement, AFailureAtAnyStepLeavesTheOldSetOrCompletesTheNew) {
  TempDir dir;
  FaultFileSystem faults;
  ScopedFileSystem scoped(&faults);
  for (Op op : {Op::kCreate, Op::kWrite, Op::kSync, Op::kRename, Op::kMakeFolder, Op::kRemove}) {
    for (int nth = 1;; ++nth) {
      faults.Reset();
      write(dir / "A.DBF", "old a");
      write(dir / "a.ntx", "old index");
      faults.FailAt(op, nth);
      Status st;
      {
        FileSetReplacement set(dir.path(), "NOVO");
        st = set.Begin();
        if (st.ok()) st = replace_file_contents(set.folder() + "/A.DBF", "new a");
        if (st.ok()) st = replace_file_contents(set.folder() + "/A.NTX", "new index");
        if (st.ok()) st = set.Commit();
      }
      const bool fired = faults.fired();
      faults.Reset();
      LeftReplacement left;
      ASSERT_TRUE(finish_file_set(dir.path(), "NOVO", &left).ok());
      const bool old = read(dir / "A.DBF") == "old a" && read(dir / "a.ntx") == "old index";
      const bool fresh = read(dir / "A.DBF") == "new a" && read(dir / "a.ntx") == "new index";
      EXPECT_TRUE(old || fresh) << int(op) << " at " << nth;
      EXPECT_EQ(st.ok(), fresh && left == LeftReplacement::kNone) << int(op) << " at " << nth;
      // What the next start tells follows what is on disk.
      if (!st.ok()) {
        EXPECT_EQ(left == LeftReplacement::kCompleted, fresh) << int(op) << " at " << nth;
      }
      EXPECT_EQ(dir.names(), (Names{"A.DBF", "a.ntx"}));
      if (!fired) break;
    }
  }
}

// Temporaries of runs cut short go at the next start; nothing else does.
TEST(FileSystem, LeftoverTemporariesAreRemoved) {
  TempDir dir;
  ASSERT_TRUE(file_system().MakeFolder(dir / "TXTCNES").ok());
  ASSERT_TRUE(file_system().MakeFolder(dir / "TXTCNES/202611").ok());
  for (const char* name :
       {"S_CARTEM.DBI.tmp123", "S_PRD.DBF.tmp9.tmp9", "TXTCNES/202611/X.DBF.tmp77", "S_PRD.DBF",
        "notas.tmp", "A.tmp12b", "tmp123", "S_UPS.tmpl"})
    write(dir / name, "x");
  EXPECT_EQ(remove_leftover_temporaries(dir.path(), 2), 3);
  EXPECT_EQ(dir.names(),
            (Names{"A.tmp12b", "S_PRD.DBF", "S_UPS.tmpl", "TXTCNES", "notas.tmp", "tmp123"}));
  EXPECT_FALSE(path_exists(dir / "TXTCNES/202611/X.DBF.tmp77"));
}

// One program per folder: the lock is held until its holder goes.
TEST(FolderLock, ASecondHolderIsRefusedByName) {
  TempDir dir;
  std::unique_ptr<FolderLock> first, second;
  ASSERT_TRUE(FolderLock::Take(dir.path(), &first).ok());
  const Status st = FolderLock::Take(dir.path(), &second);
  EXPECT_TRUE(st.is_in_use());
  EXPECT_NE(st.message().find(dir.path()), std::string::npos) << st.message();
  first.reset();
  EXPECT_TRUE(FolderLock::Take(dir.path(), &second).ok());
}

TEST(BackgroundTask, RunsInlineWhenNoThreadCanBeHad) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ran;
  {
    BackgroundTask task([&] { ran = std::this_thread::get_id(); });
  }
  EXPECT_NE(ran, caller);
  {
    ScopedNoThreads none;
    BackgroundTask task([&] { ran = std::this_thread::get_id(); });
    EXPECT_EQ(ran, caller);  // done before the constructor returned
    std::thread t;
    EXPECT_FALSE(start_thread(&t, [] {}));
  }
}

}  // namespace
}  // namespace kav
