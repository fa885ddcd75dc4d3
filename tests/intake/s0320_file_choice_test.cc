// The choice of the APAC/RAAS import's file: "AP" before "AA", a "*"
// listing, the processing mode, and RAAS files in the normal mode only.
#include "intake/apac_screen/s0320_file_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lookup_fixture.h"

namespace kav {
namespace {

class FileChoice : public LookupTest {
 protected:
  FileChoice() : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir_);
    std::filesystem::create_directory(file("IMPORTA"));
  }
  ~FileChoice() override { std::filesystem::current_path(previous_); }

  void Put(const std::string& name) { std::ofstream(file("IMPORTA/" + name)) << name; }
  // Runs the choice on `keys`; the screens it showed are kept.
  bool Choose(const std::string& keys) {
    Keys(keys);
    choice_ = {};
    return choose_apac_file("202611", &choice_);
  }
  bool Shown(const std::string& text) const {
    for (const Screen& s : console_->screens())
      for (int r = 0; r < 25; ++r)
        if (s.latin1_text(r, 0, 80).find(text) != std::string::npos) return true;
    return false;
  }

  std::string previous_;
  ApacImportChoice choice_;
};

TEST_F(FileChoice, ApBeforeAaAndTheModes) {
  Put("APX.NOV");
  Put("AAX.NOV");
  Put("AAY.NOV");
  ASSERT_TRUE(Choose("<ENTER>X<ENTER><ENTER><ENTER>"));
  EXPECT_EQ(choice_.name, "APX.NOV");
  EXPECT_FALSE(choice_.raas);
  EXPECT_EQ(choice_.mode, ApacMode::kNormal);

  ASSERT_TRUE(Choose("<ENTER>Y<ENTER><ENTER><ENTER>"));
  EXPECT_EQ(choice_.name, "AAY.NOV");
  EXPECT_TRUE(choice_.raas);

  // A replacement asks for the batch it replaces.
  ASSERT_TRUE(Choose("<ENTER>X<ENTER><ENTER>3<ENTER>42<ENTER>01122026<ENTER>"));
  EXPECT_EQ(choice_.mode, ApacMode::kSubstitution);
  EXPECT_EQ(choice_.replaced_batch, 42);
  EXPECT_EQ(choice_.replaced_date, "20261201");

  // A RAAS file only in the normal mode: back to the choice, then Esc.
  EXPECT_FALSE(Choose("<ENTER>Y<ENTER><ENTER>2<ENTER> <ESC>"));
  EXPECT_TRUE(Shown("Producao RAAS, apenas processamento NORMAL"));
  EXPECT_FALSE(Choose("<ENTER>Z<ENTER><ENTER><ENTER> <ESC>"));
  EXPECT_TRUE(Shown("ARQUIVO NAO ENCONTRADO"));
}

TEST_F(FileChoice, AStarListsTheMatchingFiles) {
  Put("APX1.NOV");
  Put("AAX2.NOV");
  ASSERT_TRUE(Choose("<ENTER>X*<ENTER><ENTER><ENTER><DOWN><ENTER>"));
  EXPECT_TRUE(choice_.name == "APX1.NOV" || choice_.name == "AAX2.NOV") << choice_.name;
  EXPECT_FALSE(Choose("<ENTER>Q*<ENTER><ENTER><ENTER> "));
  EXPECT_TRUE(Shown("NAO FOI ENCONTRADO NENHUM ARQUIVO"));
}

}  // namespace
}  // namespace kav
