// The registry import killed while the new registry is being written: the
// registry in use stays whole, and the next start says so and clears what
// the run left.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "command_output.h"
#include "derivation_folder.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRegistry[] = {"S_UPS.DBF",    "S_SRV.DBF",    "S_EMU.DBF",    "S_UPSPRF.DBF",
                                     "S_MNT.DBF",    "S_UPSGES.DBF", "S_UPSHA.DBF",  "S_UPSRC.DBF",
                                     "S_EQUIPE.DBF", "S_PRFIRR.DBF", "S_CD.DBF",     "CADMUN.DBF",
                                     "S_MN.DBF",     "S_SS.DBF",     "CADGESMN.DBF"};

class KilledReplacementTest : public DerivationFolder {
 protected:
  std::map<std::string, std::vector<std::string>> registry() const {
    std::map<std::string, std::vector<std::string>> tables;
    for (const char* name : kRegistry) tables[name] = records(path(name));
    return tables;
  }
  // Starts kav32 on the import and kills it once the new professionals'
  // table is being written; false when the run ended first.
  bool kill_during_replacement() {
    kav_.start(std::string(kOpen) + kConfirm + " " + kLeave, {"A", "K"});
    const std::string writing = path("CADASTRO.NOVO/S_UPSPRF.DBF");
    bool caught = false;
    while (!caught && kav_.running()) {
      caught = fs::exists(writing);
      if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kav_.kill();
    kav_.wait();
    return caught;
  }
};

TEST_F(KilledReplacementTest, TheOldRegistryStaysWhole) {
  import();
  // A start of its own first, so that what every start does is done.
  ASSERT_EQ(run(" <LEFT><ENTER>"), 0) << dump_;
  const auto before = registry();
  ASSERT_GT(before.at("S_UPSPRF.DBF").size(), 0u);

  use_competence("202611", "--estabelecimentos 200 --vinculos 150000");
  ASSERT_TRUE(kill_during_replacement()) << "the import ended before it could be killed";
  EXPECT_EQ(registry(), before);
  EXPECT_TRUE(fs::exists(path("CADASTRO.NOVO")));
  EXPECT_EQ(command_output("'" KAV_BIN_DIR "/dbftool' check '" + path("S_UPSPRF.DBF") + "' '" +
                           path("UPSPRF01.NTX") + "' >/dev/null && echo ok"),
            "ok\n");

  // The next start clears the new files and says the registry was kept.
  ASSERT_EQ(run("  <LEFT><ENTER>"), 0) << dump_;
  EXPECT_TRUE(shown("DE-PARA INTERROMPIDO: CADASTRO ANTERIOR MANTIDO"));
  EXPECT_FALSE(fs::exists(path("CADASTRO.NOVO")));
  EXPECT_EQ(registry(), before);
}

}  // namespace
}  // namespace kav
