// kavfix raas: synthetic RAAS files for a small state installation, read
// back through the import's staging (RaasStage), check fields
// (RaasCheck) and verification (RaasVerification, on the folder's own
// registry and stored records): every variant's check fields agree, the
// patients known by their CPF only keep their own lines, and each fault
// drops (or cancels) exactly what it was put on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "../shell/toolkit_test_env.h"
#include "base/replacing_file.h"
#include "base/trim.h"
#include "identifiers.h"
#include "intake/raas_file/raas_check.h"
#include "intake/raas_import/raas_stage.h"
#include "intake/raas_import/raas_verification.h"
#include "production_fixture.h"
#include "raas_file_writer.h"
#include "state.h"
#include "state_writer.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"
#include "temp_dir.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

constexpr RaasLineType kTypes[] = {RaasLineType::kHomeRecord, RaasLineType::kHomeAction,
                                   RaasLineType::kPsiRecord, RaasLineType::kPsiAction};

// A record or line by instrument, establishment, CNS and CPF.
using Who = std::tuple<std::string, std::string, std::string, std::string>;

Who who_of(const RaasFileRecord& r) { return {r.instrument, r.cnes, r.cns, r.cpf}; }

Who who_of(RaasLineType type, const RaasWork& w) {
  const bool rec = is_record(type);
  return {std::string(w[rec ? "RA_INSRG" : "RAPA_INSRG"]), rtrim(w[rec ? "RA_UID" : "RAPA_UID"]),
          rtrim(w[rec ? "RA_CNSPCT" : "RAPA_CNSPC"]), rtrim(w[rec ? "RA_CPFPCT" : "RAPA_CPFPC"])};
}

struct RaasFileTestState {
  static StateOptions options() {
    StateOptions o;
    o.establishments = 12;
    o.procedures = 30;
    o.professionals = 20;
    return o;
  }
};

class RaasFileTest : public StateFolderTest<RaasFileTestState> {
 protected:
  void SetUp() override { dir_ = Copy(); }

  RaasFileReport Write(const RaasFileOptions& o) {
    RaasFileReport r;
    const Status st = write_raas_file(dir_, o, nullptr, &r);
    EXPECT_TRUE(st.ok()) << st.message();
    return r;
  }

  // Stages the file; false when its header is not recognised.
  bool Stage(const RaasFileReport& r) {
    std::string text;
    EXPECT_TRUE(read_file(r.path, &text).ok());
    if (!RaasHeader::recognise(std::string_view(text).substr(0, kRaasHeaderBytes), &header_))
      return false;
    stage_ = std::make_unique<RaasStage>(header_, tmp_ / "stage");
    const Status st = stage_->Load(r.path, "35", nullptr);
    EXPECT_TRUE(st.ok()) << st.message();
    return st.ok();
  }

  // The lines of a type kept by the verification (all when `verification`
  // is null), by who they are about.
  std::map<Who, int> Kept(RaasLineType type, const RaasVerification* verification) {
    std::map<Who, int> out;
    const RaasLineType record = type == RaasLineType::kHomeAction  ? RaasLineType::kHomeRecord
                                : type == RaasLineType::kPsiAction ? RaasLineType::kPsiRecord
                                                                   : type;
    EXPECT_TRUE(stage_->Rewind(type).ok());
    RaasStaged s;
    bool more = false;
    while (stage_->Next(type, &s, &more).ok() && more) {
      if (verification != nullptr && verification->dropped(record, s.key)) continue;
      ++out[who_of(type, RaasWork(s.work, raas_work_layout(type)))];
    }
    return out;
  }

  // Runs the verification with a store on the folder; the findings' texts.
  std::vector<std::string> Verify(std::unique_ptr<RaasVerification>* out) {
    MemoryColourTable colours;
    std::unique_ptr<ScriptConsole> console;
    start_toolkit("", &colours, &console);
    RecordingStoreUi ui;
    Store store(StoreContext{.folder = dir_, .ui = &ui});
    install_store(&store);
    std::vector<std::string> texts;
    *out = std::make_unique<RaasVerification>(stage_.get(), header_);
    bool abandoned = true;
    const Status st = (*out)->Run(
        [&](const RaasFinding& f) {
          if (f.drops) texts.push_back(f.text);
          return true;
        },
        [](int, uint64_t, uint64_t) { return true; }, &abandoned);
    EXPECT_TRUE(st.ok()) << st.message();
    EXPECT_FALSE(abandoned);
    EXPECT_TRUE(store.workspace().CloseAll().ok());
    install_store(nullptr);
    return texts;
  }

  std::string dir_;
  RaasHeader header_;
  std::unique_ptr<RaasStage> stage_;
};

TEST_F(RaasFileTest, EveryVariantsCheckFieldsAgree) {
  for (const char* comp :
       {"201210", "201305", "201508", "202403", "202404", "202609", "202610", ""}) {
    RaasFileOptions o;
    o.competence = comp;
    o.records = 40;
    o.max_lines = 5;
    const RaasFileReport r = Write(o);
    EXPECT_EQ(r.path, dir_ + "/IMPORTA/AAKAVFIX.NOV") << comp;
    ASSERT_TRUE(Stage(r)) << comp;
    const std::string want = *comp ? comp : "202611";
    EXPECT_EQ(header_.competence(), want);
    EXPECT_EQ(header_.control(), digits(uint64_t(r.control), 4));
    EXPECT_EQ(stage_->foreign_unit(), "") << comp;
    // Blocks of four records of one instrument, 1 to 5 lines each.
    EXPECT_EQ(stage_->count(RaasLineType::kHomeRecord), 20u) << comp;
    EXPECT_EQ(stage_->count(RaasLineType::kPsiRecord), 20u) << comp;
    EXPECT_EQ(stage_->count(RaasLineType::kHomeAction) + stage_->count(RaasLineType::kPsiAction),
              8u * 15)
        << comp;
    int cpf_only = 0;
    for (const RaasLineType t : kTypes) {
      const RaasCheck check(t, want);
      ASSERT_TRUE(stage_->Rewind(t).ok());
      RaasStaged s;
      bool more = false;
      while (stage_->Next(t, &s, &more).ok() && more) {
        EXPECT_TRUE(check.agrees(s.work)) << comp << " " << raas_type_code(t);
        const RaasWork w(s.work, raas_work_layout(t));
        if (is_record(t)) cpf_only += std::get<2>(who_of(t, w)).empty();
      }
    }
    EXPECT_EQ(cpf_only, want >= "202404" ? 20 : 0) << comp;
  }
}

// Every record of a clean file is kept with all its lines: the two
// patients known by their CPF only in one establishment and start date
// each with their own.
TEST_F(RaasFileTest, ACleanFilePassesTheVerificationWhole) {
  RaasFileOptions o;
  o.records = 48;
  o.max_lines = 7;
  const RaasFileReport r = Write(o);
  ASSERT_TRUE(Stage(r));
  std::unique_ptr<RaasVerification> v;
  EXPECT_EQ(Verify(&v), std::vector<std::string>{});
  std::map<Who, int> lines;
  for (const RaasLineType t : {RaasLineType::kHomeAction, RaasLineType::kPsiAction})
    for (const auto& [who, n] : Kept(t, v.get())) lines[who] += n;
  int cpf_only = 0;
  for (const RaasFileRecord& rec : r.records) {
    EXPECT_EQ(lines[who_of(rec)], rec.lines) << std::get<1>(who_of(rec));
    cpf_only += rec.cns.empty();
  }
  EXPECT_EQ(cpf_only, 24);
  EXPECT_EQ(Kept(RaasLineType::kHomeRecord, v.get()).size() +
                Kept(RaasLineType::kPsiRecord, v.get()).size(),
            48u);
}

TEST_F(RaasFileTest, EachFaultDropsTheRecordsItWasPutOn) {
  struct Case {
    const char* faults;
    const char* text;
  };
  const Case cases[] = {
      {"verificador:4", "ERRO DE ESTRUTURA INTERNA DO ARQUIVO! GERE NOVAMENTE."},
      {"quantidade:4", "ACOES NAO ENCONTRADAS OU EM DUPLICIDADE!"},
      {"repetida:4", "DOCUMENTO REPETIDO NA REMESSA-TODAS SERAO ELIMINADAS"},
  };
  for (const Case& c : cases) {
    RaasFileOptions o;
    o.records = 200;
    o.max_lines = 4;
    ASSERT_TRUE(parse_raas_file_faults(c.faults, &o.faults).ok());
    const RaasFileReport r = Write(o);
    ASSERT_TRUE(Stage(r));
    std::unique_ptr<RaasVerification> v;
    const std::vector<std::string> texts = Verify(&v);
    EXPECT_EQ(texts, std::vector<std::string>(8, c.text)) << c.faults;
    std::map<Who, int> kept;
    for (const RaasLineType t : kTypes)
      for (const auto& [who, n] : Kept(t, v.get())) kept[who] += n;
    int faulty = 0;
    for (const RaasFileRecord& rec : r.records) {
      const bool bad = rec.fault != RaasFileFault::kNone;
      faulty += bad;
      EXPECT_EQ(kept.count(who_of(rec)), bad ? 0u : 1u) << c.faults;
    }
    EXPECT_EQ(faulty, 8) << c.faults;
  }
}

TEST_F(RaasFileTest, AForeignUnitIsFoundAndBadOptionsAreRefused) {
  RaasFileOptions o;
  o.records = 10;
  ASSERT_TRUE(parse_raas_file_faults("uf:1", &o.faults).ok());
  ASSERT_TRUE(Stage(Write(o)));
  EXPECT_EQ(stage_->foreign_unit(), "33");

  for (const auto& [records, lines, comp, name] :
       {std::tuple<uint64_t, int, const char*, const char*>{0, 4, "", "KAVFIX"},
        {10, 0, "", "KAVFIX"},
        {10, 100, "", "KAVFIX"},
        {10, 4, "202613", "KAVFIX"},
        {10, 4, "200712", "KAVFIX"},
        {10, 4, "", "a/b"}}) {
    RaasFileOptions bad;
    bad.records = records;
    bad.max_lines = lines;
    bad.competence = comp;
    bad.name = name;
    bad.output = "";
    EXPECT_EQ(write_raas_file(dir_, bad, nullptr, nullptr).code(), Status::Code::kInvalid)
        << records << " " << lines << " " << comp << " " << name;
  }
  RaasFileFaultShares shares;
  EXPECT_FALSE(parse_raas_file_faults("verificador:40,repetida:11", &shares).ok());
}

}  // namespace
}  // namespace kav::kavfix::testing
