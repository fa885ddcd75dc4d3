// kavfix estado-backup: the control states read back, the archives named as
// the backup names them with their one member byte for byte (checked with
// Info-ZIP's unzip), the stray files, bad requests refused before anything
// is written, and failures anywhere leaving whole files only.
#include "backup_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/replacing_file.h"
#include "command.h"
#include "command_output.h"
#include "every_fault.h"
#include "production_fixture.h"
#include "registry/derivation/registry_replacement.h"
#include "store/fields.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

// The saved-kind files of an installation the backup leaves out: the
// integrity file, the colours, the values of the registry, and the
// reprocessing table outside December 2012.
const std::set<std::string> kNotSaved = {"S_CARTEM.DBI", "S_COR.DBF", "S_UPSVAL.DBF",
                                         "s_prdrep.DBF"};

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The members of an archive as Info-ZIP lists them.
std::string members(const std::string& archive) {
  return command_output("unzip -Z1 " + quoted(archive) + " 2>&1");
}

// The bytes of the archive's member `name`, unpacked by Info-ZIP.
std::string unpacked(const std::string& archive, const std::string& name) {
  return command_output("unzip -p " + quoted(archive) + " " + quoted(name) + " </dev/null");
}

std::string bytes(const std::string& path) {
  std::string out;
  EXPECT_TRUE(read_file(path, &out).ok()) << path;
  return out;
}

// Regular files of `folder` (no subfolder), by name.
std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) out.insert(e.path().filename().string());
  return out;
}

// The files of `dir` a backup saves, in the upper-case extensions the
// program writes.
std::set<std::string> saved_files(const std::string& dir) {
  std::set<std::string> out;
  for (const std::string& f : names_in(dir)) {
    const std::string ext = fs::path(f).extension().string();
    if ((ext == ".DBF" || ext == ".DBT" || ext == ".DBI") && !kNotSaved.count(f)) out.insert(f);
  }
  return out;
}

// "S_UPS.DBF" with letter 'F': "S_UPS.FBF".
std::string archive_of(const std::string& file, char letter) {
  std::string out = file;
  out[out.size() - 3] = letter;
  return out;
}

// Every archive of `folder` for the files of `dir` and `letter` (and no
// other file): one member named like its file, whose bytes are the file's.
void expect_archives_of(const std::string& dir, const std::string& folder, char letter) {
  std::set<std::string> expected;
  for (const std::string& f : saved_files(dir)) expected.insert(archive_of(f, letter));
  std::set<std::string> found;
  for (const std::string& a : names_in(folder))
    if (a[a.size() - 3] == letter) found.insert(a);
  EXPECT_EQ(found, expected) << folder;
  for (const std::string& f : saved_files(dir)) {
    const std::string archive = folder + "/" + archive_of(f, letter);
    EXPECT_EQ(members(archive), f + "\n") << archive;
    EXPECT_EQ(unpacked(archive, f), bytes(dir + "/" + f)) << archive;
  }
}

// Every file under `dir` with its bytes, the lock left out.
std::map<std::string, std::string> tree_of(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "KAV32.LCK")
      out[fs::relative(e.path(), dir).string()] = bytes(e.path().string());
  return out;
}

class BackupStateTest : public InstallationTest {
 protected:
  static void SetUpTestSuite() {
    suite_ = new TempDir;
    for (const char* competence : {"202403", "201212"}) {
      InstallSpec spec = municipal();
      spec.competence = competence;
      Status st = complete_spec(&spec);
      if (st.ok()) st = install(*suite_ / competence, spec, false);
      ASSERT_TRUE(st.ok()) << st.message();
    }
  }
  static void TearDownTestSuite() { delete suite_; }

  // A copy of the installation of `competence`.
  std::string Copy(const std::string& name, const std::string& competence = "202403") {
    const std::string to = tmp_ / name;
    copy_folder(*suite_ / competence, to);
    return to;
  }

  static int Run(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), dir);
    return kBackupStateCommand.run(args);
  }

  static inline TempDir* suite_ = nullptr;
};

TEST_F(BackupStateTest, EverythingAskedAtOnce) {
  const std::string dir = Copy("inst");
  const std::map<std::string, std::string> before = LastRecord(dir, "S_CTR");
  ASSERT_EQ(Run(dir, {"--crd", "F", "--cad", "F", "--competencias", "200712,200801,202403",
                      "--soltos", "--antigos"}),
            0);

  std::map<std::string, std::string> control = before;
  control["CTR_CRD"] = "F";
  control["CTR_CAD"] = "F";
  EXPECT_EQ(LastRecord(dir, "S_CTR"), control);

  // The stray files, spelt as asked.
  const std::set<std::string> names = names_in(dir);
  EXPECT_TRUE(names.count(kStrayIndex));
  EXPECT_TRUE(names.count(kStrayTable));
  EXPECT_FALSE(names.count("S_PRDREP.DBF"));
  std::unique_ptr<xbase::Table> reprocessing;
  ASSERT_TRUE(xbase::Table::Open(dir + "/" + kStrayTable, &reprocessing).ok());
  EXPECT_EQ(reprocessing->record_count(), 0u);
  EXPECT_TRUE(has_field(*reprocessing, "PRD_MVMORI"));
  ASSERT_TRUE(reprocessing->Close().ok());

  // Archives after the change: the control record's own holds "F".
  for (const char* c : {"200712", "200801", "202403"}) {
    SCOPED_TRACE(c);
    const std::string folder = dir + "/BACKUP/" + c;
    for (const char* a :
         {"S_UPS.FBF", "S_CTR.FBF", "CONFIMP.FBF", "S_CDN.FBT", "S_CD.FBT", "S_USAKAV.FBI"})
      EXPECT_TRUE(fs::exists(folder + "/" + a)) << a;
    expect_archives_of(dir, folder, 'F');
  }
  // The older kind directly in BACKUP: copies of the files.
  const std::string backup = dir + "/BACKUP";
  std::set<std::string> older;
  for (const std::string& f : saved_files(dir)) {
    older.insert(archive_of(f, '0'));
    EXPECT_EQ(bytes(backup + "/" + archive_of(f, '0')), bytes(dir + "/" + f)) << f;
  }
  EXPECT_EQ(names_in(backup), older);

  // The program takes the folder as it is.
  EXPECT_EQ(OpenEverything(dir), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir + "/" + kNewRegistryFolder));
}

TEST_F(BackupStateTest, TheLetterFollowsTheCreditStateAndSetsLiveSideBySide) {
  const std::string dir = Copy("inst");
  const std::string folder = dir + "/BACKUP/202403";
  const struct {
    const char* credit;
    const char* registry;
    char letter;
  } runs[] = {{"A", "A", 'A'},
              {"F", "F", 'F'},
              {"G", "F", 'I'},
              {"I", "I", 'I'},
              {"A", "1", 'A'}};  // the last replaces the first set
  for (const auto& r : runs) {
    SCOPED_TRACE(r.credit);
    ASSERT_EQ(Run(dir, {"--crd", r.credit, "--cad", r.registry, "--competencias", "202403"}), 0);
    EXPECT_EQ(LastRecord(dir, "S_CTR")["CTR_CRD"], r.credit);
    expect_archives_of(dir, folder, r.letter);
  }
  EXPECT_EQ(names_in(folder).size(), 3 * saved_files(dir).size());
}

TEST_F(BackupStateTest, DecemberTwentyTwelveSavesTheMixedCaseTable) {
  const std::string dir = Copy("inst", "201212");
  ASSERT_EQ(Run(dir, {"--soltos", "--competencias", "201212"}), 0);
  const std::string archive = dir + "/BACKUP/201212/s_prdrep.ABF";
  EXPECT_EQ(members(archive), "s_prdrep.DBF\n");
  EXPECT_EQ(unpacked(archive, "s_prdrep.DBF"), bytes(dir + "/s_prdrep.DBF"));
  // A stray file that is there already stays as it is.
  ASSERT_TRUE(replace_file_contents(dir + "/" + kStrayIndex, "outro").ok());
  ASSERT_EQ(Run(dir, {"--soltos"}), 0);
  EXPECT_EQ(bytes(dir + "/" + kStrayIndex), "outro");
}

TEST_F(BackupStateTest, BadRequestsAreRefusedBeforeAnythingIsWritten) {
  const std::string dir = Copy("inst");
  const auto tree = tree_of(dir);
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{dir}, "nothing asked"},
      {{"--crd", "F"}, "no folder"},
      {{dir + "/nada", "--crd", "F"}, "no installation"},
      {{dir, "--crd"}, "no state"},
      {{dir, "--crd", ""}, "an empty state"},
      {{dir, "--crd", "FF"}, "two letters"},
      {{dir, "--cad", "f"}, "lower case"},
      {{dir, "--competencias", "200713"}, "month 13"},
      {{dir, "--competencias", "2024031"}, "seven digits"},
      {{dir, "--competencias", "202403,"}, "an empty competence"},
      {{dir, "--competencias", "202403,202403"}, "a competence twice"},
      {{dir, "--competencias", "202401", "--competencias", "202402"}, "the option twice"},
      {{dir, "--soltos", "--tudo"}, "an unknown option"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args.front(), {c.args.begin() + 1, c.args.end()}), 2) << c.why;
    EXPECT_EQ(tree_of(dir), tree) << c.why;
  }
  std::vector<std::string> many;
  for (int m = 1; m <= int(kMaxBackupCompetences) + 1; ++m)
    many.push_back(std::to_string(202000 + (m - 1) / 12 * 100 + (m - 1) % 12 + 1));
  std::string list;
  for (const std::string& c : many) list += (list.empty() ? "" : ",") + c;
  EXPECT_EQ(Run(dir, {"--competencias", list}), 2);
  EXPECT_EQ(tree_of(dir), tree);
}

TEST_F(BackupStateTest, ARunCutShortLeavesTheOldControlAndStraysOrTheNew) {
  const std::string original = Copy("original");
  BackupStateRequest r;
  r.credit = "F";
  r.registry = "F";
  r.strays = true;
  expect_old_or_new_resumed(
      [](const std::string& dir, const std::string& where) {
        LeftReplacement left;
        EXPECT_TRUE(finish_registry_replacement(dir, &left).ok()) << where;
      },
      original, tmp_ / "faltas",
      [&](const std::string& dir) { return make_backup_state(dir, r, nullptr); },
      {"S_CTR.DBF", kStrayIndex, kStrayTable});
}

TEST_F(BackupStateTest, AFailedArchiveLeavesTheEarlierOneWhole) {
  // A folder of four saved files keeps the runs short.
  const std::string original = Copy("original");
  const std::set<std::string> kept = {"S_CTR.DBF", "S_UPS.DBF", "S_CDN.DBT", "S_USAKAV.DBI"};
  for (const std::string& f : saved_files(original))
    if (!kept.count(f)) fs::remove(original + "/" + f);
  ASSERT_EQ(Run(original, {"--competencias", "202403"}), 0);
  const std::string earlier = bytes(original + "/S_CTR.DBF");
  ASSERT_EQ(Run(original, {"--cad", "1"}), 0);
  const std::string now = bytes(original + "/S_CTR.DBF");
  ASSERT_NE(now, earlier);

  const std::string dir = tmp_ / "alvo";
  copy_folder(original, dir);
  BackupStateRequest r;
  r.competences = {"202403"};
  under_every_fault([&] { return make_backup_state(dir, r, nullptr); },
                    [&](const std::string& where, bool fired, const Status& st) {
                      if (fired) {
                        EXPECT_FALSE(st.ok()) << where;
                      }
                      const std::string folder = dir + "/BACKUP/202403";
                      EXPECT_EQ(names_in(folder).size(), kept.size())
                          << where;  // no temporary left
                      for (const std::string& f : kept) {
                        const std::string archive = folder + "/" + archive_of(f, 'A');
                        EXPECT_EQ(members(archive), f + "\n") << where << " " << f;
                        if (f != "S_CTR.DBF") continue;
                        const std::string content = unpacked(archive, f);
                        EXPECT_TRUE(content == earlier || content == now) << where;
                      }
                      fs::remove_all(dir);
                      copy_folder(original, dir);
                    });
}

}  // namespace
}  // namespace kav::kavfix::testing
