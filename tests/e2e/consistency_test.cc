// The consistency run from the production menu of the real kav32, on the
// demo with its month already loaded: the parameters taken as they come,
// the reports written to files, the outcome in the control record; and the
// same after a registry row was changed outside the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "imported_demo.h"

namespace kav {
namespace {

// Produção, its eighth entry, the parameters as they come, the sex
// advisories and the occurrence report to their files.
const std::string kConsistency =
    " <RIGHT><RIGHT><ENTER><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><ENTER>"
    "<ENTER><ENTER>R<ENTER><ENTER>R<ENTER> ";

class ConsistencyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    base_ = new TempDir;
    const std::string cmd =
        "'" + kBin + "/kavfix' demo '" + *base_ / "kav" + "' --carregada >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static void TearDownTestSuite() { delete base_; }

  ConsistencyTest() : folder_(dir_ / "kav"), kav_(folder_) {
    std::filesystem::copy(*base_ / "kav", folder_, std::filesystem::copy_options::recursive);
  }

  std::string Control(const char* field) const {
    std::unique_ptr<xbase::Table> t;
    EXPECT_TRUE(xbase::Table::Open(folder_ + "/S_CTR.DBF", &t).ok());
    return t ? field_value(*t, field) : "";
  }

  static inline TempDir* base_ = nullptr;
  TempDir dir_;
  std::string folder_;
  Kav32Run kav_;
};

TEST_F(ConsistencyTest, TheLoadedMonthPasses) {
  ASSERT_EQ(kav_.run(kConsistency + kLeave, {"A", "K"}), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("FASE 8/8 - VERIFICANDO RAAS        100.00%"));
  EXPECT_TRUE(kav_.shown("CONSISTENCIA CONCLUIDA !"));
  EXPECT_FALSE(kav_.shown("!PROBLEMAS ENCONTRADOS NA CONSISTENCIA!"));
  EXPECT_EQ(Control("CTR_CONS"), "S");
  const std::string report = read_all(folder_ + "/R0350.NOV");
  EXPECT_NE(report.find("RELATORIO DE OCORRENCIAS NA CONSISTENCIA"), std::string::npos);
  EXPECT_NE(report.find("LEGENDA DE GRUPO DE OCORRENCIAS"), std::string::npos);
}

TEST_F(ConsistencyTest, AChangedRegistryRowStopsTheGrossValue) {
  const std::string cmd =
      "'" + kBin + "/kavfix' adulterar '" + folder_ + "' --integridade-ups 1 >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The problems and their framed notice each wait for a key.
  ASSERT_EQ(kav_.run(kConsistency + "  " + kLeave, {"A", "K"}), 0) << kav_.last_screen();
  EXPECT_TRUE(kav_.shown("!PROBLEMAS ENCONTRADOS NA CONSISTENCIA!"));
  EXPECT_TRUE(kav_.shown("FORAM ENCONTRADOS PROBLEMAS NA BASE DURANTE A CONSISTENCIA"));
  EXPECT_EQ(Control("CTR_CONS"), "N");
  EXPECT_NE(read_all(folder_ + "/R0350.NOV").find("GRV DPRA"), std::string::npos);
}

}  // namespace
}  // namespace kav
