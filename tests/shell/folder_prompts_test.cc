#include "shell/common/folder_prompts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/latin1.h"
#include "base/mem_file.h"
#include "store/array_file.h"
#include "temp_dir.h"
#include "toolkit_test_env.h"

namespace kav {
namespace {

// The toolkit in a scratch program folder (the working directory) holding
// the folders "Dados" and "VBQ".
class FolderPromptTest : public ToolkitTest {
 protected:
  FolderPromptTest() : previous_(std::filesystem::current_path()) {
    std::filesystem::create_directory(folder_ / "Dados");
    std::filesystem::create_directory(folder_ / "VBQ");
    std::filesystem::current_path(folder_.path());
  }
  ~FolderPromptTest() override { std::filesystem::current_path(previous_); }

  // Starts the keys with a mark on the screen that the prompt must put back.
  void keys(const std::string& script) {
    start(script);
    screen().put(10, 0, std::string(80, '#'), make_attr(7, 0));
  }
  void expect_screen_restored() { EXPECT_EQ(row(10), std::string(80, '#')); }
  // The text of the folder field at the n-th wait.
  std::string field_at_wait(size_t wait) const { return at_wait(wait).latin1_text(14, 19, 40); }
  std::string saved_shipment_folder() {
    MemFile mem;
    EXPECT_TRUE(MemFile::Read(folder_ / "KAVPATH.MEM", &mem).ok());
    return mem.text("CDRVPATVBQ").value_or("(none)");
  }

  TempDir folder_;
  std::filesystem::path previous_;
};

TEST_F(FolderPromptTest, ShipmentFolderIsCheckedSavedAndOfferedAgain) {
  keys("Dados<ENTER>");
  EXPECT_EQ(VERIF_DRV_VBQ(), "Dados/");                       // the case as typed, "/" appended
  EXPECT_EQ(field_at_wait(0), "VBQ" + std::string(37, ' '));  // the default first
  EXPECT_NE(at_wait(0).latin1_text(11, 8, 62).find("Exemplo : VBQ/"), std::string::npos);
  expect_screen_restored();
  EXPECT_EQ(saved_shipment_folder(), "Dados");

  keys("<ENTER>");
  EXPECT_EQ(VERIF_DRV_VBQ(), "Dados/");
  EXPECT_EQ(field_at_wait(0), "Dados" + std::string(35, ' '));
}

TEST_F(FolderPromptTest, FolderIsFoundIgnoringCaseOrByItsFullName) {
  const std::string absolute = folder_ / "Dados";
  const struct {
    std::string typed, answer;
  } cases[] = {{"vbq", "VBQ/"}, {"dados/", "Dados/"}, {absolute, absolute + "/"}, {"/", "/"}};
  for (const auto& c : cases) {
    keys("<CTRL+Y>" + c.typed + "<ENTER>");  // over the folder offered
    EXPECT_EQ(VERIF_DRV_VBQ(), c.answer) << c.typed;
  }
}

TEST_F(FolderPromptTest, MissingFolderIsToldAndAskedAgain) {
  keys("Nenhuma<ENTER>x<ESC>");
  EXPECT_EQ(VERIF_DRV_VBQ(), "");
  ASSERT_EQ(waits(), 10u);
  EXPECT_NE(at_wait(8).latin1_text(23, 0, 80).find(
                "NÃO FOI POSSÍVEL LOCALIZAR O DIRETÓRIO ESPECIFICADO."),
            std::string::npos)
      << at_wait(8).latin1_text(23, 0, 80);
  EXPECT_EQ(field_at_wait(9), "Nenhuma" + std::string(33, ' '));  // asked again
  expect_screen_restored();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "KAVPATH.MEM"));
}

TEST_F(FolderPromptTest, ImportFolderIsKeptInTheSettingsList) {
  keys("<CTRL+Y>Dados<ENTER>");
  std::string path;
  ASSERT_TRUE(VERIF_DRV(&path));
  EXPECT_EQ(path, "Dados/");
  EXPECT_EQ(field_at_wait(0), "IMPORTA" + std::string(33, ' '));
  expect_screen_restored();
  ArrayList list;
  ASSERT_TRUE(RESTARRAY(folder_ / "S_KAVCFG.DBI", &list).ok());
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0], ArrayItem::Text("Dados" + std::string(35, ' ')));

  // The other elements of the list stay as they were.
  list[0] = ArrayItem::Text("VBQ");
  list[4] = ArrayItem::Text("X");
  ASSERT_TRUE(SAVEARRAY(list, folder_ / "S_KAVCFG.DBI").ok());
  keys("<ENTER>");
  ASSERT_TRUE(FDRVPAT(&path));
  EXPECT_EQ(path, "VBQ/");
  ASSERT_TRUE(RESTARRAY(folder_ / "S_KAVCFG.DBI", &list).ok());
  EXPECT_EQ(list[4], ArrayItem::Text("X"));

  keys("<ESC>");
  path = "unchanged";
  EXPECT_FALSE(VERIF_DRV(&path));
  EXPECT_EQ(path, "unchanged");
}

}  // namespace
}  // namespace kav
