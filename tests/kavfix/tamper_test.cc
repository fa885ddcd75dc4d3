// kavfix adulterar: rows of a small state installation changed for the
// consistency run, read back: each option changes only its table, and the
// rows it should, as it should; the rest of the folder stays byte for byte;
// the indexes and checksums of what it writes are right; the same seed
// gives the same tables; bad requests and a run cut short anywhere leave
// the old folder.
#include "tamper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "command.h"
#include "index_check.h"
#include "production_fixture.h"
#include "production_writer.h"
#include "registry/derivation/registry_replacement.h"
#include "state.h"
#include "store/catalog.h"
#include "store/record_checksum.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpen = "202611";

struct TamperState {
  static StateOptions options() {
    StateOptions o;
    o.establishments = 20;
    o.procedures = 60;  // the consultation among them
    return o;
  }
};

class TamperTest : public StateFolderTest<TamperState> {
 protected:
  static Status Tamper(const std::string& dir,
                       const std::vector<std::pair<std::string, uint64_t>>& asked,
                       uint64_t seed = kTamperSeed) {
    TamperRequest r;
    r.seed = seed;
    for (const auto& [option, rows] : asked) {
      const TamperKind* kind = find_tamper_kind(option);
      EXPECT_NE(kind, nullptr) << option;
      if (kind == nullptr) return Status::Invalid(option);
      r.counts.push_back({kind, rows});
    }
    return tamper(dir, r, nullptr);
  }
};

// Every file of the folder (relative names) but the lock.
std::vector<std::string> files_of(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "KAV32.LCK")
      out.push_back(fs::relative(e.path(), dir).string());
  return out;
}

// The table file of `alias` and its index files.
std::vector<std::string> table_files(std::string_view alias) {
  const CatalogEntry& e = *find_catalog_entry(alias);
  std::vector<std::string> out = {e.table_file()};
  for (const CatalogIndex& ix : e.indexes) out.push_back(std::string(ix.tag) + ".NTX");
  return out;
}

std::string index_names(std::string_view alias) {
  std::string out;
  for (const std::string& f : table_files(alias))
    if (f.ends_with(".NTX")) out += f + " ";
  return out;
}

// Whether each record of the table of `alias` carries a checksum that fits.
std::vector<bool> checksums_fit(const std::string& dir, std::string_view alias) {
  std::vector<bool> out;
  std::unique_ptr<xbase::Table> t;
  EXPECT_TRUE(xbase::Table::Open(dir + "/" + find_catalog_entry(alias)->table_file(), &t).ok());
  RecordChecksum sum;
  EXPECT_TRUE(RecordChecksum::Bind(*t, *checksum_fields_of(alias), &sum).ok());
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    out.push_back(sum.matches(*t));
  }
  return out;
}

std::set<std::string> values_of(const std::string& dir, const std::string& file,
                                const std::string& field) {
  std::set<std::string> out;
  for (const Row& r : rows_of(dir, file)) out.insert(r.at(field));
  return out;
}

// The fields where two rows differ.
std::set<std::string> differing(const Row& a, const Row& b) {
  std::set<std::string> out;
  for (const auto& [field, value] : a)
    if (b.at(field) != value) out.insert(field);
  return out;
}

TEST_F(TamperTest, EachOptionChangesItsRowsOfItsTableAndNothingElse) {
  // What a case expects of the rows it changed or added, given the folder
  // before the run.
  using Expect = std::function<void(const Row& row, const std::string& before)>;
  const auto of_open = [](const char* field) -> Expect {
    return [field](const Row& r, const std::string&) { EXPECT_EQ(r.at(field), kOpen); };
  };
  const auto stale = [](const char* cmp, const char* mvm) -> Expect {
    return [cmp, mvm](const Row& r, const std::string&) {
      EXPECT_EQ(r.at(cmp), "200712");
      EXPECT_EQ(r.at(mvm), "200712");
    };
  };
  const Expect any = [](const Row&, const std::string&) {};
  const struct {
    const char* option;
    uint64_t rows;
    const char* alias;
    TamperEdit edit;
    std::set<std::string> changed;  // the fields a copy changes
    Expect expect;
  } cases[] = {
      {"--integridade-ups", 3, "UPS", TamperEdit::kChecksum, {}, any},
      {"--integridade-upsprf", 3, "UPSPRF", TamperEdit::kChecksum, {}, of_open("PRF_CMP")},
      {"--integridade-emu", 2, "EMU", TamperEdit::kChecksum, {}, of_open("EMU_CMP")},
      {"--integridade-srv", 2, "SRV", TamperEdit::kChecksum, {}, of_open("SRV_CMP")},
      {"--integridade-equipe", 2, "EQUIPE", TamperEdit::kChecksum, {}, of_open("EQP_CMP")},
      {"--integridade-mnt",
       1,
       "MNT",
       TamperEdit::kChecksum,
       {},
       [](const Row& r, const std::string& before) {
         EXPECT_EQ(r.at("MNT_TPCC"), "1");
         EXPECT_TRUE(values_of(before, "S_UPS.DBF", "UPS_MNT")
                         .count(r.at("MNT_ID") + r.at("MNT_CGCFI") + r.at("MNT_CGCDV")));
       }},
      {"--integridade-upsha", 2, "UPSHA", TamperEdit::kChecksum, {}, any},
      {"--repete-ups", 2, "UPS", TamperEdit::kRepeat, {}, any},
      {"--repete-upsprf", 3, "UPSPRF", TamperEdit::kRepeat, {}, of_open("PRF_CMP")},
      {"--repete-equipe", 2, "EQUIPE", TamperEdit::kRepeat, {}, of_open("EQP_CMP")},
      {"--repete-mnt", 1, "MNT", TamperEdit::kRepeat, {}, any},
      {"--mantenedora-sem-estab",
       2,
       "MNT",
       TamperEdit::kCopy,
       {"MNT_ID", "MNT_CGCFI", "MNT_CGCDV", "MNT_CHKSM"},
       [](const Row& r, const std::string& before) {
         EXPECT_EQ(r.at("MNT_TPCC"), "1");
         const std::string key = r.at("MNT_ID") + r.at("MNT_CGCFI") + r.at("MNT_CGCDV");
         EXPECT_FALSE(values_of(before, "S_UPS.DBF", "UPS_MNT").count(key)) << key;
       }},
      {"--fpo-sem-cnes",
       3,
       "IPU",
       TamperEdit::kCopy,
       {"IPU_UID", "IPU_CHKSM"},
       [](const Row& r, const std::string& before) {
         EXPECT_EQ(r.at("IPU_CMP"), kOpen);
         EXPECT_FALSE(values_of(before, "S_UPS.DBF", "UPS_ID").count(r.at("IPU_UID")));
       }},
      {"--fpo-tipo4",
       2,
       "IPU",
       TamperEdit::kCopy,
       {"IPU_TPFIN", "IPU_CHKSM"},
       [](const Row& r, const std::string&) {
         EXPECT_EQ(r.at("IPU_CMP"), kOpen);
         EXPECT_EQ(r.at("IPU_TPFIN"), "4");
       }},
      {"--fpo-sem-procedimento",
       2,
       "IPU",
       TamperEdit::kCopy,
       {"IPU_PA", "IPU_CHKSM"},
       [](const Row& r, const std::string& before) {
         EXPECT_EQ(r.at("IPU_CMP"), kOpen);
         EXPECT_FALSE(values_of(before, "S_PA.DBF", "PA_ID").count(r.at("IPU_PA")));
       }},
      {"--fpo-consulta",
       3,
       "IPU",
       TamperEdit::kCopy,
       {"IPU_PA", "IPU_NAPU", "IPU_CHKSM"},
       [](const Row& r, const std::string& before) {
         EXPECT_EQ(r.at("IPU_CMP"), kOpen);
         EXPECT_EQ(r.at("IPU_PA"), "030101007");
         EXPECT_EQ(r.at("IPU_NAPU"), "3");
         // No other consultation row of the establishment and type.
         for (const Row& b : rows_of(before, "S_IPU.DBF"))
           EXPECT_FALSE(b.at("IPU_CMP") == kOpen && b.at("IPU_UID") == r.at("IPU_UID") &&
                        b.at("IPU_TPFIN") == r.at("IPU_TPFIN") && b.at("IPU_PA") == "030101007");
       }},
      {"--fpo-repete", 2, "IPU", TamperEdit::kRepeat, {}, of_open("IPU_CMP")},
      {"--antigo-emu",
       2,
       "EMU",
       TamperEdit::kCopy,
       {"EMU_CMP", "EMU_MVM", "EMU_CHKSM"},
       stale("EMU_CMP", "EMU_MVM")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string before = Copy(std::string("antes") + c.option);
    const std::string dir = Copy(std::string("depois") + c.option);
    const std::vector<std::string> own = table_files(c.alias);
    const std::string file = own.front();
    const Status st = Tamper(dir, {{c.option, c.rows}});
    ASSERT_TRUE(st.ok()) << st.message();

    // The other files stay byte for byte; the integrity file takes the
    // table's new stamps.
    std::vector<std::string> others;
    for (const std::string& f : files_of(before))
      if (std::find(own.begin(), own.end(), f) == own.end() && f != "S_CARTEM.DBI")
        others.push_back(f);
    EXPECT_EQ(bytes_of(dir, others), bytes_of(before, others));
    EXPECT_EQ(files_of(dir).size(), files_of(before).size());
    EXPECT_TRUE(indexes_agree(dir, file, index_names(c.alias)));

    const std::vector<Row> old_rows = rows_of(before, file), rows = rows_of(dir, file);
    const std::vector<bool> fit = checksums_fit(dir, c.alias);
    if (c.edit == TamperEdit::kChecksum) {
      ASSERT_EQ(rows.size(), old_rows.size());
      uint64_t wrong = 0;
      for (size_t i = 0; i < rows.size(); ++i) {
        const std::set<std::string> diff = differing(old_rows[i], rows[i]);
        EXPECT_EQ(diff.empty(), fit[i]) << i;
        if (diff.empty()) continue;
        ++wrong;
        EXPECT_EQ(diff.size(), 1u) << i;
        EXPECT_EQ(diff.begin()->substr(diff.begin()->size() - 5), "CHKSM") << *diff.begin();
        c.expect(rows[i], before);
      }
      EXPECT_EQ(wrong, c.rows);
      continue;
    }
    // The old rows first, as they were, then the rows added.
    ASSERT_EQ(rows.size(), old_rows.size() + c.rows);
    for (size_t i = 0; i < old_rows.size(); ++i) EXPECT_EQ(rows[i], old_rows[i]) << i;
    for (size_t i = old_rows.size(); i < rows.size(); ++i) {
      EXPECT_TRUE(fit[i]) << i;
      c.expect(rows[i], before);
      // A copy of a row, changed in the case's fields only.
      const bool copies = std::any_of(old_rows.begin(), old_rows.end(), [&](const Row& o) {
        const std::set<std::string> diff = differing(o, rows[i]);
        return std::includes(c.changed.begin(), c.changed.end(), diff.begin(), diff.end());
      });
      EXPECT_TRUE(copies) << i;
    }
  }
}

TEST_F(TamperTest, TablesWithoutRowsToCopyGetRowsMadeForThem) {
  // A state has no value table nor production: the value row is made of
  // the budget, once and again as many times as asked; the stale rows are
  // of the first establishment.
  const std::string dir = Copy();
  ASSERT_EQ(RecordCount(dir, "S_VPA"), 0u);
  ASSERT_EQ(RecordCount(dir, "S_PRD"), 0u);
  ASSERT_TRUE(
      Tamper(dir,
             {{"--vpa-repete", 2}, {"--antigo-prd", 2}, {"--antigo-bpi", 1}, {"--antigo-dpg", 1}})
          .ok());
  const std::vector<Row> values = rows_of(dir, "S_VPA.DBF");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], values[1]);
  EXPECT_EQ(values[0], values[2]);
  EXPECT_EQ(values[0].at("VPA_CMP"), kOpen);
  EXPECT_EQ(values[0].at("VPA_MUN"), LastRecord(dir, "S_SS")["SS_GESTAO"]);
  std::set<std::string> budgeted;
  for (const Row& r : rows_of(dir, "S_IPU.DBF"))
    if (r.at("IPU_CMP") == kOpen) budgeted.insert(r.at("IPU_PA"));
  EXPECT_TRUE(budgeted.count(values[0].at("VPA_PA")));
  const std::string first = rows_of(dir, "S_UPS.DBF").front().at("UPS_ID");
  const struct {
    const char* file;
    const char* uid;
    const char* cmp;
    const char* mvm;
    size_t rows;
  } stale[] = {{"S_PRD.DBF", "PRD_UID", "PRD_CMP", "PRD_MVM", 2},
               {"S_BPI.DBF", "BPI_UID", "BPI_CMP", "BPI_MVM", 1},
               {"S_DPG.DBF", "DPG_UID", "DPG_CMP", "DPG_MVM", 1}};
  for (const auto& s : stale) {
    const std::vector<Row> rows = rows_of(dir, s.file);
    ASSERT_EQ(rows.size(), s.rows) << s.file;
    for (const Row& r : rows) {
      EXPECT_EQ(r.at(s.uid), first) << s.file;
      EXPECT_EQ(r.at(s.cmp), "200712") << s.file;
      EXPECT_EQ(r.at(s.mvm), "200712") << s.file;
    }
  }
  for (const char* alias : {"VPA", "PRD", "BPI", "DPG"})
    EXPECT_TRUE(indexes_agree(dir, table_files(alias).front(), index_names(alias))) << alias;
}

TEST_F(TamperTest, EveryOptionAtOnceOnAFolderWithProductionThatTheProgramTakesAsItIs) {
  const std::string dir = Copy();
  ProductionOptions p;
  p.bpac = 60;
  p.bpai = 60;
  p.history = 20;
  ASSERT_TRUE(make_production(dir, p, false, nullptr, nullptr).ok());
  const std::vector<Row> bpac = rows_of(dir, "S_PRD.DBF");
  std::vector<std::pair<std::string, uint64_t>> all;
  for (const TamperKind& k : tamper_kinds()) all.push_back({k.option, 1});
  std::vector<std::string> reported;
  TamperRequest r;
  for (const auto& [option, rows] : all) r.counts.push_back({find_tamper_kind(option), rows});
  ASSERT_TRUE(tamper(dir, r, [&](const TamperedTable& t) { reported.push_back(t.file); }).ok());
  EXPECT_EQ(reported,
            (std::vector<std::string>{"S_UPS.DBF", "S_UPSPRF.DBF", "S_EMU.DBF", "S_SRV.DBF",
                                      "S_EQUIPE.DBF", "S_MNT.DBF", "S_UPSHA.DBF", "S_IPU.DBF",
                                      "S_VPA.DBF", "S_PRD.DBF", "S_BPI.DBF", "S_DPG.DBF"}));
  // A copy of a line of the production, in the stale movement.
  const std::vector<Row> after = rows_of(dir, "S_PRD.DBF");
  ASSERT_EQ(after.size(), bpac.size() + 1);
  Row copy = after.back();
  EXPECT_EQ(copy.at("PRD_MVM"), "200712");
  copy["PRD_MVM"] = copy["PRD_CMP"] = "";
  EXPECT_TRUE(std::any_of(bpac.begin(), bpac.end(), [&](Row o) {
    o["PRD_MVM"] = o["PRD_CMP"] = "";
    return o == copy;
  }));
  // One wrong checksum in each registry table, added rows all fitting.
  for (const ChecksumFields& sum : registry_checksums()) {
    const std::vector<bool> fit = checksums_fit(dir, sum.alias);
    EXPECT_EQ(std::count(fit.begin(), fit.end(), false), 1) << sum.alias;
  }
  const std::vector<bool> budget = checksums_fit(dir, "IPU");
  EXPECT_EQ(std::count(budget.begin(), budget.end(), false), 0);
  // The program opens every table without rebuilding an index.
  EXPECT_EQ(OpenEverything(dir), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir + "/" + kNewRegistryFolder));
}

TEST_F(TamperTest, SameSeedSameTablesAnotherSeedOtherRows) {
  const auto run = [&](const std::string& name, uint64_t seed) {
    const std::string dir = Copy(name);
    EXPECT_TRUE(Tamper(dir, {{"--integridade-upsprf", 3}, {"--fpo-sem-cnes", 2}}, seed).ok());
    return std::make_pair(rows_of(dir, "S_UPSPRF.DBF"), rows_of(dir, "S_IPU.DBF"));
  };
  EXPECT_EQ(run("a", 7), run("b", 7));
  EXPECT_NE(run("c", 7).first, run("d", 8).first);
}

TEST_F(TamperTest, BadRequestsAreRefusedBeforeAnythingIsWritten) {
  const std::string dir = Copy();
  const std::vector<std::string> files = files_of(dir);
  const auto bytes = bytes_of(dir, files);
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{dir, "--integridade-mnt", "1000"}, "more rows than fit"},
      {{dir, "--repete-ups", "0"}, "none asked"},
      {{dir, "--repete-ups", "1", "--repete-ups", "2"}, "an option twice"},
      {{dir}, "no option"},
      {{dir, "--repete-ups"}, "no count"},
      {{dir, "--repete-ups", "x"}, "not a number"},
      {{dir, "--repete-tudo", "1"}, "an unknown option"},
      {{"--repete-ups", "1"}, "no folder"},
      {{dir + "/nada", "--repete-ups", "1"}, "no installation"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kTamperCommand.run(c.args), 2) << c.why;
    EXPECT_EQ(files_of(dir), files) << c.why;
    EXPECT_EQ(bytes_of(dir, files), bytes) << c.why;
  }
}

TEST_F(TamperTest, ARunCutShortLeavesTheOldTablesOrTheNew) {
  const std::string original = Copy();
  std::vector<std::string> files = table_files("UPS");
  for (const std::string& f : table_files("IPU")) files.push_back(f);
  // What the program does at its start.
  const auto resume = [](const std::string& dir, const std::string& where) {
    LeftReplacement left;
    EXPECT_TRUE(finish_registry_replacement(dir, &left).ok()) << where;
  };
  // The integrity file holds the times of the files it stamps, which two
  // runs do not share: the program takes the tables as they are whatever
  // the run left.
  expect_old_or_new_resumed(
      resume, original, tmp_ / "faltas",
      [](const std::string& dir) {
        return Tamper(dir, {{"--integridade-ups", 2}, {"--fpo-repete", 1}});
      },
      files,
      [](const std::string& dir, const std::string& where) {
        EXPECT_EQ(OpenEverything(dir), std::vector<std::string>{}) << where;
      });
}

}  // namespace
}  // namespace kav::kavfix::testing
