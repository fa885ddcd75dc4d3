// kavfix demo --carregada: the demo's installation with its registry,
// budget and a month of production in the tables, read back: rows in every
// production table, checksums and indexes the program takes as they are,
// the establishments in the demo's municipality, and faults among the
// lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "command.h"
#include "demo.h"
#include "index_check.h"
#include "installation_fixture.h"
#include "kav32_run.h"
#include "production_fixture.h"
#include "reference_kit.h"
#include "store/catalog.h"
#include "store/record_checksum.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

class LoadedDemoTest : public InstallationTest {
 protected:
  static void SetUpTestSuite() {
    suite_ = new TempDir;
    ASSERT_EQ(kDemoCommand.run({folder(), "--carregada"}), 0);
  }
  static void TearDownTestSuite() { delete suite_; }
  static std::string folder() { return *suite_ / "demo"; }

  static inline TempDir* suite_ = nullptr;
};

TEST_F(LoadedDemoTest, TheDemosMunicipalityWithItsEstablishments) {
  std::map<std::string, std::string> ss = LastRecord(folder(), "S_SS");
  EXPECT_EQ(ss["SS_IN"], "M");
  EXPECT_EQ(ss["SS_GESTAO"], kDemoMunicipality);
  EXPECT_EQ(LastRecord(folder(), "S_CTR")["CTR_MVM"], kDemoCompetence);
  EXPECT_EQ(LastRecord(folder(), "S_CTR")["CTR_CRD"], "A");
  const std::vector<Row> establishments = rows_of(folder(), "S_UPS.DBF");
  EXPECT_EQ(establishments.size(), size_t(kLoadedDemoEstablishments));
  for (const Row& u : establishments)
    EXPECT_EQ(u.at("UPS_MN"), kDemoMunicipality) << u.at("UPS_ID");
  const std::vector<Row> places = rows_of(folder(), "CADMUN.DBF");
  EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const Row& r) {
    return r.at("CODUF") + r.at("CODMUNIC") == kDemoMunicipality &&
           r.at("CONDIC") == ss["SS_CONDIC"];
  }));
}

TEST_F(LoadedDemoTest, EveryProductionTableHasRowsOfTheOpenMovement) {
  const struct {
    const char* file;
    const char* movement;  // "" for tables of earlier movements only
  } tables[] = {{"S_PRD.DBF", "PRD_MVM"}, {"S_BPI.DBF", "BPI_MVM"}, {"S_APA.DBF", "APA_MVM"},
                {"S_PAP.DBF", ""},        {"S_RAS.DBF", "RA_MVM"},  {"S_RAPA.DBF", ""},
                {"S_BPIHST.DBF", ""},     {"S_PRDHST.DBF", ""}};
  for (const auto& t : tables) {
    const std::vector<Row> rows = rows_of(folder(), t.file);
    EXPECT_FALSE(rows.empty()) << t.file;
    if (*t.movement == '\0') continue;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
      return r.at(t.movement) == kDemoCompetence;
    })) << t.file;
  }
  // Faults among the lines: patients without a name.
  const std::vector<Row> bpai = rows_of(folder(), "S_BPI.DBF");
  EXPECT_TRUE(std::any_of(bpai.begin(), bpai.end(),
                          [](const Row& r) { return r.at("BPI_NMPAC").empty(); }));
}

TEST_F(LoadedDemoTest, ChecksumsAndIndexesAreTheProgramsOwn) {
  expect_valid_checksums(folder());
  for (const char* alias : {"UPS", "UPSPRF", "IPU", "PRD", "BPI", "APA", "PAP", "RAS", "RAPA"}) {
    const CatalogEntry& e = *find_catalog_entry(alias);
    std::string indexes;
    for (const CatalogIndex& ix : e.indexes) indexes += std::string(ix.tag) + ".NTX ";
    EXPECT_TRUE(indexes_agree(folder(), e.table_file(), indexes)) << alias;
  }
  // On a copy, so that the suite's folder stays as made: kav32 starts and
  // ends, and the store opens every table, without rebuilding an index.
  copy_folder(folder(), dir());
  Kav32Run kav(dir());
  EXPECT_EQ(kav.run(" <LEFT><ENTER>", {"A", "K"}), 0) << kav.err();
  EXPECT_TRUE(kav.shown("MENU INICIAL")) << kav.last_screen();
  EXPECT_EQ(OpenEverything(dir()), std::vector<std::string>{});
}

TEST_F(LoadedDemoTest, RefusedOverAnInstallationWithoutForce) {
  copy_folder(folder(), dir());
  const auto bytes = bytes_of(dir(), {"S_PRD.DBF", "S_UPS.DBF"});
  EXPECT_EQ(kDemoCommand.run({dir(), "--carregada"}), 2);
  EXPECT_EQ(bytes_of(dir(), {"S_PRD.DBF", "S_UPS.DBF"}), bytes);
}

}  // namespace
}  // namespace kav::kavfix::testing
