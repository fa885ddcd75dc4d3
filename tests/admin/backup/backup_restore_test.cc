// The backup and the restore from the Operador menu of the real kav32, on
// an installation kavfix makes: the archives each writes, what the restore
// puts back, and every refusal and failure with the folder afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "base/file_system.h"
#include "base/replacing_file.h"
#include "command_output.h"
#include "kav32_run.h"
#include "store/fields.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

const std::string kBin = KAV_BIN_DIR;
// The start's two notices, then Operador (two to the left of Cadastro).
const std::string kOperator = "  <LEFT><LEFT><ENTER>";
// Entry 3 and entry 4 of Operador.
const std::string kBackup = kOperator + "<DOWN><DOWN><ENTER>";
const std::string kRestore = kOperator + "<DOWN><DOWN><DOWN><ENTER>";
// Out of the submenu to Saída.
const std::string kLeave = "<ESC><RIGHT><ENTER>";

class BackupRestoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    base_ = new TempDir;
    const std::string cmd = "'" + kBin + "/kavfix' install '" + *base_ / "kav" +
                            "' --uf SP --municipio 355030 --competencia 202403 >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static void TearDownTestSuite() { delete base_; }

  BackupRestoreTest() : folder_(dir_ / "kav"), kav_(folder_) {
    fs::copy(*base_ / "kav", folder_, fs::copy_options::recursive);
  }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  int Run(const std::string& keys) { return kav_.run(keys, {"A", "K"}); }

  std::string Control(const char* field) const {
    std::unique_ptr<xbase::Table> t;
    EXPECT_TRUE(xbase::Table::Open(path("S_CTR.DBF"), &t).ok());
    return t ? field_value(*t, field) : "";
  }
  void SetControl(const char* field, const std::string& value) {
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(path("S_CTR.DBF"), &t).ok());
    ASSERT_TRUE(t->GoTo(t->record_count()).ok());
    ASSERT_TRUE(put_value(*t, field, value).ok());
    ASSERT_TRUE(t->Close().ok());
  }
  // Runs kav32 with its files limited to `bytes`: a write beyond fails
  // with EFBIG, SIGXFSZ being ignored (which exec keeps).
  int RunLimited(const std::string& keys, rlim_t bytes) {
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved = {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const int status = Run(keys);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);
    return status;
  }
  static std::string RandomBytes(size_t n, unsigned seed) {
    std::string bytes(n, '\0');
    std::mt19937 random(seed);
    for (char& c : bytes) c = char(random());
    return bytes;
  }
  static std::string Bytes(const std::string& file) {
    std::string bytes;
    EXPECT_TRUE(read_file(file, &bytes).ok()) << file;
    return bytes;
  }

  static inline TempDir* base_ = nullptr;
  TempDir dir_;
  std::string folder_;
  Kav32Run kav_;
};

// The backup's keys: the entry, the dialog of the one listed file a fresh
// installation lacks (S_TPCRD.DBF), the closing message, and out.
const std::string kFullBackup = kBackup + "  " + kLeave;

TEST_F(BackupRestoreTest, EachFileIntoItsArchiveNamedAfterTheState) {
  ASSERT_EQ(Run(kFullBackup), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("Backup antes do Vlr.Bruto"));
  EXPECT_TRUE(kav_.shown("Arquivo S_TPCRD.DBF nao encontrado!"));
  EXPECT_TRUE(kav_.shown("S A L V A   C O N C L U I D A"));
  const std::string backup = path("BACKUP/202403");
  for (const char* archive :
       {"S_UPS.ABF", "S_CTR.ABF", "CONFIMP.ABF", "S_CDN.ABT", "S_CD.ABT", "S_USAKAV.ABI"}) {
    SCOPED_TRACE(archive);
    const std::string file =
        std::string(archive).substr(0, std::string(archive).find('.')) +
        (std::string(archive).back() == 'I'                                     ? ".DBI"
         : std::string(archive).substr(std::string(archive).size() - 2) == "BT" ? ".DBT"
                                                                                : ".DBF");
    EXPECT_EQ(command_output("unzip -Z1 '" + backup + "/" + archive + "'"), file + "\n");
    EXPECT_EQ(command_output("unzip -p '" + backup + "/" + archive + "'"), Bytes(path(file)));
  }
  for (const FileInfo& f : regular_files(backup)) {
    const std::string ext = f.name.substr(f.name.rfind('.') + 1);
    EXPECT_EQ(ext[0], 'A') << f.name;
    EXPECT_NE(ext, "ATX") << f.name;              // no index file
    EXPECT_NE(f.name, "S_CARTEM.ABI") << f.name;  // nor the stamps
  }

  // Inconsistent and closed states, each set beside the others.
  SetControl("CTR_CRD", "G");
  ASSERT_EQ(Run(kFullBackup), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("Backup Inconsistente"));
  SetControl("CTR_CRD", "F");
  ASSERT_EQ(Run(kFullBackup), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("Backup apos o Vlr.Bruto"));
  for (const char* archive : {"S_UPS.ABF", "S_UPS.IBF", "S_UPS.FBF", "S_USAKAV.IBI", "S_CDN.FBT"}) {
    EXPECT_TRUE(fs::exists(backup + "/" + archive)) << archive;
  }
}

// Esc during the backup stops it after the file in hand: the archives
// written are whole, the rest not written, and no closing message.
TEST_F(BackupRestoreTest, EscStopsTheBackupAfterTheFileInHand) {
  ASSERT_EQ(Run(kBackup + "<INTERRUPT>" + kLeave), 0) << kav_.last_screen();
  EXPECT_FALSE(kav_.shown("S A L V A   C O N C L U I D A"));
  const std::vector<FileInfo> written = regular_files(path("BACKUP/202403"));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(std::system(
                ("unzip -qq -t '" + path("BACKUP/202403/" + written[0].name) + "'").c_str()),
            0);
}

// Restore keys: the warning box, the competence (the only entry of BACKUP),
// `kind` moves in its list, the closing message, and out.
std::string RestoreKeys(const std::string& kind) {
  return kRestore + " <ENTER>" + kind + "<ENTER> " + kLeave;
}

TEST_F(BackupRestoreTest, ARestoreBringsBackTheClosedBase) {
  SetControl("CTR_CRD", "F");
  SetControl("CTR_CAD", "F");
  ASSERT_EQ(Run(kFullBackup), 0) << kav_.last_screen();
  const std::string archived = command_output("unzip -p '" + path("BACKUP/202403/S_UPS.FBF") + "'");
  {
    std::unique_ptr<xbase::Table> ups;
    ASSERT_TRUE(xbase::Table::Open(path("S_UPS.DBF"), &ups).ok());
    ASSERT_TRUE(ups->Append().ok());
    ASSERT_TRUE(put_value(*ups, "UPS_ID", "1234567").ok());
    ASSERT_TRUE(ups->Close().ok());
  }
  ASSERT_NE(Bytes(path("S_UPS.DBF")), archived);
  replace_file_contents(path("FOO.NTX"), "stray index");
  // The closed set is the only kind in 202403.
  ASSERT_EQ(Run(RestoreKeys("")), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("Restaura Base na situacao apos o Vlr.Bruto(*.FB?)"));
  EXPECT_TRUE(kav_.shown("COMPETENCIA 202403"));
  EXPECT_TRUE(kav_.shown("S_UPS.FBF AUMENTOU DE"));
  EXPECT_TRUE(kav_.shown("R E S T A U R A C A O    C O N C L U I D A"));
  EXPECT_EQ(Bytes(path("S_UPS.DBF")), archived);
  EXPECT_EQ(Control("CTR_CAD"), "1");
  EXPECT_FALSE(fs::exists(path("FOO.NTX")));
  // The tables open again, their indexes made anew.
  ASSERT_EQ(Run(kOperator + kLeave), 0) << kav_.last_screen();
}

// An import the program could not undo asks, at every start, for the last
// backup to be restored; once it is, the request is gone.
TEST_F(BackupRestoreTest, ARestoreEndsAnImportLeftUndone) {
  ASSERT_EQ(Run(kFullBackup), 0) << kav_.last_screen();
  replace_file_contents(path("S_LOTE.MRC"), "KAV LOTE 1\nNADA\n");
  replace_file_contents(path("S_LOTE.APG"), "KAV APAGADOS 1\nFIM\n");
  // The start's request waits for a key of its own.
  ASSERT_EQ(Run(" " + RestoreKeys("")), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("IMPORTACAO INTERROMPIDA NAO DESFEITA")) << kav_.dump();
  EXPECT_TRUE(kav_.shown("R E S T A U R A C A O    C O N C L U I D A")) << kav_.dump();
  EXPECT_FALSE(fs::exists(path("S_LOTE.MRC")));
  EXPECT_FALSE(fs::exists(path("S_LOTE.APG")));
  ASSERT_EQ(Run(kOperator + kLeave), 0) << kav_.last_screen();
  EXPECT_FALSE(kav_.shown("IMPORTACAO INTERROMPIDA"));
}

TEST_F(BackupRestoreTest, RefusalsAndFailuresLeaveTheFolderAsTold) {
  ASSERT_EQ(Run(kFullBackup), 0) << kav_.last_screen();
  struct Case {
    const char* name;
    std::function<void(const std::string& folder)> prepare;
    std::string keys;
    const char* shows;
  } cases[] = {
      {"Esc at the first list", nullptr, kRestore + " <ESC>" + kLeave, "BACKUP\\*.*"},
      {"older kind without its restorer",
       [](const std::string& folder) {
         replace_file_contents(folder + "/BACKUP/202403/S_MNT.0BF", "old format");
       },
       RestoreKeys("<DOWN>"), "Falta o Aplicativo KAV_RES.EXE"},
      {"truncated archive",
       [](const std::string& folder) {
         const std::string a = folder + "/BACKUP/202403/S_MNT.ABF";
         replace_file_contents(a, Bytes(a).substr(0, Bytes(a).size() / 2));
       },
       RestoreKeys(""), "S_MNT.ABF : ERRO NA ABERTURA"},
      {"member with a path",
       [](const std::string& folder) {
         const std::string a = folder + "/BACKUP/202403/S_MNT.ABF";
         ASSERT_EQ(std::system(("python3 -c \"import zipfile,sys; "
                                "z=zipfile.ZipFile(sys.argv[1],'w'); "
                                "z.writestr('../S_MNT.DBF','intruso'); z.close()\" '" +
                                a + "'")
                                   .c_str()),
                   0);
       },
       RestoreKeys(""), "S_MNT.ABF : ERRO NA ABERTURA"},
  };
  // The follow-up runs whatever the restore answered.
  SetControl("CTR_CAD", "F");
  const std::string pristine = dir_ / "pristine";
  fs::copy(folder_, pristine, fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::copy(pristine, folder_, fs::copy_options::recursive);
    // A row the restore must not take away unless it succeeds (the start
    // leaves the maintainers as they are).
    {
      std::unique_ptr<xbase::Table> t;
      ASSERT_TRUE(xbase::Table::Open(path("S_MNT.DBF"), &t).ok());
      ASSERT_TRUE(t->Append().ok());
      ASSERT_TRUE(put_value(*t, "MNT_ID", "12345678").ok());
      ASSERT_TRUE(t->Close().ok());
    }
    const std::string before = Bytes(path("S_MNT.DBF"));
    replace_file_contents(path("FOO.NTX"), "stray index");
    if (c.prepare) c.prepare(folder_);
    ASSERT_EQ(Run(c.keys), 0) << kav_.last_screen();
    EXPECT_TRUE(kav_.shown(c.shows)) << kav_.dump();
    EXPECT_FALSE(kav_.shown("R E S T A U R A C A O    C O N C L U I D A"));
    EXPECT_FALSE(fs::exists(path("FOO.NTX")));  // every index goes, whatever follows
    EXPECT_EQ(Control("CTR_CAD"), "1");
    EXPECT_EQ(Bytes(path("S_MNT.DBF")), before);
    EXPECT_FALSE(fs::exists(dir_ / "S_MNT.DBF"));  // nothing outside the folder
  }
}

TEST_F(BackupRestoreTest, OnlyCompetencesFrom2008AreOffered) {
  const std::string cmd = "'" + kBin + "/kavfix' estado-backup '" + folder_ +
                          "' --competencias 200712,200801 >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_EQ(Run(kRestore + " <ESC>" + kLeave), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("COMPETENCIA 200801"));
  EXPECT_FALSE(kav_.shown("COMPETENCIA 200712"));
}

// A backup whose writes fail (a file-size limit: EFBIG) says so, answers
// false without its closing message, and leaves the earlier archive whole.
TEST_F(BackupRestoreTest, AFailedWriteKeepsTheEarlierArchive) {
  // A listed file that does not compress, larger than the limit below;
  // with it present the backup shows no missing-file dialog.
  replace_file_contents(path("S_TPCRD.DBF"), RandomBytes(1 << 20, 1));
  ASSERT_EQ(Run(kBackup + " " + kLeave), 0) << kav_.last_screen();
  ASSERT_TRUE(kav_.shown("S A L V A   C O N C L U I D A"));
  const std::string earlier = Bytes(path("BACKUP/202403/S_TPCRD.ABF"));
  replace_file_contents(path("S_TPCRD.DBF"), RandomBytes(1 << 20, 2));
  ASSERT_EQ(RunLimited(kBackup + " " + kLeave, 512 << 10), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("S_TPCRD.ABF : ")) << kav_.dump();
  EXPECT_FALSE(kav_.shown("S A L V A   C O N C L U I D A"));
  EXPECT_EQ(Bytes(path("BACKUP/202403/S_TPCRD.ABF")), earlier);
  for (const FileInfo& f : regular_files(path("BACKUP/202403"))) {
    EXPECT_EQ(f.name.find(".tmp"), std::string::npos) << f.name;
  }
}

// The older kind goes to KAV_RES.EXE with the archive and the target as
// two arguments, whatever they hold.
TEST_F(BackupRestoreTest, TheOlderKindGoesToItsRestorerWhole) {
  fs::create_directories(path("BACKUP/202403"));
  replace_file_contents(path("BACKUP/202403/A B;C.0BF"), "old format");
  const std::string args = dir_ / "args.txt";
  replace_file_contents(path("KAV_RES.EXE"),
                        "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + args +
                            "'\nprintf 'restaurado' > \"$2\"\n");
  fs::permissions(path("KAV_RES.EXE"), fs::perms::owner_all);
  ASSERT_EQ(Run(RestoreKeys("")), 0) << kav_.last_screen();
  EXPECT_EQ(Bytes(args), "[BACKUP/202403/A B;C.0BF]\n[A B;C.DBF]\n");
  EXPECT_EQ(Bytes(path("A B;C.DBF")), "restaurado");
  EXPECT_TRUE(kav_.shown("R E S T A U R A C A O    C O N C L U I D A")) << kav_.dump();
}

}  // namespace
}  // namespace kav
