// Lines appended to S_PRD and S_BPI as one batch: committed, undone at
// once, undone at the next start after a run killed anywhere, and markers
// that are damaged or do not fit the tables refused with nothing changed.
#include "store/append_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "base/fault_file_system.h"
#include "base/replacing_file.h"
#include "store/creators.h"
#include "store_fixture.h"
#include "xbase/key_expr.h"
#include "xbase/little_endian.h"

namespace kav::testing {
namespace {

namespace fs = std::filesystem;

std::string digits(uint64_t n, size_t width) {
  std::string s = std::to_string(n);
  return s.size() >= width ? s.substr(s.size() - width) : std::string(width - s.size(), '0') + s;
}

// Line `i` appended to S_PRD and to S_BPI (both open), with keys out of
// record order.
Status append_line(Store& store, int i) {
  const std::string uid = digits(static_cast<uint64_t>(i) * 7919 % 9999991, 7);
  const std::string sheet = digits(static_cast<uint64_t>(i / 20), 3), seq = digits(i % 20, 2);
  const std::string pa = digits(static_cast<uint64_t>(i) * 31 % 1000000000, 10);
  const std::vector<std::pair<const char*, std::vector<std::pair<const char*, std::string>>>>
      lines = {
          {"PRD",
           {{"PRD_UID", uid},
            {"PRD_CMP", "202611"},
            {"PRD_FLH", sheet},
            {"PRD_SEQ", seq},
            {"PRD_PA", pa},
            {"PRD_MVM", "202611"},
            {"PRD_QT_P", std::to_string(i % 999)}}},
          {"BPI",
           {{"BPI_UID", uid},
            {"BPI_CMP", "202611"},
            {"BPI_CNSMED", digits(static_cast<uint64_t>(i), 15)},
            {"BPI_CBO", "225125"},
            {"BPI_FLH", sheet},
            {"BPI_SEQ", seq},
            {"BPI_PA", pa},
            {"BPI_CNSPAC", digits(static_cast<uint64_t>(i) * 13, 15)},
            {"BPI_ORG", "BPA"}}},
      };
  for (const auto& [alias, values] : lines) {
    xbase::Table* t = store.table(alias);
    if (t == nullptr) return Status::Invalid(std::string(alias) + " fechada");
    KAV_RETURN_IF_ERROR(t->Append());
    for (const auto& [field, value] : values)
      KAV_RETURN_IF_ERROR(t->put(t->field_index(field), value));
  }
  return Status::Ok();
}

// The key the rules look a line up by, as order 1 of S_PRD holds it.
std::string prd_key(int i) {
  return digits(static_cast<uint64_t>(i) * 7919 % 9999991, 7) + "202611" +
         digits(static_cast<uint64_t>(i / 20), 3) +
         digits(static_cast<uint64_t>(i) * 31 % 1000000000, 10);
}

class AppendBatchTest : public StoreFixture {
 protected:
  static constexpr int kOld = 50;

  // S_PRD and S_BPI with kOld lines each, closed in order (stamps written).
  void MakeTables() {
    for (const char* t : {"S_PRD", "S_BPI"}) ASSERT_TRUE(create_table(*store_, t, false));
    ASSERT_TRUE(store_->USAR("PRD"));
    ASSERT_TRUE(store_->USAR("BPI"));
    for (int i = 0; i < kOld; ++i) ASSERT_TRUE(append_line(*store_, i).ok());
    ASSERT_TRUE(store_->USAR("FECHANDO"));
    old_prd_ = Records("S_PRD.DBF", kOld);
    old_bpi_ = Records("S_BPI.DBF", kOld);
  }

  // The program started again: the index check run.
  void Start() {
    Restart();
    ui_.clear();
    ASSERT_TRUE(store_->USAR("ABRINDO"));
  }

  void OpenBoth() {
    ASSERT_TRUE(store_->USAR("PRD"));
    ASSERT_TRUE(store_->USAR("BPI"));
  }

  std::string Bytes(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  uint32_t Count(const std::string& name) const { return xbase::rd32(Bytes(name).data() + 4); }
  // The first `n` records of a table file, as bytes.
  std::string Records(const std::string& name, uint32_t n) const {
    const std::string b = Bytes(name);
    const uint32_t header = xbase::rd16(b.data() + 8), len = xbase::rd16(b.data() + 10);
    return b.substr(header, static_cast<size_t>(n) * len);
  }

  // The old lines are there byte for byte, with `added` more after them,
  // and the file ends with its end mark right after them.
  void ExpectLines(uint32_t added) {
    for (const auto& [name, old] :
         {std::pair{"S_PRD.DBF", old_prd_}, std::pair{"S_BPI.DBF", old_bpi_}}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Count(name), kOld + added);
      EXPECT_EQ(Records(name, kOld), old);
      const std::string b = Bytes(name);
      EXPECT_EQ(b.size(),
                xbase::rd16(b.data() + 8) + (kOld + added) * xbase::rd16(b.data() + 10) + 1u);
      EXPECT_EQ(b.back(), '\x1A');
    }
  }

  // Every catalog index of the closed table `alias` holds each of its
  // records once under the record's key, and nothing else.
  void ExpectIndexesWhole(const char* alias) {
    const CatalogEntry* e = find_catalog_entry(alias);
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(file(e->table_file()), &t).ok());
    for (const CatalogIndex& ix : e->indexes) {
      SCOPED_TRACE(std::string(ix.tag));
      xbase::KeyExpr key;
      ASSERT_TRUE(xbase::KeyExpr::Parse(ix.key, t->fields(), &key).ok());
      std::vector<std::pair<std::string, uint32_t>> want, got;
      for (uint32_t r = 1; r <= t->record_count(); ++r) {
        ASSERT_TRUE(t->GoTo(r).ok());
        want.push_back({key.Eval(t->raw_record().data()), r});
      }
      std::unique_ptr<xbase::NtxIndex> ntx;
      ASSERT_TRUE(xbase::NtxIndex::Open(file(std::string(ix.tag) + ".NTX"), &ntx).ok());
      ASSERT_TRUE(ntx->ForEach([&](std::string_view k, uint32_t r) {
                       got.push_back({std::string(k), r});
                       return Status::Ok();
                     })
                      .ok());
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want);
    }
  }

  void ExpectWhole(uint32_t added) {
    ASSERT_TRUE(store_->workspace().CloseAll().ok());
    ExpectLines(added);
    ExpectIndexesWhole("PRD");
    ExpectIndexesWhole("BPI");
    EXPECT_FALSE(file_exists(kBatchMarker));
  }

  // Whether opening the tables rebuilt an index (the stamps did not agree).
  bool IndexesRebuiltOnOpening() {
    Start();
    OpenBoth();
    for (const std::string& l : ui_.of("line"))
      if (l.rfind("CRIANDO INDICE", 0) == 0) return true;
    return false;
  }

  std::string old_prd_, old_bpi_;
};

TEST_F(AppendBatchTest, ACommittedBatchStaysAndItsStampsAreTheProgramsOwn) {
  MakeTables();
  Start();
  OpenBoth();
  std::unique_ptr<AppendBatch> batch;
  ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD", "bpi"}, &batch).ok());
  EXPECT_TRUE(file_exists(kBatchMarker));
  for (int i = kOld; i < kOld + 300; ++i) ASSERT_TRUE(append_line(*store_, i).ok());
  ASSERT_TRUE(batch->Commit().ok());
  EXPECT_EQ(batch->Undo().code(), Status::Code::kInvalid);  // what is committed stays
  batch.reset();
  ASSERT_TRUE(store_->USAR("FECHANDO"));
  ExpectWhole(300);
  EXPECT_FALSE(IndexesRebuiltOnOpening());
}

// Undone at once, whether the lines were still in memory or on the disk,
// and by a batch left without a commit: the tables stay open and usable,
// their stamps the program's own.
TEST_F(AppendBatchTest, AnUndoneBatchLeavesTheOldLinesAndUsableTables) {
  MakeTables();
  for (const int lines : {3, 8000}) {
    SCOPED_TRACE(lines);
    Start();
    OpenBoth();
    xbase::Table* prd = store_->table("PRD");
    {
      std::unique_ptr<AppendBatch> batch;
      ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD", "BPI"}, &batch).ok());
      for (int i = kOld; i < kOld + lines; ++i) {
        ASSERT_TRUE(append_line(*store_, i).ok());
        if (i % 100 == 0) {  // the rules see the lines already written
          ASSERT_TRUE(prd->Seek(prd_key(i - 1)).ok());
          ASSERT_TRUE(prd->found());
        }
      }
      if (lines == 3) {
        ASSERT_TRUE(batch->Undo().ok());
      }
    }  // the other one is undone when dropped
    EXPECT_EQ(prd->record_count(), static_cast<uint32_t>(kOld));
    ASSERT_TRUE(prd->Seek(prd_key(kOld - 1)).ok());
    EXPECT_TRUE(prd->found());
    ASSERT_TRUE(prd->Seek(prd_key(kOld)).ok());
    EXPECT_FALSE(prd->found());
    ASSERT_TRUE(store_->USAR("FECHANDO"));
    ExpectWhole(0);
    EXPECT_FALSE(IndexesRebuiltOnOpening());
  }
}

TEST_F(AppendBatchTest, BeginIsRefusedWhileAMarkerIsLeftOrATableIsNotOpen) {
  MakeTables();
  Start();
  ASSERT_TRUE(store_->USAR("PRD"));
  std::unique_ptr<AppendBatch> batch;
  for (const std::vector<std::string>& aliases :
       std::vector<std::vector<std::string>>{{"PRD", "BPI"}, {"PRD", "PRD"}, {"XYZ"}, {}}) {
    EXPECT_EQ(AppendBatch::Begin(*store_, aliases, &batch).code(), Status::Code::kInvalid);
    EXPECT_FALSE(file_exists(kBatchMarker));
  }
  ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD"}, &batch).ok());
  std::unique_ptr<AppendBatch> second;
  const Status st = AppendBatch::Begin(*store_, {"PRD"}, &second);
  EXPECT_EQ(st.code(), Status::Code::kInvalid);
  EXPECT_NE(st.message().find("IMPORTACAO INTERROMPIDA AINDA NAO DESFEITA"), std::string::npos);
}

// A marker that cannot be read or does not fit the tables cuts nothing:
// the start tells the operator, and the marker stays (no batch begins).
TEST_F(AppendBatchTest, AMarkerThatIsDamagedOrDoesNotFitChangesNothing) {
  MakeTables();
  Start();
  OpenBoth();
  {
    std::unique_ptr<AppendBatch> batch;
    ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD", "BPI"}, &batch).ok());
    ASSERT_TRUE(append_line(*store_, kOld).ok());
    ASSERT_TRUE(batch->Commit().ok());
  }
  ASSERT_TRUE(store_->USAR("FECHANDO"));
  std::vector<BatchTable> fits;
  {  // what a marker of the 51 lines now in the tables says
    std::unique_ptr<AppendBatch> batch;
    Start();
    OpenBoth();
    ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD", "BPI"}, &batch).ok());
    ASSERT_TRUE(read_batch_marker(file(kBatchMarker), &fits).ok());
    ASSERT_TRUE(batch->Commit().ok());
    ASSERT_TRUE(store_->USAR("FECHANDO"));
  }
  const auto changed = [&](const std::function<void(BatchTable&)>& change) {
    std::vector<BatchTable> tables = fits;
    change(tables[0]);
    return encode_batch_marker(tables);
  };
  const std::string good = encode_batch_marker(fits);
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"more lines than the table", changed([](BatchTable& t) { t.count += 1; })},
      {"another record length", changed([](BatchTable& t) { t.record_length -= 1; })},
      {"another last line", changed([](BatchTable& t) { t.count -= 1; })},
      {"alias and file disagree", changed([](BatchTable& t) { t.file = "S_BPI.DBF"; })},
      {"no such alias", changed([](BatchTable& t) { t.alias = "XYZ"; })},
      {"table missing", changed([](BatchTable& t) {
         t.alias = "APA";
         t.file = "S_APA.DBF";
       })},
      {"a path", changed([](BatchTable& t) { t.file = "../S_PRD.DBF"; })},
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 4)},
      {"last line cut", good.substr(0, good.size() - 1)},
      {"another header", "KAV LOTE 2" + good.substr(10)},
      {"count too long", "KAV LOTE 1\nPRD S_PRD.DBF 99999999999 523 0000000000000000\nFIM\n"},
      {"count negative", "KAV LOTE 1\nPRD S_PRD.DBF -1 523 0000000000000000\nFIM\n"},
      {"two blanks", "KAV LOTE 1\nPRD  S_PRD.DBF 1 523 0000000000000000\nFIM\n"},
      {"fingerprint short", "KAV LOTE 1\nPRD S_PRD.DBF 1 523 00000\nFIM\n"},
      {"table twice", "KAV LOTE 1\n" + good.substr(11, good.find('\n', 11) - 10) +
                          good.substr(11, good.find('\n', 11) - 10) + "FIM\n"},
      {"binary", std::string("KAV LOTE 1\n\0\xFF\x1A\n", 15) + "FIM\n"},
      {"too long", "KAV LOTE 1\n" + std::string(kMaxBatchMarkerBytes, 'A') + "\nFIM\n"},
  };
  std::vector<std::string> names = {"S_PRD.DBF", "S_BPI.DBF"};
  for (const char* alias : {"PRD", "BPI"})
    for (const CatalogIndex& ix : find_catalog_entry(alias)->indexes)
      names.push_back(std::string(ix.tag) + ".NTX");
  std::map<std::string, std::string> before;
  for (const std::string& n : names) before[n] = Bytes(n);
  const auto expect_refused = [&](const std::string& what) {
    SCOPED_TRACE(what);
    Start();
    std::vector<std::string> undone;
    const Status st = undo_left_batch(*store_, &undone);
    EXPECT_TRUE(st.is_corrupt()) << st.message();
    EXPECT_TRUE(undone.empty());
    ASSERT_TRUE(store_->workspace().CloseAll().ok());
    for (const std::string& n : names) EXPECT_EQ(Bytes(n), before[n]) << n;
    EXPECT_TRUE(fs::exists(file(kBatchMarker)) || fs::is_symlink(file(kBatchMarker)));
    ui_.clear();
    resume_append_batch(*store_);
    ASSERT_EQ(ui_.of("wait").size(), 1u);
    EXPECT_EQ(ui_.of("wait")[0].rfind("IMPORTACAO INTERROMPIDA NAO DESFEITA: ", 0), 0u)
        << ui_.of("wait")[0];
  };
  for (const Case& c : cases) {
    {
      std::ofstream out(file(kBatchMarker), std::ios::binary | std::ios::trunc);
      out << c.text;
    }
    expect_refused(c.name);
  }
  fs::remove(file(kBatchMarker));
  fs::create_directory(file(kBatchMarker));
  expect_refused("a folder");
  fs::remove(file(kBatchMarker));
  fs::create_symlink(file("S_PRD.DBF"), file(kBatchMarker));
  expect_refused("a link");
  fs::remove(file(kBatchMarker));
  // The marker that fits cuts nothing either: the tables hold just its lines.
  replace_file_contents(file(kBatchMarker), good);
  Start();
  ui_.clear();
  resume_append_batch(*store_);
  EXPECT_EQ(ui_.of("wait"),
            std::vector<std::string>{
                "IMPORTACAO INTERROMPIDA: LINHAS DA REMESSA INCOMPLETA REMOVIDAS DE S_PRD.DBF, "
                "S_BPI.DBF"});
  ASSERT_TRUE(store_->USAR("FECHANDO"));
  ExpectLines(1);
  EXPECT_FALSE(file_exists(kBatchMarker));
}

// A run killed at any moment (while beginning, appending, committing or
// undoing) leaves, once the next start has undone what was left, the old
// lines or the whole batch, with whole indexes.
TEST_F(AppendBatchTest, ARunKilledAnywhereLeavesTheOldLinesOrTheWholeBatch) {
  enum class Phase { kBegin, kAppend, kCommit, kUndo };
  struct Case {
    std::string name;
    Phase armed_at;         // the fault is armed as this phase starts
    std::string fault;      // "": none
    int killed_after = -1;  // killed by the parent after so many lines (-1: not)
    bool whole = false;     // the batch stays
    bool deletes = false;   // the batch also marks old lines deleted
  };
  constexpr int kLines = 6000;  // several megabytes: some written before the commit
  std::vector<Case> cases = {
      {"begin, tables synced", Phase::kBegin, "sync:3:kill"},
      {"begin, marker written", Phase::kBegin, "sync:11:kill"},
      {"begin, marker put in place", Phase::kBegin, "rename:1:kill"},
      {"appending, records written", Phase::kAppend, "write:1:kill"},
      {"appending, header written", Phase::kAppend, "write:2:kill"},
      {"commit, tables synced", Phase::kCommit, "sync:4:kill"},
      {"commit, marker removed", Phase::kCommit, "remove:1:kill"},
      {"undo, first table cut", Phase::kUndo, "truncate:1:kill"},
      {"undo, second table cut", Phase::kUndo, "truncate:2:kill"},
      {"undo, header written", Phase::kUndo, "write:1:kill"},
      {"undo, an index replaced", Phase::kUndo, "rename:3:kill"},
      {"undo, marker removed", Phase::kUndo, "remove:1:kill"},
      {"committed", Phase::kCommit, "", -1, true},
      {"deleting, list written", Phase::kAppend, "rename:1:kill", -1, false, true},
      {"deleting, first mark written", Phase::kAppend, "write:1:kill", -1, false, true},
      {"killed after deleting", Phase::kAppend, "", 40, false, true},
      {"undo after deleting, a table cut", Phase::kUndo, "truncate:1:kill", -1, false, true},
      {"undo after deleting, list removed", Phase::kUndo, "remove:1:kill", -1, false, true},
  };
  std::mt19937 draw(2026);
  for (int k = 0; k < 5; ++k) {
    const int after = static_cast<int>(draw() % kLines);
    cases.push_back(
        {"killed after " + std::to_string(after) + " lines", Phase::kAppend, "", after});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    MakeTables();
    Restart();  // nothing open while the child runs
    // The child tells each line appended; a small pipe keeps it near the
    // parent's count. One to be killed waits at the end of its lines.
    int progress[2], hold[2];
    ASSERT_EQ(pipe(progress), 0);
    ASSERT_EQ(pipe(hold), 0);
    fcntl(progress[1], F_SETPIPE_SZ, 4096);
    const pid_t pid = fork();
    if (pid == 0) {
      close(progress[0]);
      close(hold[1]);
      RecordingStoreUi ui;
      StoreContext ctx;
      ctx.folder = dir_;
      ctx.ui = &ui;
      Store store(ctx);
      FaultFileSystem faults;
      ScopedFileSystem scoped(&faults);
      const auto arm = [&](Phase p) {
        if (p == c.armed_at && !c.fault.empty()) faults.FailAt(c.fault);
      };
      if (!store.USAR("PRD") || !store.USAR("BPI")) _exit(2);
      std::unique_ptr<AppendBatch> batch;
      arm(Phase::kBegin);
      if (!AppendBatch::Begin(store, {"PRD", "BPI"}, &batch).ok()) _exit(3);
      arm(Phase::kAppend);
      if (c.deletes &&
          (!batch->Delete("PRD", {1, 7, kOld}).ok() || !batch->Delete("BPI", {2}).ok()))
        _exit(9);
      xbase::Table* prd = store.table("PRD");
      for (int i = kOld; i < kOld + kLines; ++i) {
        if (!append_line(store, i).ok()) _exit(4);
        if (i % 100 == 0 && (!prd->Seek(prd_key(i - 1)).ok() || !prd->found())) _exit(5);
        if (write(progress[1], &i, sizeof i) != sizeof i) _exit(6);
      }
      char never;
      if (c.killed_after >= 0 && read(hold[0], &never, 1) >= 0) _exit(8);
      arm(c.armed_at == Phase::kUndo ? Phase::kUndo : Phase::kCommit);
      const Status end = c.armed_at == Phase::kUndo ? batch->Undo() : batch->Commit();
      _exit(end.ok() ? 0 : 7);
    }
    close(progress[1]);
    close(hold[0]);
    int line = 0, told = 0;
    while (read(progress[0], &line, sizeof line) == sizeof line) {
      if (c.killed_after >= 0 && ++told > c.killed_after) {
        kill(pid, SIGKILL);
        break;
      }
    }
    close(progress[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(hold[1]);
    if (c.whole) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      // The indexes the child kept while appending.
      ExpectLines(kLines);
      ExpectIndexesWhole("PRD");
      ExpectIndexesWhole("BPI");
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    // The next start: what a run left aside goes, the batch left is
    // undone, and the indexes the index check deleted are made on opening.
    Start();
    remove_leftover_temporaries(dir_, 2);
    std::vector<std::string> undone;
    const Status st = undo_left_batch(*store_, &undone);
    ASSERT_TRUE(st.ok()) << st.message();
    OpenBoth();
    ExpectWhole(c.whole ? kLines : 0);
    for (const auto& e : fs::directory_iterator(dir_))
      EXPECT_FALSE(is_temporary_name(e.path().filename().string())) << e.path();
  }
}

// Old lines a batch marks deleted: recalled when it is undone, deleted
// once it is committed, and a list of them that does not fit the marker
// changes nothing.
TEST_F(AppendBatchTest, OldLinesDeletedByTheBatchComeBackWhenItIsUndone) {
  MakeTables();
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    Start();
    OpenBoth();
    std::unique_ptr<AppendBatch> batch;
    ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD", "BPI"}, &batch).ok());
    ASSERT_TRUE(batch->Delete("PRD", {1, kOld}).ok());
    ASSERT_TRUE(batch->Delete("BPI", {3}).ok());
    EXPECT_TRUE(file_exists(kBatchDeletions));
    EXPECT_EQ(batch->Delete("PRD", {kOld + 1}).code(), Status::Code::kInvalid);
    for (int i = kOld; i < kOld + 20; ++i) ASSERT_TRUE(append_line(*store_, i).ok());
    ASSERT_TRUE((commit ? batch->Commit() : batch->Undo()).ok());
    EXPECT_FALSE(file_exists(kBatchDeletions));
    batch.reset();
    ASSERT_TRUE(store_->USAR("FECHANDO"));
    if (!commit) {
      ExpectWhole(0);
      continue;
    }
    const std::string prd = Records("S_PRD.DBF", kOld + 20);
    const uint32_t len = xbase::rd16(Bytes("S_PRD.DBF").data() + 10);
    EXPECT_EQ(prd[0], '*');
    EXPECT_EQ(prd[size_t(kOld - 1) * len], '*');
    EXPECT_EQ(prd[size_t(kOld) * len], ' ');
  }
}

TEST_F(AppendBatchTest, AListOfDeletionsThatDoesNotFitChangesNothing) {
  MakeTables();
  Start();
  OpenBoth();
  {
    std::unique_ptr<AppendBatch> batch;
    ASSERT_TRUE(AppendBatch::Begin(*store_, {"PRD", "BPI"}, &batch).ok());
    ASSERT_TRUE(append_line(*store_, kOld).ok());
    ASSERT_TRUE(batch->Commit().ok());
  }
  ASSERT_TRUE(store_->USAR("FECHANDO"));
  // A marker that fits S_PRD as it stands: only the list can be refused.
  const uint32_t len = xbase::rd16(Bytes("S_PRD.DBF").data() + 10);
  const std::string last = Records("S_PRD.DBF", kOld).substr(size_t(kOld - 1) * len + 1, len - 1);
  const std::string marker =
      encode_batch_marker({{"PRD", "S_PRD.DBF", kOld, len, record_fingerprint(last)}});
  for (const std::string& list :
       {std::string("KAV APAGADOS 1\nPRD 51\nFIM\n"), std::string("KAV APAGADOS 1\nBPI 1\nFIM\n"),
        std::string("KAV APAGADOS 1\nPRD 0\nFIM\n"), std::string("KAV APAGADOS 1\nPRD 1\n"),
        std::string("KAV APAGADOS 2\nFIM\n"),
        std::string("KAV APAGADOS 1\nPRD " + std::string(100, '1'))}) {
    SCOPED_TRACE(list);
    ASSERT_TRUE(replace_file_contents(file(kBatchMarker), marker).ok());
    ASSERT_TRUE(replace_file_contents(file(kBatchDeletions), list).ok());
    const std::string before = Bytes("S_PRD.DBF");
    Start();
    std::vector<std::string> undone;
    const Status st = undo_left_batch(*store_, &undone);
    EXPECT_TRUE(st.is_corrupt());
    EXPECT_NE(st.message().find(kBatchDeletions), std::string::npos) << st.message();
    ASSERT_TRUE(store_->workspace().CloseAll().ok());
    EXPECT_EQ(Bytes("S_PRD.DBF"), before);
    EXPECT_TRUE(file_exists(kBatchMarker));
  }
  // Without its marker a list belongs to a batch committed: it goes.
  ASSERT_TRUE(fs::remove(file(kBatchMarker)));
  Start();
  std::vector<std::string> undone;
  EXPECT_TRUE(undo_left_batch(*store_, &undone).ok());
  EXPECT_FALSE(file_exists(kBatchDeletions));
}

}  // namespace
}  // namespace kav::testing
