// Index maintenance checked against a simple in-memory model under a random
// mix of appends, key changes, deletes, recalls, packs and reopenings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "base/replacing_file.h"
#include "temp_dir.h"
#include "xbase/index_sort.h"
#include "xbase/little_endian.h"
#include "xbase/ntx.h"
#include "xbase/table.h"

namespace kav::xbase {
namespace {

using kav::TempDir;

// Wide keys make small pages (12 items), so a few thousand records give a
// deep tree with many splits and merges.
constexpr int kKeyWidth = 60;

struct Row {
  std::string key;  // padded to kKeyWidth
  bool deleted = false;
};

std::string make_key(std::mt19937& rng) {
  static const char letters[] = "ABCDEFGH";
  std::string k;
  for (int i = 0; i < 3; ++i) k.push_back(letters[rng() % 8]);
  k.resize(kKeyWidth, ' ');
  return k;
}

class Model {
 public:
  std::vector<Row> rows;  // rows[recno - 1]
  // Entries of the non-unique index: every record, by key then record.
  std::vector<std::pair<std::string, uint32_t>> entries() const {
    std::vector<std::pair<std::string, uint32_t>> e;
    for (size_t i = 0; i < rows.size(); ++i) e.push_back({rows[i].key, static_cast<uint32_t>(i + 1)});
    std::sort(e.begin(), e.end());
    return e;
  }
  void pack() {
    std::vector<Row> kept;
    for (const Row& r : rows)
      if (!r.deleted) kept.push_back(r);
    rows = kept;
  }
};

std::vector<std::pair<std::string, uint32_t>> walk(NtxIndex& ntx) {
  std::vector<std::pair<std::string, uint32_t>> out;
  Status st = ntx.ForEach([&](std::string_view k, uint32_t r) {
    out.push_back({std::string(k), r});
    return Status::Ok();
  });
  EXPECT_TRUE(st.ok()) << st.message();
  return out;
}

class IndexModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbf = dir.file("T.DBF");
    std::vector<FieldDef> fields;
    ASSERT_TRUE(parse_field_list("K C 60, V N 6 0, T C 2", &fields).ok());
    ASSERT_TRUE(Table::Create(dbf, fields).ok());
    Reopen(true);
  }

  void Reopen(bool create_indexes) {
    table.reset();
    ASSERT_TRUE(Table::Open(dbf, &table).ok());
    if (create_indexes) {
      ASSERT_TRUE(table->CreateIndex(dir.file("T1.NTX"), "K", false).ok());
      ASSERT_TRUE(table->CreateIndex(dir.file("T2.NTX"), "SUBSTR(K, 1, 2) + T", true).ok());
    }
    ASSERT_TRUE(table->AttachIndex(dir.file("T1.NTX")).ok());
    ASSERT_TRUE(table->AttachIndex(dir.file("T2.NTX")).ok());
    table->set_show_deleted(true);
  }

  // The table walked in order 1, forwards and backwards, against the model.
  void CheckOrderOne() {
    auto want = model.entries();
    ASSERT_TRUE(table->SetOrder(1).ok());
    std::vector<std::pair<std::string, uint32_t>> fwd, back;
    ASSERT_TRUE(table->GoTop().ok());
    while (!table->eof()) {
      fwd.push_back({std::string(table->raw(0)), table->recno()});
      ASSERT_TRUE(table->Skip(1).ok());
    }
    ASSERT_TRUE(table->GoBottom().ok());
    while (!table->eof()) {
      back.push_back({std::string(table->raw(0)), table->recno()});
      ASSERT_TRUE(table->Skip(-1).ok());
      if (table->bof()) break;
    }
    std::reverse(back.begin(), back.end());
    ASSERT_EQ(fwd, want);
    ASSERT_EQ(back, want);
  }

  // The unique index: strictly increasing keys, each pointing at a record
  // with that key. Right after a rebuild it holds exactly the first record of
  // every key; between rebuilds a key whose first record changed may be gone.
  void CheckUnique(bool after_rebuild) {
    std::map<std::string, uint32_t> first;
    for (size_t i = 0; i < model.rows.size(); ++i)
      first.emplace(model.rows[i].key.substr(0, 2) + "  ", static_cast<uint32_t>(i + 1));
    ASSERT_TRUE(table->SetOrder(2).ok());
    std::vector<std::pair<std::string, uint32_t>> got;
    ASSERT_TRUE(table->GoTop().ok());
    while (!table->eof()) {
      got.push_back({table->current_key(), table->recno()});
      ASSERT_TRUE(table->Skip(1).ok());
    }
    for (size_t i = 1; i < got.size(); ++i) ASSERT_LT(got[i - 1].first, got[i].first);
    for (const auto& [key, recno] : got)
      ASSERT_EQ(model.rows[recno - 1].key.substr(0, 2) + "  ", key);
    if (after_rebuild) {
      std::vector<std::pair<std::string, uint32_t>> want(first.begin(), first.end());
      ASSERT_EQ(got, want);
    }
  }

  TempDir dir;
  std::string dbf;
  std::unique_ptr<Table> table;
  Model model;
};

TEST_F(IndexModelTest, RandomMaintenanceMatchesModel) {
  std::mt19937 rng(20261211);
  for (int round = 0; round < 30; ++round) {
    int ops = 400 + static_cast<int>(rng() % 400);
    for (int i = 0; i < ops; ++i) {
      int what = static_cast<int>(rng() % 10);
      if (what < 5 || model.rows.empty()) {
        Row r{make_key(rng), false};
        ASSERT_TRUE(table->Append().ok());
        ASSERT_TRUE(table->put(0, r.key).ok());
        ASSERT_TRUE(table->put(2, "  ").ok());
        model.rows.push_back(r);
      } else {
        uint32_t recno = 1 + static_cast<uint32_t>(rng() % model.rows.size());
        ASSERT_TRUE(table->GoTo(recno).ok());
        Row& r = model.rows[recno - 1];
        if (what < 8) {
          r.key = make_key(rng);
          ASSERT_TRUE(table->put(0, r.key).ok());
        } else if (what == 8) {
          ASSERT_TRUE(table->Delete().ok());
          r.deleted = true;
        } else {
          ASSERT_TRUE(table->Recall().ok());
          r.deleted = false;
        }
      }
    }
    CheckOrderOne();
    CheckUnique(false);
    if (round % 4 == 3) {
      ASSERT_TRUE(table->Pack().ok());
      model.pack();
      ASSERT_EQ(table->record_count(), model.rows.size());
      CheckOrderOne();
      CheckUnique(true);
    }
    if (round % 3 == 2) Reopen(false);
  }
}

TEST_F(IndexModelTest, SeekFindsFirstEntryNotBelowKey) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    Row r{make_key(rng), false};
    ASSERT_TRUE(table->Append().ok());
    ASSERT_TRUE(table->put(0, r.key).ok());
    model.rows.push_back(r);
  }
  // Delete every record whose key starts with "B": they become invisible.
  table->set_show_deleted(false);
  for (uint32_t rec = 1; rec <= model.rows.size(); ++rec) {
    if (model.rows[rec - 1].key[0] != 'B') continue;
    ASSERT_TRUE(table->GoTo(rec).ok());
    ASSERT_TRUE(table->Delete().ok());
    model.rows[rec - 1].deleted = true;
  }
  ASSERT_TRUE(table->SetOrder(1).ok());
  auto entries = model.entries();
  std::vector<std::pair<std::string, uint32_t>> visible;
  for (auto& e : entries)
    if (!model.rows[e.second - 1].deleted) visible.push_back(e);
  for (std::string probe : {"A", "AB", "B", "BA", "C", "CAH", "H", "HHH", "I", ""}) {
    auto it = std::lower_bound(visible.begin(), visible.end(), std::make_pair(probe, 0u),
                               [&](const auto& a, const auto& b) {
                                 return a.first.compare(0, b.first.size(), b.first) < 0;
                               });
    bool want_found = it != visible.end() && it->first.compare(0, probe.size(), probe) == 0;
    ASSERT_TRUE(table->Seek(probe).ok());
    EXPECT_EQ(table->found(), want_found) << probe;
    if (want_found) EXPECT_EQ(table->recno(), it->second) << probe;
    else EXPECT_TRUE(table->eof()) << probe;
    ASSERT_TRUE(table->Seek(probe, true).ok());
    if (it == visible.end()) EXPECT_TRUE(table->eof()) << probe;
    else EXPECT_EQ(table->recno(), it->second) << probe;
  }
}

TEST(NtxBuild, EveryEntryCountGivesAWalkableTree) {
  // Shapes around page boundaries: empty, one page, one more, several
  // levels; built from the count known beforehand and as entries stream in.
  TempDir dir;
  NtxHeader geometry;
  ntx_geometry(60, &geometry);
  const uint64_t m = geometry.max_item;
  const auto key_of = [](uint64_t i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%08llu", static_cast<unsigned long long>(i));
    std::string key = buf;
    key.resize(60, ' ');
    return key;
  };
  for (uint64_t n : {uint64_t{0}, uint64_t{1}, uint64_t{2}, m - 1, m, m + 1, (m - 1) * m, (m - 1) * m + 1,
                     m * (m + 1) + m, uint64_t{5000}}) {
    for (bool streamed : {false, true}) {
      const std::string name = std::to_string(n) + (streamed ? " streamed" : " counted");
      std::string path = dir.file("B" + std::to_string(n) + (streamed ? "S" : "C") + ".NTX");
      if (streamed) {
        std::unique_ptr<NtxWriter> w;
        ASSERT_TRUE(NtxWriter::Open(path, "K", 60, 0, false, &w).ok());
        for (uint64_t i = 0; i < n; ++i) ASSERT_TRUE(w->Add(key_of(i), static_cast<uint32_t>(i + 1)).ok());
        ASSERT_TRUE(w->Finish().ok()) << name;
      } else {
        uint64_t next = 0;
        std::string key;
        Status st = NtxIndex::Build(path, "K", 60, 0, false, n, [&](std::string_view* k, uint32_t* r, bool* more) {
          *more = next < n;
          if (*more) {
            key = key_of(next);
            *k = key;
            *r = static_cast<uint32_t>(++next);
          }
          return Status::Ok();
        });
        ASSERT_TRUE(st.ok()) << st.message();
      }
      // No page is left empty but the root of an empty tree.
      std::string bytes;
      ASSERT_TRUE(read_file(path, &bytes).ok());
      for (size_t page = kPageSize; n > 0 && page < bytes.size(); page += kPageSize)
        ASSERT_GT(rd16(bytes.data() + page), 0) << name << " page " << page;
      std::unique_ptr<NtxIndex> ntx;
      ASSERT_TRUE(NtxIndex::Open(path, &ntx).ok()) << name;
      auto all = walk(*ntx);
      ASSERT_EQ(all.size(), n) << name;
      for (uint64_t i = 0; i < n; ++i) ASSERT_EQ(all[i].second, i + 1) << name;
      // Walking back gives the same entries reversed.
      ASSERT_TRUE(ntx->Last().ok());
      uint64_t back = 0;
      while (ntx->valid()) {
        ASSERT_EQ(ntx->recno(), n - back) << name;
        ++back;
        ASSERT_TRUE(ntx->Prev().ok());
      }
      ASSERT_EQ(back, n) << name;
      // Every key is found.
      for (uint64_t i = 0; i < n; i += 7) {
        bool exact = false;
        ASSERT_TRUE(ntx->Seek(key_of(i), &exact).ok());
        ASSERT_TRUE(exact && ntx->recno() == i + 1) << name << " key " << i;
      }
    }
  }
}

// Pages each pointing all their children at the next one: a tree of few
// pages that a walk would take billions of steps over, all keys equal so
// their order shows nothing. The walk ends with an error once it has taken
// more steps than the file can hold entries.
TEST(NtxWalk, PagesReachedOverAndOverEndTheWalk) {
  TempDir dir;
  NtxHeader h;
  ntx_geometry(1, &h);
  h.expression = "K";
  constexpr uint32_t kPages = 20;
  std::string bytes(size_t{kPageSize} * (kPages + 1), '\0');
  for (uint32_t n = 1; n <= kPages; ++n) {
    char* page = &bytes[size_t{n} * kPageSize];
    const uint32_t child = n < kPages ? (n + 1) * kPageSize : 0;
    const int base = 2 + 2 * (h.max_item + 1);
    wr16(page, 2);
    for (int i = 0; i <= 2; ++i) {
      wr16(page + 2 + 2 * i, static_cast<uint32_t>(base + i * h.item_size));
      char* item = page + base + i * h.item_size;
      wr32(item, child);
      wr32(item + 4, 1);
      item[8] = 'A';
    }
  }
  wr16(&bytes[0], 6);
  wr16(&bytes[2], 1);
  wr32(&bytes[4], kPageSize);
  wr16(&bytes[12], h.item_size);
  wr16(&bytes[14], h.key_size);
  wr16(&bytes[18], h.max_item);
  wr16(&bytes[20], h.half_page);
  bytes.replace(22, 1, "K");
  const std::string path = dir.file("C.NTX");
  ASSERT_TRUE(replace_file_contents(path, bytes).ok());
  std::unique_ptr<NtxIndex> ntx;
  ASSERT_TRUE(NtxIndex::Open(path, &ntx).ok());
  for (bool forward : {true, false}) {
    Status st = forward ? ntx->First() : ntx->Last();
    for (int steps = 0; st.ok() && ntx->valid() && steps < 100000; ++steps) st = forward ? ntx->Next() : ntx->Prev();
    EXPECT_TRUE(st.is_corrupt()) << forward << ": " << st.message();
    EXPECT_NE(st.message().find("indice danificado"), std::string::npos) << st.message();
  }
  // Finding an entry that is not there looks along the equal keys, as far.
  EXPECT_TRUE(ntx->SeekEntry("A", 2).is_corrupt());
}

TEST(NtxBuild, ExternalSortMatchesInMemorySort) {
  // A tiny memory budget forces runs on disk and a merge.
  TempDir dir;
  std::vector<FieldDef> fields;
  ASSERT_TRUE(parse_field_list("K C 5", &fields).ok());
  std::string dbf = dir.file("E.DBF");
  ASSERT_TRUE(Table::Create(dbf, fields).ok());
  std::unique_ptr<Table> t;
  ASSERT_TRUE(Table::Open(dbf, &t).ok());
  std::mt19937 rng(3);
  std::multiset<std::pair<std::string, uint32_t>> want;
  std::map<std::string, uint32_t> want_unique;
  for (uint32_t i = 1; i <= 3000; ++i) {
    std::string k = std::to_string(rng() % 700);
    k.resize(5, ' ');
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put(0, k).ok());
    want.insert({k, i});
    want_unique.emplace(k, i);
  }
  ASSERT_TRUE(t->Flush().ok());
  for (bool unique : {false, true}) {
    IndexSorter sorter(5, unique, dir.file("X.NTX"), 9 * 64);
    uint32_t recno = 0;
    ASSERT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      ASSERT_TRUE(sorter.Add(t->raw(0), ++recno).ok());
      ASSERT_TRUE(t->Skip(1).ok());
    }
    ASSERT_TRUE(sorter.Write(dir.file("X.NTX"), "K", 0).ok());
    std::unique_ptr<NtxIndex> ntx;
    ASSERT_TRUE(NtxIndex::Open(dir.file("X.NTX"), &ntx).ok());
    auto got = walk(*ntx);
    if (unique) {
      ASSERT_EQ(got.size(), want_unique.size());
      size_t i = 0;
      for (const auto& [k, r] : want_unique) {
        EXPECT_EQ(got[i].first, k);
        EXPECT_EQ(got[i].second, r);
        ++i;
      }
    } else {
      std::vector<std::pair<std::string, uint32_t>> all(want.begin(), want.end());
      ASSERT_EQ(got, all);
    }
  }
}

// Entries come back by key, equal keys in the order they came, whether the
// input was in order, in a few ordered stretches or shuffled, whether it
// stayed in memory or went to runs on disk, and whether the sorter put its
// stretches in order as they came (one partial stretch, many, or a few
// entries each).
TEST(EntrySorter, WalksByKeyKeepingTheOrderOfEqualKeys) {
  TempDir dir;
  std::mt19937 rng(7);
  const auto key = [&] { return std::string(1, char('A' + rng() % 20)) + char('a' + rng() % 3); };
  std::vector<std::string> sorted_keys(3000);
  for (std::string& k : sorted_keys) k = key();
  std::sort(sorted_keys.begin(), sorted_keys.end());
  std::vector<std::string> stretches;  // three ordered stretches one after the other
  for (int s = 0; s < 3; ++s)
    stretches.insert(stretches.end(), sorted_keys.begin() + s * 7, sorted_keys.begin() + s * 7 + 1000);
  std::vector<std::string> shuffled = sorted_keys;
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  const struct {
    const char* name;
    const std::vector<std::string>& keys;
  } inputs[] = {{"in order", sorted_keys}, {"stretches", stretches}, {"shuffled", shuffled}};
  for (const auto& in : inputs) {
    for (const auto& [budget, stretches] : std::vector<std::pair<size_t, bool>>{
             {size_t{1} << 20, false}, {size_t{6} * 100, false}, {size_t{1} << 20, true},
             {size_t{6} * 4000, true}, {size_t{6} * 100, true}}) {
      const std::string name = std::string(in.name) + " budget " + std::to_string(budget) +
                               (stretches ? " in stretches" : "");
      // An entry: the key, then its arrival number.
      std::vector<std::string> want;
      EntrySorter sorter(6, 2, dir.file("S"), budget, stretches);
      for (uint32_t i = 0; i < in.keys.size(); ++i) {
        std::string e = in.keys[i] + "    ";
        wr32(e.data() + 2, i);
        want.push_back(e);
        ASSERT_TRUE(sorter.Add(e.data()).ok()) << name;
      }
      std::stable_sort(want.begin(), want.end(),
                       [](const std::string& a, const std::string& b) { return a.compare(0, 2, b, 0, 2) < 0; });
      EXPECT_EQ(sorter.count(), want.size()) << name;
      for (bool last : {false, false, true}) {  // walked again, and a last time
        std::vector<std::string> got;
        ASSERT_TRUE(sorter.Rewind(last).ok()) << name;
        for (;;) {
          const char* e = nullptr;
          bool more = false;
          ASSERT_TRUE(sorter.Next(&e, &more).ok()) << name;
          if (!more) break;
          got.emplace_back(e, 6);
        }
        ASSERT_EQ(got, want) << name;
      }
      EXPECT_FALSE(sorter.Rewind().ok()) << name;  // nothing is left after the last walk
      EXPECT_FALSE(sorter.Add(want[0].data()).ok()) << name;
    }
  }
}

// Long keys that share their start and agree far into them (as the keys
// of a competence's professionals do) are ordered by every byte: the
// differences lie past the first 16 bytes after the shared start, and
// past the next 16, and some keys are equal.
TEST(EntrySorter, OrdersLongKeysThatAgreeFarIntoThem) {
  TempDir dir;
  std::mt19937 rng(11);
  constexpr size_t kKey = 6 + 40;
  const auto key = [&] {
    std::string k = "202611";  // shared by all
    for (int block = 0; block < 5; ++block) k += std::string(8, char('0' + rng() % 2));
    return k;
  };
  for (size_t budget : {size_t{1} << 20, (kKey + 4) * 150}) {
    EntrySorter sorter(kKey + 4, kKey, dir.file("L"), budget);
    std::vector<std::string> want;
    for (uint32_t i = 0; i < 2000; ++i) {
      std::string e = key() + "    ";
      wr32(e.data() + kKey, i);
      want.push_back(e);
      ASSERT_TRUE(sorter.Add(e.data()).ok());
    }
    std::stable_sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
      return a.compare(0, kKey, b, 0, kKey) < 0;
    });
    std::vector<std::string> got;
    ASSERT_TRUE(sorter.Rewind(true).ok());
    for (;;) {
      const char* e = nullptr;
      bool more = false;
      ASSERT_TRUE(sorter.Next(&e, &more).ok());
      if (!more) break;
      got.emplace_back(e, kKey + 4);
    }
    EXPECT_EQ(got, want) << "budget " << budget;
  }
}

}  // namespace
}  // namespace kav::xbase
