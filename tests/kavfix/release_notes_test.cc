// LERNOTAS.TXT: written by install and demo, printed by F8 at the login.
#include "release_notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../shell/toolkit_test_env.h"
#include "admin/fautor_uso_access_rights.h"
#include "base/file_resolver.h"
#include "base/replacing_file.h"
#include "demo.h"
#include "installation.h"
#include "installation_fixture.h"
#include "platform/printer.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/store_bridge.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"
#include "temp_dir.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

std::string notes_in(const std::string& folder) {
  std::string text;
  EXPECT_TRUE(read_file(folder + "/" + kReleaseNotesFile, &text).ok()) << folder;
  return text;
}

TEST(ReleaseNotes, SayTheVersionWhatWorksAndWhatIsStillBuilt) {
  const std::string notes = release_notes();
  for (const char* part : {"NOTAS DA VERSÃO 06.05", "1. O QUE JÁ FUNCIONA", "2. NOVIDADES",
                           "3. AINDA EM DESENVOLVIMENTO", "ROTINA EM DESENVOLVIMENTO",
                           "IMP.TXT CNES", "Importação de Orçamento Ambulatorial"}) {
    EXPECT_NE(notes.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(notes.find('\n'), notes.find("\r\n") + 1);  // DOS lines, as the reports
  EXPECT_EQ(notes.substr(notes.size() - 2), "\r\n");
}

class ReleaseNotesFolderTest : public InstallationTest {};

TEST_F(ReleaseNotesFolderTest, InstallAndDemoWriteTheNotesAndForceReplacesOldOnes) {
  ASSERT_TRUE(Install(municipal()).ok());
  EXPECT_EQ(notes_in(dir()), release_notes());

  const std::string demo = tmp_ / "demo";
  ASSERT_TRUE(make_demo(demo, false).ok());
  EXPECT_EQ(notes_in(demo), release_notes());

  // Notes of an older version, in another case, give way to these.
  fs::remove(fs::path(demo) / kReleaseNotesFile);
  std::ofstream(fs::path(demo) / "LerNotas.txt") << "versao antiga\n";
  EXPECT_FALSE(make_demo(demo, false).ok());
  ASSERT_TRUE(make_demo(demo, true).ok());
  EXPECT_EQ(notes_in(demo), release_notes());
  EXPECT_FALSE(fs::exists(fs::path(demo) / "LerNotas.txt"));
  for (const auto& e : fs::directory_iterator(demo)) {
    EXPECT_FALSE(is_temporary_name(e.path().filename().string())) << e.path();
  }
}

// The login of a fresh installation, on a script console.
class ReleaseNotesLoginTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(complete_spec(&spec_).ok());
    ASSERT_TRUE(install(folder_, spec_, false).ok());
    store_ = std::make_unique<Store>(StoreContext{.folder = folder_, .ui = &ui_});
    install_store(store_.get());
  }
  void TearDown() override {
    store_->workspace().CloseAll();
    install_store(nullptr);
  }
  void begin(const std::string& keys) {
    start(keys);
    shell().header_data = [this] { return header_data_from_store(*store_); };
  }

  TempDir tmp_;
  std::string folder_ = tmp_ / "inst";
  InstallSpec spec_ = municipal();
  RecordingStoreUi ui_;
  std::unique_ptr<Store> store_;
};

TEST_F(ReleaseNotesLoginTest, F8AtTheLoginPrintsTheInstalledNotes) {
  RecordingPrinter printer;
  ScopedPrinter scoped(&printer);
  begin("<F8><ESC>");
  std::vector<std::string> rights;
  EXPECT_FALSE(FAUTOR_USO(&rights, "ACESSAR"));
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].data, release_notes());
  EXPECT_EQ(printer.jobs[0].title, kReleaseNotesFile);
  EXPECT_EQ(console->keys_left(), 0u);
}

}  // namespace
}  // namespace kav::kavfix::testing
