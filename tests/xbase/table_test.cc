// Tables: field round trips, visibility, the phantom record, exclusive use,
// pack and zap, and damaged files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "base/val.h"
#include "temp_dir.h"
#include "xbase/index_sort.h"
#include "xbase/little_endian.h"
#include "xbase/table.h"

namespace kav::xbase {
namespace {

using kav::TempDir;

std::unique_ptr<Table> create_and_open(const std::string& path, const char* fields) {
  std::vector<FieldDef> defs;
  EXPECT_TRUE(parse_field_list(fields, &defs).ok());
  EXPECT_TRUE(Table::Create(path, defs).ok());
  std::unique_ptr<Table> t;
  Status st = Table::Open(path, &t);
  EXPECT_TRUE(st.ok()) << st.message();
  return t;
}

// Fields are found by name in any case, however often and in whatever
// order they are asked for; a name that is no field is never one.
TEST(Table, FieldsAreFoundByNameInAnyCase) {
  TempDir dir;
  std::vector<std::string> names;
  std::string fields;
  for (int i = 0; i < 90; ++i) {
    names.push_back("F" + std::to_string(i) + "_X");
    fields += (fields.empty() ? "" : ", ") + names.back() + " C 1";
  }
  auto t = create_and_open(dir.file("T.DBF"), fields.c_str());
  std::mt19937 draw(7);
  for (int round = 0; round < 2000; ++round) {
    const int i = static_cast<int>(draw() % names.size());
    std::string name = names[static_cast<size_t>(i)];
    if (round % 2) std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    ASSERT_EQ(t->field_index(name), i) << name;
    ASSERT_EQ(t->field_index(name + "Y"), -1);
    ASSERT_EQ(t->field_index(name.substr(0, name.size() - 1)), -1);
  }
  EXPECT_EQ(t->field_index(""), -1);
  EXPECT_EQ(t->field_index("F1_XXXXXXXXXXXXXXXXXXXX"), -1);
}

TEST(Table, EveryFieldTypeRoundTrips) {
  TempDir dir;
  std::string path = dir.file("T.DBF");
  const std::string latin1 = "Sa\xED" "da \xC7\xC3O";          // "Saída ÇÃO"
  const std::string with_nul = std::string("A\0B\x1A\xFF", 5);  // scrambled bytes
  const std::string memo = "linha 1\r\nlinha 2 \xE9\n";
  {
    auto t = create_and_open(path, "NOME C 10, QTD N 8 0, VL N 15 2, DT D, OK L, OBS M, BIN C 5");
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put(0, latin1).ok());
    ASSERT_TRUE(t->put(1, "-42").ok());
    ASSERT_TRUE(t->put(2, "4.35").ok());
    ASSERT_TRUE(t->put(3, "20261211").ok());
    ASSERT_TRUE(t->put(4, "T").ok());
    ASSERT_TRUE(t->put(5, memo).ok());
    ASSERT_TRUE(t->put_raw(6, with_nul).ok());
    ASSERT_TRUE(t->Append().ok());  // a second record left blank
    ASSERT_TRUE(t->Close().ok());
  }
  std::unique_ptr<Table> t;
  ASSERT_TRUE(Table::Open(path, &t).ok());
  EXPECT_EQ(t->version(), 0x83);
  EXPECT_EQ(t->record_count(), 2u);
  EXPECT_EQ(t->record_length(), 1 + 10 + 8 + 15 + 8 + 1 + 10 + 5);
  EXPECT_EQ(t->raw(0), latin1 + " ");
  EXPECT_EQ(t->raw(1), "     -42");
  EXPECT_EQ(t->raw(2), "           4.35");
  EXPECT_EQ(t->raw(3), "20261211");
  EXPECT_EQ(t->raw(4), "T");
  EXPECT_EQ(t->raw(6), with_nul);
  std::string text;
  ASSERT_TRUE(t->memo(5, &text).ok());
  EXPECT_EQ(text, memo);
  ASSERT_TRUE(t->Skip(1).ok());
  EXPECT_EQ(t->raw(1), "        ");
  ASSERT_TRUE(t->memo(5, &text).ok());
  EXPECT_EQ(text, "");
}

TEST(Table, RefusesValuesThatDoNotFit) {
  TempDir dir;
  auto t = create_and_open(dir.file("T.DBF"), "QTD N 4 0, VL N 6 2, DT D, OK L");
  ASSERT_TRUE(t->Append().ok());
  struct Case {
    int field;
    const char* value;
    bool ok;
  } cases[] = {
      {0, "9999", true}, {0, "10000", false}, {0, "-999", true}, {0, "-1000", false},
      {0, "12x", false},  {1, "999.99", true}, {1, "1000.00", false}, {1, "1.005", true},
      {2, "20240230", false}, {2, "        ", true}, {3, "X", false}, {3, "F", true},
  };
  for (const Case& c : cases) EXPECT_EQ(t->put(c.field, c.value).ok(), c.ok) << c.value;
  EXPECT_EQ(t->raw(1), "  1.01");  // the last good value, rounded half away from zero
}

TEST(Table, DeletedRecordsAreInvisibleAndCountedPhysically) {
  TempDir dir;
  auto t = create_and_open(dir.file("T.DBF"), "K C 3");
  for (const char* k : {"AAA", "BBB", "CCC", "DDD"}) {
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put(0, k).ok());
  }
  for (uint32_t r : {1u, 3u, 4u}) {
    ASSERT_TRUE(t->GoTo(r).ok());
    ASSERT_TRUE(t->Delete().ok());
  }
  EXPECT_EQ(t->record_count(), 4u);
  ASSERT_TRUE(t->GoTop().ok());
  EXPECT_EQ(t->recno(), 2u);
  ASSERT_TRUE(t->Skip(1).ok());
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->recno(), 5u);          // the phantom record
  EXPECT_EQ(t->raw(0), "   ");        // blank
  EXPECT_FALSE(t->put(0, "ZZZ").ok());  // no writing at end of file
  ASSERT_TRUE(t->Skip(-1).ok());
  EXPECT_EQ(t->recno(), 2u);
  ASSERT_TRUE(t->Skip(-1).ok());
  EXPECT_TRUE(t->bof());
  EXPECT_EQ(t->recno(), 2u);
  t->set_show_deleted(true);
  t->set_filter([](const Table& tb) { return tb.raw(0) != "CCC"; });
  ASSERT_TRUE(t->GoBottom().ok());
  EXPECT_EQ(t->recno(), 4u);
  ASSERT_TRUE(t->Skip(-1).ok());
  EXPECT_EQ(t->recno(), 2u);  // the filter hides record 3
}

TEST(Table, EmptyTableStandsOnThePhantom) {
  TempDir dir;
  auto t = create_and_open(dir.file("T.DBF"), "K C 3");
  ASSERT_TRUE(t->CreateIndex(dir.file("T1.NTX"), "K", false).ok());
  ASSERT_TRUE(t->AttachIndex(dir.file("T1.NTX")).ok());
  ASSERT_TRUE(t->SetOrder(1).ok());
  for (int order : {0, 1}) {
    ASSERT_TRUE(t->SetOrder(order).ok());
    ASSERT_TRUE(t->GoTop().ok());
    EXPECT_TRUE(t->eof() && t->bof());
    EXPECT_EQ(t->recno(), 1u);
    ASSERT_TRUE(t->GoBottom().ok());
    EXPECT_TRUE(t->eof());
  }
  ASSERT_TRUE(t->Seek("A").ok());
  EXPECT_FALSE(t->found());
}

TEST(Table, SecondOpenIsRefusedAsInUse) {
  TempDir dir;
  auto t = create_and_open(dir.file("T.DBF"), "K C 3");
  std::unique_ptr<Table> again;
  Status st = Table::Open(dir.file("T.DBF"), &again);
  EXPECT_TRUE(st.is_in_use()) << st.message();
  EXPECT_NE(st.message().find("T.DBF"), std::string::npos);
}

TEST(Table, HeaderCountIsRightAfterAppendsAndPackKeepsIndexes) {
  TempDir dir;
  std::string path = dir.file("T.DBF");
  auto t = create_and_open(path, "K C 8, N N 6 0");
  ASSERT_TRUE(t->CreateIndex(dir.file("T1.NTX"), "K", false).ok());
  ASSERT_TRUE(t->AttachIndex(dir.file("T1.NTX")).ok());
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put(0, std::to_string(9999 - i)).ok());
    ASSERT_TRUE(t->put(1, std::to_string(i)).ok());
  }
  ASSERT_TRUE(t->Flush().ok());
  {
    std::ifstream raw(path, std::ios::binary);
    char h[8];
    raw.read(h, 8);
    uint32_t count = static_cast<unsigned char>(h[4]) | (static_cast<unsigned char>(h[5]) << 8);
    EXPECT_EQ(count, 5000u);
  }
  for (uint32_t r = 1; r <= 5000; r += 2) {
    ASSERT_TRUE(t->GoTo(r).ok());
    ASSERT_TRUE(t->Delete().ok());
  }
  ASSERT_TRUE(t->Pack().ok());
  EXPECT_EQ(t->record_count(), 2500u);
  ASSERT_TRUE(t->SetOrder(1).ok());
  ASSERT_TRUE(t->Seek("7000").ok());
  ASSERT_TRUE(t->found());
  EXPECT_EQ(t->raw(1), "  2999");
  ASSERT_TRUE(t->Zap().ok());
  EXPECT_EQ(t->record_count(), 0u);
  ASSERT_TRUE(t->GoTop().ok());
  EXPECT_TRUE(t->eof());
  ASSERT_TRUE(t->Close().ok());
  // No temporary left behind by the replacements.
  for (const char* f : {"T.DBF.tmp", "T1.NTX.tmp"}) EXPECT_NE(access(dir.file(f).c_str(), F_OK), 0);
}

// The entries of an index file in its order.
std::vector<std::pair<std::string, uint32_t>> entries_of(const std::string& ntx_path) {
  std::unique_ptr<NtxIndex> ntx;
  std::vector<std::pair<std::string, uint32_t>> out;
  EXPECT_TRUE(NtxIndex::Open(ntx_path, &ntx).ok()) << ntx_path;
  if (ntx) {
    EXPECT_TRUE(ntx->ForEach([&](std::string_view k, uint32_t r) {
                       out.push_back({std::string(k), r});
                       return Status::Ok();
                     }).ok());
  }
  return out;
}

// Records appended whole keep the attached indexes as appends do. A bulk
// append writes at its end the index files that creating them then would,
// whether the keys come in order (written as they come), fall out of order
// late, or never were; meanwhile nothing else may change.
TEST(Table, AppendedRecordsAreIndexedAttachedOrInBulk) {
  TempDir dir;
  const auto record = [](int key, int n) {
    char rec[16];
    std::snprintf(rec, sizeof rec, " %06d%4d", key, n % 10000);
    return std::string(rec, 11);
  };
  std::mt19937 rng(5);
  const struct {
    const char* name;
    std::function<int(int)> key;  // of the n-th record
  } orders[] = {{"in order", [](int n) { return n / 3; }},
                {"out of order late", [](int n) { return n < 2900 ? n / 3 : 5; }},
                {"shuffled", [&](int) { return int(rng() % 900); }}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    std::vector<std::string> keys;  // of records 1..
    const auto add = [&](std::string* to, int n) {
      const std::string r = record(order.key(n), n);
      keys.push_back(r.substr(1, 6));
      *to += r;
    };
    for (bool in_bulk : {false, true}) {
      keys.clear();
      const std::string base = std::string(in_bulk ? "B" : "A") + std::to_string(&order - orders);
      auto t = create_and_open(dir.file(base + ".DBF"), "K C 6, N N 4 0");
      for (int i = 0; i < 200; ++i) {
        std::string r;
        add(&r, i);
        ASSERT_TRUE(t->AppendRecords(r).ok());
      }
      ASSERT_TRUE(t->GoTo(7).ok());
      ASSERT_TRUE(t->Delete().ok());
      const std::vector<Table::NewIndex> bulk = {{dir.file(base + "1.NTX"), "K", false},
                                                 {dir.file(base + "2.NTX"), "SUBSTR(K, 1, 5)", true}};
      if (in_bulk) {
        ASSERT_TRUE(t->BeginBulkAppend(bulk).ok());
      } else {
        ASSERT_TRUE(t->CreateIndex(bulk[0].path, "K", false).ok());
        ASSERT_TRUE(t->AttachIndex(bulk[0].path).ok());
      }
      std::string batch;
      for (int i = 200; i < 3000; ++i) add(&batch, i);
      ASSERT_TRUE(t->AppendRecords(batch).ok());
      ASSERT_TRUE(t->Append().ok());
      ASSERT_TRUE(t->put(0, "999999").ok());
      keys.push_back("999999");
      EXPECT_EQ(t->record_count(), 3001u);
      // Every record by key, equal keys by record; the unique index the
      // first record of each key.
      std::vector<std::pair<std::string, uint32_t>> want;
      std::map<std::string, uint32_t> first;
      for (size_t i = 0; i < keys.size(); ++i) {
        want.push_back({keys[i], uint32_t(i + 1)});
        first.emplace(keys[i].substr(0, 5), uint32_t(i + 1));
      }
      std::sort(want.begin(), want.end());
      const std::vector<std::pair<std::string, uint32_t>> want_unique(first.begin(), first.end());
      if (!in_bulk) {
        ASSERT_TRUE(t->Close().ok());
        EXPECT_EQ(entries_of(bulk[0].path), want);
        continue;
      }
      ASSERT_TRUE(t->GoTo(3).ok());
      EXPECT_TRUE(t->put(0, "X").code() == Status::Code::kInvalid);
      EXPECT_TRUE(t->Delete().code() == Status::Code::kInvalid);
      EXPECT_TRUE(t->Pack().code() == Status::Code::kInvalid);
      EXPECT_TRUE(t->AttachIndex(bulk[0].path).code() == Status::Code::kInvalid);
      ASSERT_TRUE(t->EndBulkAppend().ok());
      EXPECT_EQ(entries_of(bulk[0].path), want);
      EXPECT_EQ(entries_of(bulk[1].path), want_unique);
      // The files are those creating the indexes now gives.
      const std::vector<Table::NewIndex> made = {{dir.file(base + "C1.NTX"), "K", false},
                                                 {dir.file(base + "C2.NTX"), "SUBSTR(K, 1, 5)", true}};
      ASSERT_TRUE(t->CreateIndexes(made).ok());
      for (size_t i = 0; i < bulk.size(); ++i) {
        std::string got, same;
        ASSERT_TRUE(read_file(bulk[i].path, &got).ok());
        ASSERT_TRUE(read_file(made[i].path, &same).ok());
        EXPECT_TRUE(got == same) << bulk[i].path;
      }
    }
  }
}

// Indexes asked for evenly filled pages are the files that sorting their
// keys writes, whether created over the table or bulk appended, whatever
// order the keys come in, and with little memory of their own (runs on
// disk) as with much. Creating them tells its progress at the first record
// of each whole percent.
TEST(Table, EvenPagesAreThoseOfSortedKeys) {
  TempDir dir;
  std::mt19937 rng(9);
  const struct {
    const char* name;
    std::function<int(int)> key;  // of the n-th record
  } orders[] = {{"in order", [](int n) { return n / 3; }},
                {"shuffled", [&](int) { return int(rng() % 900); }}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    const std::string base = dir.file(std::string(1, char('A' + (&order - orders))));
    constexpr uint64_t kRecords = 2987;
    std::string records;
    for (int n = 0; n < int(kRecords); ++n) {
      char rec[16];
      std::snprintf(rec, sizeof rec, " %06d%4d", order.key(n), n % 10000);
      records.append(rec, 11);
    }
    const struct {
      const char* key;
      bool unique;
    } keys[] = {{"K", false}, {"SUBSTR(K, 1, 5)", true}};
    // What sorting the keys writes.
    for (size_t i = 0; i < 2; ++i) {
      const int width = keys[i].unique ? 5 : 6;
      IndexSorter sorter(width, keys[i].unique, base + "S.NTX");
      for (size_t r = 0; r * 11 < records.size(); ++r) {
        const std::string_view key = std::string_view(records).substr(r * 11 + 1, size_t(width));
        ASSERT_TRUE(sorter.Add(key, uint32_t(r + 1)).ok());
      }
      ASSERT_TRUE(sorter.Write(base + "S" + std::to_string(i) + ".NTX", keys[i].key, 0).ok());
    }
    const auto wanted = [&](const std::string& name, size_t memory) {
      std::vector<Table::NewIndex> list;
      for (size_t i = 0; i < 2; ++i)
        list.push_back({base + name + std::to_string(i) + ".NTX", keys[i].key, keys[i].unique, memory, true});
      return list;
    };
    for (size_t memory : {size_t{0}, size_t{4096}}) {
      SCOPED_TRACE(memory);
      const std::string m = std::to_string(memory);
      auto created = create_and_open(base + "C" + m + ".DBF", "K C 6, N N 4 0");
      ASSERT_TRUE(created->AppendRecords(records).ok());
      std::vector<std::pair<uint64_t, uint64_t>> told;
      ASSERT_TRUE(created->CreateIndexes(wanted("C" + m, memory), [&](uint64_t done, uint64_t total) {
        told.push_back({done, total});
      }).ok());
      auto bulk = create_and_open(base + "B" + m + ".DBF", "K C 6, N N 4 0");
      ASSERT_TRUE(bulk->AppendRecords(records.substr(0, 11 * 100)).ok());
      ASSERT_TRUE(bulk->BeginBulkAppend(wanted("B" + m, memory)).ok());
      for (size_t at = 11 * 100; at < records.size(); at += 11 * 700)
        ASSERT_TRUE(bulk->AppendRecords(records.substr(at, 11 * 700)).ok());
      ASSERT_TRUE(bulk->EndBulkAppend().ok());
      for (const char* made : {"C", "B"}) {
        for (size_t i = 0; i < 2; ++i) {
          std::string got, sorted;
          ASSERT_TRUE(read_file(base + made + m + std::to_string(i) + ".NTX", &got).ok());
          ASSERT_TRUE(read_file(base + "S" + std::to_string(i) + ".NTX", &sorted).ok());
          EXPECT_TRUE(got == sorted) << made << i;
        }
      }
      // Percents 1 to 100, each told at its first record, then the end.
      ASSERT_EQ(told.size(), 101u);
      for (uint64_t p = 1; p <= 100; ++p) {
        const auto [done, total] = told[p - 1];
        EXPECT_EQ(total, kRecords);
        EXPECT_EQ(done * 100 / total, p);
        EXPECT_EQ((done - 1) * 100 / total, p - 1);
      }
      EXPECT_EQ(told[100], std::make_pair(kRecords, kRecords));
    }
  }
}

// Damaged files give an error naming the file, never a crash.
TEST(Table, DamagedFilesAreReported) {
  TempDir dir;
  std::string good = dir.file("G.DBF");
  {
    auto t = create_and_open(good, "K C 10, N N 5 0");
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(t->Append().ok());
      ASSERT_TRUE(t->put(0, "K" + std::to_string(i)).ok());
    }
    ASSERT_TRUE(t->CreateIndex(dir.file("G.NTX"), "K", false).ok());
    ASSERT_TRUE(t->Close().ok());
  }
  std::string dbf, ntx;
  ASSERT_TRUE(read_file(good, &dbf).ok());
  ASSERT_TRUE(read_file(dir.file("G.NTX"), &ntx).ok());
  auto patched = [](std::string s, size_t at, std::string bytes) {
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* name;
    std::string dbf;
    std::string ntx;
  } cases[] = {
      {"short header", dbf.substr(0, 20), ""},
      {"record length", patched(dbf, 10, std::string("\x05\x00", 2)), ""},
      {"truncated records", dbf.substr(0, dbf.size() - 100), ""},
      {"unknown version", patched(dbf, 0, "\x02"), ""},
      {"field type", patched(dbf, 32 + 11, "X"), ""},
      {"index short header", dbf, ntx.substr(0, 500)},
      {"index root out of file", dbf, patched(ntx, 4, std::string("\x00\x00\x10\x00", 4))},
      {"index page out of file", dbf, patched(ntx, 1024 + 2 + 2 * 0 + 0, "")},
      {"index key size", dbf, patched(ntx, 14, std::string("\x00\x00", 2))},
  };
  // Make the page case real: the first child pointer of the root points far away.
  {
    std::string& bad = cases[7].ntx;
    uint32_t root = static_cast<unsigned char>(ntx[4]) | (static_cast<unsigned char>(ntx[5]) << 8);
    uint16_t off0 = static_cast<unsigned char>(ntx[root + 2]) | (static_cast<unsigned char>(ntx[root + 3]) << 8);
    bad = patched(ntx, root + off0, std::string("\x00\x00\x00\x7F", 4));
  }
  for (const Case& c : cases) {
    std::string path = dir.file("D.DBF");
    ASSERT_TRUE(replace_file_contents(path, c.dbf).ok());
    std::unique_ptr<Table> t;
    Status st = Table::Open(path, &t);
    if (c.ntx.empty()) {
      EXPECT_TRUE(st.is_corrupt()) << c.name << ": " << st.message();
      EXPECT_NE(st.message().find("D.DBF"), std::string::npos) << c.name;
      continue;
    }
    ASSERT_TRUE(st.ok()) << c.name;
    ASSERT_TRUE(replace_file_contents(dir.file("D.NTX"), c.ntx).ok());
    st = t->AttachIndex(dir.file("D.NTX"));
    if (st.ok()) {
      ASSERT_TRUE(t->SetOrder(1).ok());
      st = t->GoTop();
      while (st.ok() && !t->eof()) st = t->Skip(1);
    }
    EXPECT_TRUE(st.is_corrupt()) << c.name << ": " << st.message();
    EXPECT_NE(st.message().find("D.NTX"), std::string::npos) << c.name;
  }
}

// A table and an index that disagree, or an index whose pages lead back to
// where they were: every walk by the index, either way, and a seek end with
// "indice danificado" instead of looping, stopping early or going astray.
TEST(Table, WalksOverADamagedIndexEndInAnError) {
  TempDir dir;
  constexpr int kRecords = 3000;
  const std::string good = dir.file("G.DBF");
  {
    auto t = create_and_open(good, "K C 6, N N 4 0");
    std::string records;
    for (int i = 0; i < kRecords; ++i) {
      char rec[16];
      std::snprintf(rec, sizeof rec, " %06d%4d", i, i % 10000);
      records.append(rec, 11);
    }
    ASSERT_TRUE(t->AppendRecords(records).ok());
    ASSERT_TRUE(t->CreateIndex(dir.file("G.NTX"), "K", false).ok());
    ASSERT_TRUE(t->Close().ok());
  }
  std::string dbf, ntx;
  ASSERT_TRUE(read_file(good, &dbf).ok());
  ASSERT_TRUE(read_file(dir.file("G.NTX"), &ntx).ok());
  const size_t header = rd16(&dbf[8]);
  const uint32_t root = rd32(&ntx[4]);
  // The byte offset of item i of the page at `page` (the child pointer).
  const auto item = [&](uint32_t page, int i) { return page + rd16(&ntx[page + 2 + 2 * i]); };
  const int root_items = rd16(&ntx[root]);
  const uint32_t leaf = rd32(&ntx[item(root, 0)]);
  ASSERT_NE(leaf, 0u);  // two levels at least
  const auto with = [](std::string s, size_t at, uint32_t v) {
    wr32(&s[at], v);
    return s;
  };
  struct Case {
    const char* name;
    std::string dbf, ntx;
  } cases[] = {
      {"record area zeroed", dbf.substr(0, header) + std::string(dbf.size() - header, '\0'), ntx},
      {"a record's key changed", dbf.substr(0, header + 11 * 1500 + 1) + "~~~~~~" +
                                     dbf.substr(header + 11 * 1500 + 7), ntx},
      {"entry beyond the table", dbf, with(ntx, item(leaf, 5) + 4, kRecords + 7)},
      {"entry of record zero", dbf, with(ntx, item(leaf, 5) + 4, 0)},
      {"a page leading back to the root", dbf, ntx},
      {"every child the same page", dbf, ntx},
  };
  for (int i = 0; i <= rd16(&ntx[leaf]); ++i) wr32(&cases[4].ntx[item(leaf, i)], root);
  for (int i = 0; i <= root_items; ++i) wr32(&cases[5].ntx[item(root, i)], leaf);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(replace_file_contents(dir.file("D.DBF"), c.dbf).ok());
    ASSERT_TRUE(replace_file_contents(dir.file("D.NTX"), c.ntx).ok());
    std::unique_ptr<Table> t;
    ASSERT_TRUE(Table::Open(dir.file("D.DBF"), &t).ok());
    ASSERT_TRUE(t->AttachIndex(dir.file("D.NTX")).ok());
    ASSERT_TRUE(t->SetOrder(1).ok());
    for (bool forward : {true, false}) {
      // Far more steps than there are records: a loop shows as ok.
      int steps = 0;
      Status st = forward ? t->GoTop() : t->GoBottom();
      while (st.ok() && !t->eof() && !t->bof() && ++steps < 3 * kRecords) st = t->Skip(forward ? 1 : -1);
      EXPECT_TRUE(st.is_corrupt()) << (forward ? "forward " : "backward ") << steps << " steps";
      EXPECT_NE(st.message().find("indice danificado"), std::string::npos) << st.message();
      EXPECT_NE(st.message().find("D.NTX"), std::string::npos) << st.message();
    }
  }
  // A seek lands on an entry whose record does not have its key.
  ASSERT_TRUE(replace_file_contents(dir.file("D.DBF"), cases[0].dbf).ok());
  ASSERT_TRUE(replace_file_contents(dir.file("D.NTX"), ntx).ok());
  std::unique_ptr<Table> t;
  ASSERT_TRUE(Table::Open(dir.file("D.DBF"), &t).ok());
  ASSERT_TRUE(t->AttachIndex(dir.file("D.NTX")).ok());
  ASSERT_TRUE(t->SetOrder(1).ok());
  EXPECT_TRUE(t->Seek("001234").is_corrupt());
}

// A memo file whose next free block is far beyond its end takes no new
// memo (nothing is written, the other memos stay); one that points inside
// the used blocks gets new memos at its end. Memos have a greatest size, and
// a read that finds no end mark within twice that is an error, not a read
// of the rest of the file.
TEST(Table, DamagedMemoFilesAreBounded) {
  TempDir dir;
  const std::string big(kMaxMemo, 'x');
  const std::vector<std::string> memos = {"primeiro", big, big, "ultimo"};
  {
    auto t = create_and_open(dir.file("G.DBF"), "K C 4, OBS M");
    for (const std::string& m : memos) {
      ASSERT_TRUE(t->Append().ok());
      ASSERT_TRUE(t->put(1, m).ok());
    }
    ASSERT_TRUE(t->Append().ok());
    EXPECT_TRUE(t->put(1, big + "y").code() == Status::Code::kInvalid);
    ASSERT_TRUE(t->Close().ok());
  }
  std::string dbf, dbt;
  ASSERT_TRUE(read_file(dir.file("G.DBF"), &dbf).ok());
  ASSERT_TRUE(read_file(dir.file("G.DBT"), &dbt).ok());
  const uint32_t blocks = static_cast<uint32_t>(dbt.size() / 512);
  const auto next_free = [&](uint32_t next) {
    std::string s = dbt;
    wr32(&s[0], next);
    return s;
  };
  // The memos read back as written, each in turn.
  const auto memos_intact = [&](Table& t) {
    for (uint32_t r = 1; r <= memos.size(); ++r) {
      std::string text;
      ASSERT_TRUE(t.GoTo(r).ok());
      ASSERT_TRUE(t.memo(1, &text).ok()) << r;
      EXPECT_TRUE(text == memos[r - 1]) << r;
    }
  };
  const struct {
    const char* name;
    uint32_t next;
    bool takes_memo;
  } cases[] = {{"far beyond the end", 0xFFFFFFF0u, false},
               {"two past the end", blocks + 2, false},
               {"one past the end", blocks + 1, true},
               {"inside the used blocks", 2, true},
               {"zero", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(replace_file_contents(dir.file("D.DBF"), dbf).ok());
    ASSERT_TRUE(replace_file_contents(dir.file("D.DBT"), next_free(c.next)).ok());
    {
      std::unique_ptr<Table> t;
      ASSERT_TRUE(Table::Open(dir.file("D.DBF"), &t).ok());
      ASSERT_TRUE(t->Append().ok());
      Status st = t->put(1, "novo");
      if (c.takes_memo) {
        ASSERT_TRUE(st.ok()) << st.message();
        std::string text;
        ASSERT_TRUE(t->memo(1, &text).ok());
        EXPECT_EQ(text, "novo");
        EXPECT_GE(val_int(t->raw(1)), int64_t{blocks});
      } else {
        EXPECT_TRUE(st.is_corrupt()) << st.message();
        EXPECT_NE(st.message().find("D.DBT"), std::string::npos) << st.message();
      }
      memos_intact(*t);
      ASSERT_TRUE(t->Close().ok());
    }
    if (!c.takes_memo) {
      std::string after;
      ASSERT_TRUE(read_file(dir.file("D.DBT"), &after).ok());
      EXPECT_TRUE(after == next_free(c.next));
    }
  }
  // Every end mark gone: the first memo runs into the next ones, past any
  // memo's size; the last one, unterminated, ends with the file.
  std::string unmarked = dbt;
  std::replace(unmarked.begin(), unmarked.end(), '\x1A', ' ');
  ASSERT_TRUE(replace_file_contents(dir.file("D.DBF"), dbf).ok());
  ASSERT_TRUE(replace_file_contents(dir.file("D.DBT"), unmarked).ok());
  std::unique_ptr<Table> t;
  ASSERT_TRUE(Table::Open(dir.file("D.DBF"), &t).ok());
  std::string text;
  Status st = t->memo(1, &text);
  EXPECT_TRUE(st.is_corrupt()) << st.message() << " " << text.size();
  EXPECT_NE(st.message().find("D.DBT"), std::string::npos) << st.message();
  ASSERT_TRUE(t->GoTo(4).ok());
  ASSERT_TRUE(t->memo(1, &text).ok());
  EXPECT_EQ(text.substr(0, 8), "ultimo  ");
}

TEST(Table, IndexOfAnotherTableIsRefused) {
  TempDir dir;
  auto a = create_and_open(dir.file("A.DBF"), "K C 4");
  ASSERT_TRUE(a->CreateIndex(dir.file("A.NTX"), "K", false).ok());
  auto b = create_and_open(dir.file("B.DBF"), "Z C 4");
  EXPECT_TRUE(b->AttachIndex(dir.file("A.NTX")).is_corrupt());
  auto c = create_and_open(dir.file("C.DBF"), "K C 6");
  EXPECT_TRUE(c->AttachIndex(dir.file("A.NTX")).is_corrupt());  // same name, other width
}


// The bytes of a file.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A table cut back keeps exactly its first records, byte for byte, whether
// the records cut were on the disk or still in memory, and a change to a
// kept record made just before; its file ends with the end mark after
// them, its attached index holds each kept record once and nothing else.
TEST(Table, TruncateKeepsTheFirstRecordsWrittenOrNot) {
  const auto key = [](int i) {  // out of record order, so that the index is a sorted one
    std::string k = std::to_string((i * 7919) % 100003);
    return std::string(6 - k.size(), '0') + k;
  };
  struct Case {
    const char* name;
    uint32_t keep;
  };
  // 10 records on the disk, then 8000 of 160 bytes appended: the first
  // megabyte of them written, the rest in memory.
  for (const Case& c : {Case{"all appended go", 10}, Case{"part of those in memory kept", 7500},
                        Case{"part of those written kept", 3000}, Case{"everything goes", 0}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("T.DBF");
    auto t = create_and_open(path, "K C 6, V C 150, N N 4 0");
    ASSERT_TRUE(t->CreateIndex(dir.file("T1.NTX"), "K", false).ok());
    ASSERT_TRUE(t->AttachIndex(dir.file("T1.NTX")).ok());
    ASSERT_TRUE(t->SetOrder(1).ok());
    for (int i = 1; i <= 8010; ++i) {
      ASSERT_TRUE(t->Append().ok());
      ASSERT_TRUE(t->put(0, key(i)).ok());
      ASSERT_TRUE(t->put(1, std::string(150, static_cast<char>('a' + i % 26))).ok());
      if (i == 10) {
        ASSERT_TRUE(t->Flush().ok());
      }
      if (i % 500 == 0) {  // reads in between, as the rules consulted while importing do
        ASSERT_TRUE(t->Seek(key(i / 2)).ok());
        ASSERT_TRUE(t->found());
      }
    }
    if (c.keep > 0) {  // a kept record changed and left current
      ASSERT_TRUE(t->GoTo(c.keep).ok());
      ASSERT_TRUE(t->put(2, "77").ok());
    }
    ASSERT_TRUE(t->Truncate(c.keep).ok());
    EXPECT_EQ(t->record_count(), c.keep);
    ASSERT_TRUE(t->Close().ok());

    const std::string file = bytes_of(path);
    const size_t header = 32 + 3 * 32 + 1, len = 161;
    ASSERT_EQ(file.size(), header + c.keep * len + 1);
    EXPECT_EQ(file.back(), '\x1A');
    EXPECT_EQ(rd32(file.data() + 4), c.keep);
    std::vector<std::pair<std::string, uint32_t>> want;
    for (uint32_t r = 1; r <= c.keep; ++r) {
      const std::string rec = file.substr(header + (r - 1) * len, len);
      ASSERT_EQ(rec.substr(1, 6), key(static_cast<int>(r))) << r;
      ASSERT_EQ(rec.substr(157, 4), r == c.keep ? "  77" : "    ") << r;
      want.push_back({key(static_cast<int>(r)), r});
    }
    std::sort(want.begin(), want.end());
    EXPECT_EQ(entries_of(dir.file("T1.NTX")), want);
  }
}

// A record read again, in any order, is the record as last written: after
// a change made on it, after a cut and new records in its place, after a
// pack. The records are read away from each other, as the rules read them,
// and are too long for a window of a walk to hold them all.
TEST(Table, RecordsReadAgainAreTheLastWritten) {
  TempDir dir;
  const std::string path = dir.file("T.DBF");
  auto t = create_and_open(path, "K C 6, V C 200");
  const auto value = [&](uint32_t r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    return std::string(t->raw(1));
  };
  const auto put = [&](uint32_t r, const std::string& v) {
    ASSERT_TRUE(t->GoTo(r).ok());
    ASSERT_TRUE(t->put(1, v).ok());
  };
  for (int i = 1; i <= 2000; ++i) {
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put(1, "v" + std::to_string(i)).ok());
  }
  ASSERT_TRUE(t->Flush().ok());
  // Far apart, so that no window of a walk holds them.
  const uint32_t records[] = {1500, 3, 1000, 1500 + 256, 3 + 512};
  for (uint32_t r : records) EXPECT_EQ(value(r), pad_right("v" + std::to_string(r), 200));
  for (uint32_t r : records) put(r, "changed " + std::to_string(r));
  for (uint32_t r : records) EXPECT_EQ(value(r), pad_right("changed " + std::to_string(r), 200));
  // Cut below them, then new records in their places.
  ASSERT_TRUE(t->Truncate(2).ok());
  for (int i = 3; i <= 2000; ++i) {
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put(1, "new " + std::to_string(i)).ok());
  }
  ASSERT_TRUE(t->Flush().ok());
  for (uint32_t r : records) EXPECT_EQ(value(r), pad_right("new " + std::to_string(r), 200));
  // A pack moves the records after a deleted one.
  ASSERT_TRUE(t->GoTo(1).ok());
  ASSERT_TRUE(t->Delete().ok());
  ASSERT_TRUE(t->Pack().ok());
  EXPECT_EQ(value(1000), pad_right("new 1001", 200));
  EXPECT_EQ(value(2), pad_right("new 3", 200));
}

// A cut never grows a table; a file longer than its header says (a run
// cut short while appending, or while cutting) opens with the header's
// count and is cut to it.
TEST(Table, TruncateNeverGrowsAndCutsWhatLiesBeyondTheCount) {
  TempDir dir;
  const std::string path = dir.file("T.DBF");
  {
    auto t = create_and_open(path, "K C 4");
    for (const char* k : {"aaaa", "bbbb", "cccc"}) {
      ASSERT_TRUE(t->Append().ok());
      ASSERT_TRUE(t->put(0, k).ok());
    }
    ASSERT_TRUE(t->Close().ok());
  }
  const std::string before = bytes_of(path);
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "dddd eeee ffff";  // records written, the count never updated
  }
  std::unique_ptr<Table> t;
  ASSERT_TRUE(Table::Open(path, &t).ok());
  EXPECT_EQ(t->record_count(), 3u);
  const Status grow = t->Truncate(4);
  EXPECT_EQ(grow.code(), Status::Code::kInvalid);
  EXPECT_EQ(t->record_count(), 3u);
  ASSERT_TRUE(t->Truncate(3).ok());
  ASSERT_TRUE(t->Close().ok());
  const std::string after = bytes_of(path);
  EXPECT_EQ(after.substr(4), before.substr(4));  // all but the date of the last change
}

}  // namespace
}  // namespace kav::xbase
