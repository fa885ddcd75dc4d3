// kavfix apac: synthetic APAC files for a small state installation, read
// back through the import's own staging (ApacStage): each layout and origin
// recognised with its control sum agreeing, the same APACs giving the same
// work records in both layouts, every variable-part type met, each fault
// found on the APACs it was put on, and bad options refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "apac_file_writer.h"
#include "base/replacing_file.h"
#include "identifiers.h"
#include "intake/apac_file/apac_header.h"
#include "intake/apac_import/apac_stage.h"
#include "production_fixture.h"
#include "state.h"
#include "state_writer.h"
#include "temp_dir.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnit = "35";  // the state's, SP

// A file loaded as the import loads it.
struct Staged {
  ApacFileHeader header;
  std::unique_ptr<ApacStage> stage;
  std::vector<std::string> records;  // the kept work records, in order
};

Staged stage(const std::string& path, const std::string& scratch) {
  Staged s;
  std::string text;
  EXPECT_TRUE(read_file(path, &text).ok()) << path;
  EXPECT_TRUE(recognise_apac_header(std::string_view(text).substr(0, kApacHeaderBytes), &s.header))
      << path;
  s.stage = std::make_unique<ApacStage>(s.header, "202611", kUnit, scratch);
  const Status st = s.stage->Load(path, [](uint64_t) {});
  EXPECT_TRUE(st.ok()) << st.message();
  EXPECT_TRUE(s.stage->Rewind().ok());
  for (;;) {
    ApacRecord r;
    bool more = false;
    EXPECT_TRUE(s.stage->Next(&r, &more).ok());
    if (!more) break;
    s.records.emplace_back(r.data(), apac_record_layout().width());
  }
  return s;
}

std::string_view field(const std::string& record, std::string_view name) {
  return ApacRecord(record.data()).field(name);
}

// A small state installation, made once; each test runs on a copy.
struct ApacFileTestState {
  static StateOptions options() {
    StateOptions o;
    o.establishments = 12;
    o.procedures = 100;
    o.professionals = 20;
    return o;
  }
};

class ApacFileTest : public StateFolderTest<ApacFileTestState> {
 protected:
  void SetUp() override { dir_ = Copy(); }

  ApacFileReport Write(const ApacFileOptions& o) {
    ApacFileReport r;
    const Status st = write_apac_file(dir_, o, nullptr, &r);
    EXPECT_TRUE(st.ok()) << st.message();
    return r;
  }
  Staged Stage(const ApacFileReport& r) { return stage(r.path, tmp_ / "stage"); }

  std::string dir_;
};

TEST_F(ApacFileTest, EveryLayoutAndOriginIsRecognisedAndItsSumAgrees) {
  struct Case {
    ApacLayout layout;
    ApacOrigin origin;
    bool wrong;
  };
  const ApacLayout cur = ApacLayout::kCurrent, old = ApacLayout::kFormer;
  const ApacOrigin apa = ApacOrigin::kApa, qjr = ApacOrigin::kQjr;
  for (const Case& c : {Case{cur, apa, false}, Case{cur, qjr, false}, Case{old, apa, false},
                        Case{old, qjr, false}, Case{cur, apa, true}, Case{old, qjr, true}}) {
    const std::string what = std::string(c.layout == cur ? "atual " : "antigo ") +
                             (c.origin == apa ? "APA" : "QJR") + (c.wrong ? " errado" : "");
    ApacFileOptions o;
    o.layout = c.layout;
    o.origin = c.origin;
    o.apacs = 69;
    o.max_lines = 23;
    o.wrong_control = c.wrong;
    const ApacFileReport r = Write(o);
    EXPECT_EQ(r.path, dir_ + "/IMPORTA/APKAVFIX.NOV") << what;
    const Staged s = Stage(r);
    EXPECT_EQ(s.header.layout, c.layout) << what;
    EXPECT_EQ(s.header.origin, c.origin) << what;
    EXPECT_EQ(s.header.competence(), "202611") << what;
    EXPECT_EQ(s.header.control(), digits(uint64_t(r.control), 4)) << what;
    EXPECT_EQ(s.stage->sums().expected(c.origin) == r.control, !c.wrong) << what;
    EXPECT_TRUE(s.stage->findings().empty()) << what;
    EXPECT_EQ(s.stage->units(), std::set<std::string>{kUnit}) << what;

    // 69 APACs of 1 to 23 lines, three of each: 3 x (1 + ... + 23) lines
    // over records of ten slots (1 for 1-10 lines, 2 for 11-20, 3 for
    // 21-23), continuations counted 1, 2, 3.
    uint64_t bodies = 0, slots = 0;
    std::set<char> letters;
    std::map<std::string, char> last_continuation;
    for (const std::string& rec : s.records) {
      const char cont = field(rec, "APA_CONT")[0];
      bodies += cont == '1';
      char& last = last_continuation[std::string(field(rec, "APA_NUM"))];
      EXPECT_EQ(cont, last == 0 ? '1' : char(last + 1)) << what;
      last = cont;
      for (int n = 1; n <= kApacSlots; ++n)
        slots += field(rec, slot_field("PAP_PA", n)) != std::string(10, ' ');
      letters.insert(field(rec, "APA_VARIA")[0]);
    }
    EXPECT_EQ(bodies, 69u) << what;
    EXPECT_EQ(slots, 3u * 23 * 24 / 2) << what;
    EXPECT_EQ(r.procedures, slots) << what;
    EXPECT_EQ(s.records.size(), 3u * (10 * 1 + 10 * 2 + 3 * 3)) << what;
    EXPECT_EQ(letters, (std::set<char>{'O', 'Q', 'R', 'N', '3', 'B', 'M', 'P', 'T', 'F'})) << what;
  }
}

// The import makes the same work records of an APAC in either layout: the
// main procedure in slot 1, the others in code order, its service and
// classification, the variable part reordered alike.
TEST_F(ApacFileTest, BothLayoutsGiveTheSameWorkRecords) {
  ApacFileOptions o;
  o.apacs = 40;
  o.max_lines = 14;
  o.output = tmp_ / "ATUAL.TXT";
  const Staged current = Stage(Write(o));
  o.layout = ApacLayout::kFormer;
  o.output = tmp_ / "ANTIGO.TXT";
  const Staged former = Stage(Write(o));
  ASSERT_EQ(current.records.size(), former.records.size());
  for (size_t i = 0; i < current.records.size(); ++i)
    for (const RecordLayout::Named& f : apac_record_layout().fields()) {
      if (f.name == "APA_CMP") continue;  // the body line's; the former layout has none
      EXPECT_EQ(field(current.records[i], f.name), field(former.records[i], f.name))
          << "registro " << i << " campo " << f.name;
    }
}

// Each fault reaches its finding on exactly the APACs it was put on.
TEST_F(ApacFileTest, EachFaultIsFoundWhereItWasPut) {
  struct Case {
    ApacLayout layout;
    const char* faults;
    ApacFileFault fault;
    ApacFindingKind kind;
  };
  const ApacLayout cur = ApacLayout::kCurrent, old = ApacLayout::kFormer;
  const Case cases[] = {
      {cur, "repetida:3", ApacFileFault::kRepeatedApac, ApacFindingKind::kRepeatedApac},
      {cur, "principal:3", ApacFileFault::kRepeatedMain, ApacFindingKind::kRepeatedMain},
      {cur, "secundario:3", ApacFileFault::kRepeatedSecondary, ApacFindingKind::kRepeatedSecondary},
      {cur, "quantidade:3", ApacFileFault::kQuantity, ApacFindingKind::kQuantityTooLong},
      {old, "quantidade:3", ApacFileFault::kQuantity, ApacFindingKind::kQuantityTooLong},
      {old, "continuacao:3", ApacFileFault::kContinuation, ApacFindingKind::kBadContinuation},
  };
  for (const Case& c : cases) {
    ApacFileOptions o;
    o.layout = c.layout;
    o.apacs = 150;
    o.max_lines = 13;
    ASSERT_TRUE(parse_apac_file_faults(c.faults, &o.faults).ok());
    const ApacFileReport r = Write(o);
    const Staged s = Stage(r);
    EXPECT_EQ(s.stage->sums().expected(o.origin), r.control) << c.faults;
    std::set<std::string> put, found;
    for (size_t k = 0; k < kApacFileFaultTable.size(); ++k) {
      if (kApacFileFaultTable[k].fault == c.fault)
        put.insert(r.faulty[k].begin(), r.faulty[k].end());
      else EXPECT_TRUE(r.faulty[k].empty()) << c.faults;
    }
    for (const ApacFinding& f : s.stage->findings()) {
      EXPECT_EQ(f.kind, c.kind) << c.faults;
      found.insert(f.number);
    }
    EXPECT_EQ(put.size(), 6u) << c.faults;  // 3% of two started blocks
    EXPECT_EQ(found, put) << c.faults;
    // Every record of an APAC found is dropped (a bad continuation drops
    // its record and those after it only).
    for (const std::string& rec : s.records) {
      if (c.kind == ApacFindingKind::kBadContinuation) continue;
      EXPECT_EQ(put.count(std::string(field(rec, "APA_NUM"))), 0u) << c.faults;
    }
  }
}

TEST_F(ApacFileTest, ForeignUnitAndTooManyLinesReachTheImport) {
  ApacFileOptions o;
  o.apacs = 100;
  o.max_lines = 95;
  ASSERT_TRUE(parse_apac_file_faults("uf:1", &o.faults).ok());
  const ApacFileReport r = Write(o);
  const Staged s = Stage(r);
  EXPECT_EQ(s.stage->units(), (std::set<std::string>{"33", kUnit}));
  EXPECT_EQ(r.faulty[5].size(), 1u);
  // APACs 90 to 94 have 91 to 95 lines.
  std::set<std::string> too_many;
  for (const ApacFinding& f : s.stage->findings()) {
    EXPECT_EQ(f.kind, ApacFindingKind::kTooManyLines);
    too_many.insert(f.number);
  }
  EXPECT_EQ(too_many.size(), 5u);
  EXPECT_EQ(s.stage->sums().expected(ApacOrigin::kApa), r.control);
}

TEST_F(ApacFileTest, BadOptionsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    ApacLayout layout;
    const char* faults;
    int max_lines;
    uint64_t apacs;
    const char* name;
  };
  const ApacLayout cur = ApacLayout::kCurrent, old = ApacLayout::kFormer;
  const Case cases[] = {
      {cur, "continuacao:1", 12, 10, "KAVFIX"},
      {old, "repetida:1", 12, 10, "KAVFIX"},
      {old, "principal:1", 12, 10, "KAVFIX"},
      {cur, "", 96, 10, "KAVFIX"},
      {cur, "", 0, 10, "KAVFIX"},
      {cur, "", 12, 0, "KAVFIX"},
      {cur, "", 12, 10, "../FORA"},
  };
  for (const Case& c : cases) {
    ApacFileOptions o;
    o.layout = c.layout;
    o.max_lines = c.max_lines;
    o.apacs = c.apacs;
    o.name = c.name;
    ASSERT_TRUE(parse_apac_file_faults(c.faults, &o.faults).ok());
    EXPECT_EQ(write_apac_file(dir_, o, nullptr, nullptr).code(), Status::Code::kInvalid)
        << c.faults << " " << c.max_lines;
  }
  EXPECT_FALSE(fs::exists(dir_ + "/IMPORTA/APKAVFIX.NOV"));
  EXPECT_FALSE(fs::exists(dir_ + "/IMPORTA/AP../FORA.NOV"));
  ApacFileFaultShares shares;
  EXPECT_FALSE(parse_apac_file_faults("repetida:30,uf:21", &shares).ok());
  EXPECT_FALSE(parse_apac_file_faults("nada:1", &shares).ok());
}

}  // namespace
}  // namespace kav::kavfix::testing
