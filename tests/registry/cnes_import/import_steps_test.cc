// Steps of the registry import on the toolkit's script console: the
// download of the contracted professionals from a loopback server and the
// backup of the kit.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../shell/toolkit_test_env.h"
#include "base/replacing_file.h"
#include "platform/ftp_loopback.h"
#include "platform/zip_archive.h"
#include "registry/cnes_import/cnes_kit_backup.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/terceiros_archive.h"
#include "registry/cnes_import/terceiros_download.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

class ImportStepsTest : public ToolkitTest {
 protected:
  ImportStepsTest() {
    fs::create_directories(server_ / "cnes");
    fs::create_directories(program_ / "TXTCNES/202611");
  }
  std::string folder() const { return program_ / "TXTCNES/202611"; }
  // Every row of the screen now, one after the other.
  std::string screen_text() const {
    std::string text;
    for (int r = 0; r < Screen::kRows; ++r) text += row(r) + "\n";
    return text;
  }
  bool download() {
    ScopedFtp scoped(&ftp_);
    return IMPORTA_TERCEIROS_BRASIL(program_.path(), folder(), "202611", "35");
  }

  TempDir server_, program_;
  LoopbackFtp ftp_{server_.path()};
};

TEST_F(ImportStepsTest, DownloadTakesTheLastListedCandidate) {
  write(server_ / "cnes/TERCEIROSBRASIL_202611.ZIP", "first");
  write(server_ / "cnes/TerceirosBrasil35_202611.zip", "second, listed later");
  write(server_ / "cnes/TerceirosBrasil35.zip", "not a download candidate");
  write(program_ / "TerceirosBrasil35_202611.zip", "a copy in the program folder");
  ASSERT_TRUE(download());
  EXPECT_EQ(read(folder() + "/TerceirosBrasil35_202611.zip"), "second, listed later");
  EXPECT_FALSE(fs::exists(program_ / "TerceirosBrasil35_202611.zip"));
  const std::string text = screen_text();
  EXPECT_NE(text.find("Aguarde, baixando TerceirosBrasil35_202611.zip"), std::string::npos) << text;
  EXPECT_NE(text.find("- Completo"), std::string::npos) << text;
  EXPECT_EQ(ftp_.hosts(), std::vector<std::string>{"ftp.datasus.gov.br"});

  // Nothing on the server for the competence: no download, no failure.
  fs::remove_all(server_ / "cnes");
  fs::create_directories(server_ / "cnes");
  ASSERT_TRUE(download());
}

TEST_F(ImportStepsTest, DownloadFailuresSayWhyAndKeepTheFolder) {
  write(server_ / "cnes/TerceirosBrasil_202611.zip", std::string(4000, 'z'));
  write(folder() + "/TerceirosBrasil_202611.zip", "the archive already here");
  write(program_ / "TerceirosBrasil_202611.zip", "and its copy");
  const struct {
    LoopbackFtp::Mode mode;
    const char* shows;
  } cases[] = {
      {LoopbackFtp::Mode::kBreakDownloads, "- ERRO! Nao foi possivel baixar o arquivo."},
      {LoopbackFtp::Mode::kRefuseLogin, "mensagem: 530 Login incorrect."},
      {LoopbackFtp::Mode::kUnreachable, "erro na Conexão: Connection refused"},
  };
  for (const auto& c : cases) {
    start("");
    ftp_.set_mode(c.mode);
    EXPECT_FALSE(download()) << c.shows;
    const std::string text = screen_text();
    EXPECT_NE(text.find(c.shows), std::string::npos) << text;
    EXPECT_EQ(read(folder() + "/TerceirosBrasil_202611.zip"), "the archive already here");
    EXPECT_EQ(read(program_ / "TerceirosBrasil_202611.zip"), "and its copy");
  }

  // An archive over the largest the download takes (a sparse file on the
  // server): refused naming it, nothing of it kept.
  ftp_.set_mode(LoopbackFtp::Mode::kServe);
  start("");
  fs::resize_file(server_ / "cnes/TerceirosBrasil_202611.zip", kTerceirosArchiveLimit + 1);
  EXPECT_FALSE(download());
  EXPECT_NE(screen_text().find("FTP: arquivo TerceirosBrasil_202611.zip com mais de 536870912 "
                               "bytes"),
            std::string::npos)
      << screen_text();
  EXPECT_EQ(read(folder() + "/TerceirosBrasil_202611.zip"), "the archive already here");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
  fs::remove(server_ / "cnes/TerceirosBrasil_202611.zip");

  // The settings file names a server the program cannot use.
  ftp_.set_mode(LoopbackFtp::Mode::kServe);
  for (const auto& [address, shows] : std::vector<std::pair<std::string, std::string>>{
           {"http://ftp.example.org/cnes/", "Protocolo conectado diferente de FTP."},
           {"ftp:// bad host/", "Caminho Invalido ftp:// bad host/"}}) {
    start("");
    write(program_ / "KAVFTP.CFG", "CNES=" + address + "\n");
    EXPECT_FALSE(download()) << address;
    EXPECT_NE(screen_text().find(shows), std::string::npos) << screen_text();
  }
}

// An archive whose profterc.txt lists no professionals, or junk, is
// refused with a message and its profterc.txt erased; one that lists
// them passes.
TEST_F(ImportStepsTest, TheProfessionalsOfTheArchiveAreCheckedWhenUnpacked) {
  const std::string good = "2000024898000000000001322205100002020200101        ";
  const struct {
    std::string text;
    const char* shows;  // "" when it passes
  } cases[] = {
      {"", "Arquivo profterc.txt invalido : NENHUMA LINHA DE DADOS"},
      {std::string(3000, 'j') + "\r\n" + std::string(3000, 'k') + "\r\n",
       "Arquivo profterc.txt invalido : LINHA 2 COM CNES INVALIDO"},
      {"PROFTERC202611\r\n" + good + "\r\n", ""},
  };
  for (const auto& c : cases) {
    start("");
    write(program_ / "profterc.txt", c.text);
    ASSERT_TRUE(zip_pack(folder() + "/TerceirosBrasil_202611.zip", {program_ / "profterc.txt"}, 5,
                         "", nullptr)
                    .ok());
    const bool passed = VALIDA_TERCEIROS_BRASIL(folder(), "202611", "35");
    EXPECT_EQ(passed, *c.shows == '\0') << c.shows;
    EXPECT_EQ(fs::exists(folder() + "/profterc.txt"), passed) << c.shows;
    if (*c.shows) {
      EXPECT_NE(screen_text().find(c.shows), std::string::npos) << screen_text();
      EXPECT_NE(screen_text().find("Atualize o arquivo novamente!"), std::string::npos);
    }
  }
}

TEST(DownloadProgress, PercentOrATurningMark) {
  EXPECT_EQ(download_progress(512, 1024), "  50.00%");
  EXPECT_EQ(download_progress(1024, 1024), " 100.00%");
  EXPECT_EQ(download_progress(0, 1024).substr(0, 1), "-");
  EXPECT_EQ(download_progress(5, 0).substr(0, 1), "\\");
  EXPECT_EQ(download_progress(6, 0).substr(0, 1), "|");
  EXPECT_EQ(download_progress(7, 0).substr(0, 1), "/");
}

TEST_F(ImportStepsTest, BackupHoldsTheKitOrStopsTheRun) {
  for (const std::string& name : kit_check_files("202611")) {
    write(folder() + "/" + name, name + " content\r\n");
  }
  // The clock of the test: 07/03/2024 09:05:00.
  const std::string archive = folder() + "/TXT_BKP_20240307090500.ZIP";
  EXPECT_EQ(kit_backup_name(), "TXT_BKP_20240307090500.ZIP");
  ASSERT_TRUE(REALIZA_BKP_TXT_CNES(folder(), "202611"));
  std::vector<std::string> members;
  ASSERT_TRUE(zip_list(archive, &members).ok());
  EXPECT_EQ(members, kit_check_files("202611"));
  EXPECT_NE(screen_text().find("TXT_BKP_20240307090500.ZIP gerado!"), std::string::npos);
  EXPECT_NE(screen_text().find("nfces073.txt :   100%"), std::string::npos) << screen_text();

  // A kit file gone: no archive, and the run is told to stop (a key for
  // the message).
  fs::remove(archive);
  fs::remove(folder() + "/lfces006.txt");
  start(" ");
  EXPECT_FALSE(REALIZA_BKP_TXT_CNES(folder(), "202611"));
  EXPECT_FALSE(fs::exists(archive));
  bool told = false;
  for (size_t w = 0; w < waits(); ++w) {
    told = told || row_at_wait(w, 23).find("COPIA DE SEGURANCA NAO GERADA") != std::string::npos;
  }
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace kav
