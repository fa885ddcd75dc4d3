#include "admin/backup/backup_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "admin/backup/backup_listing.h"
#include "admin/backup/backup_window.h"
#include "admin/backup/fcompress_archives.h"
#include "temp_dir.h"

namespace kav {
namespace {

TEST(BackupNamesTest, ArchivesAndTargets) {
  struct Case {
    const char* file;
    const char* crd;
    const char* archive;
  } cases[] = {
      {"S_UPS.DBF", "A", "S_UPS.ABF"},       {"S_CDN.DBT", "F", "S_CDN.FBT"},
      {"S_USAKAV.DBI", "G", "S_USAKAV.IBI"}, {"CONFIMP.DBF", "", "CONFIMP.IBF"},
      {"s_prdrep.DBF", "A", "s_prdrep.ABF"}, {"S_CD.DBT", "X", "S_CD.IBT"},
  };
  for (const Case& c : cases) {
    const std::string archive = backup_archive_name(c.file, backup_state(c.crd));
    EXPECT_EQ(archive, c.archive) << c.file;
    EXPECT_EQ(restore_target(archive), c.file) << archive;
  }
  EXPECT_EQ(restore_target("S_UPS.0BF"), "S_UPS.DBF");
  EXPECT_EQ(backup_folder("202403"), "BACKUP/202403");
  EXPECT_STREQ(backup_title('A'), "Backup antes do Vlr.Bruto");
  EXPECT_STREQ(backup_title('F'), "Backup apos o Vlr.Bruto");
  EXPECT_STREQ(backup_title('I'), "Backup Inconsistente");
  EXPECT_EQ(percent_text(12.5, 6), " 12,50");
  EXPECT_EQ(percent_text(-3.456, 7), "  -3,46");
}

TEST(BackupNamesTest, WhatARestoreFinds) {
  TempDir dir;
  namespace fs = std::filesystem;
  for (const char* sub : {"200712", "200801", "202403", "1999", "20AB", "OUTRA"}) {
    fs::create_directories(dir / sub);
  }
  for (const char* f : {"S_UPS.ABF", "s_cdn.abt", "S_CTR.FBF", "S_UPS.0BF", "X.AB", "Y.ABCD",
                        "FOO.NTX", "bar.ntx", "S_UPS.DBF"}) {
    std::ofstream(dir / f) << "x";
  }
  fs::create_directories(dir / "PASTA.ABF");  // a folder is no archive
  EXPECT_EQ(competence_folders(dir.path()), (std::vector<std::string>{"200801", "202403", "20AB"}));
  EXPECT_EQ(archives_of(dir.path(), 'A'), (std::vector<std::string>{"S_UPS.ABF", "s_cdn.abt"}));
  EXPECT_EQ(archives_of(dir.path(), 'F'), (std::vector<std::string>{"S_CTR.FBF"}));
  EXPECT_EQ(archives_of(dir.path(), '0'), (std::vector<std::string>{"S_UPS.0BF"}));
  EXPECT_TRUE(archives_of(dir.path(), 'I').empty());
  remove_index_files(dir.path());
  EXPECT_FALSE(fs::exists(dir / "FOO.NTX"));
  EXPECT_FALSE(fs::exists(dir / "bar.ntx"));
  EXPECT_TRUE(fs::exists(dir / "S_UPS.DBF"));
}

// FCOMPRESS and FDCOMPRESS answer a size, or -1 for a missing source or a
// write that failed; the target is replaced only by a whole member.
TEST(BackupNamesTest, OneFileIntoItsArchiveAndBack) {
  TempDir dir;
  std::ofstream(dir / "S_UPS.DBF") << std::string(5000, 'u');
  const int64_t packed = FCOMPRESS(dir / "S_UPS.DBF", dir / "S_UPS.ABF");
  EXPECT_GT(packed, 0);
  EXPECT_EQ(packed, int64_t(std::filesystem::file_size(dir / "S_UPS.ABF")));
  EXPECT_EQ(FCOMPRESS(dir / "NADA.DBF", dir / "NADA.ABF"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir / "NADA.ABF"));
  EXPECT_EQ(FCOMPRESS(dir / "S_UPS.DBF", dir / "SEM/PASTA.ABF"), -1);
  std::filesystem::create_directories(dir / "restaura");
  EXPECT_EQ(FDCOMPRESS(dir / "S_UPS.ABF", dir / "restaura/s_ups.dbf"),
            5000);  // member ignoring case
  EXPECT_EQ(FDCOMPRESS(dir / "NADA.ABF", dir / "restaura/NADA.DBF"), -1);
  // A member of another name is not there: nothing written.
  EXPECT_EQ(FDCOMPRESS(dir / "S_UPS.ABF", dir / "restaura/S_CTR.DBF"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir / "restaura/S_CTR.DBF"));
}

}  // namespace
}  // namespace kav
