// Every writer that replaces files, hit by every failure the file system can
// give at every step: the failure is reported, no temporary file is left,
// and the files are the old ones byte for byte; writers that replace a set
// of files may instead leave the whole new set once their files were
// marked complete (put in place by the next start). Each later writer joins
// the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "budget/budget_export.h"
#include "budget_fixture.h"
#include "closing/shipment/shipment_archive.h"
#include "closing/shipment/shipment_names.h"
#include "closing/shipment/shipment_template.h"
#include "command_output.h"
#include "every_fault.h"
#include "platform/firebird_temporary_folder.h"
#include "platform/zip_archive.h"
#include "registry/cnes_import/cnes_kit_backup.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/derivation/registry_replacement.h"
#include "shell/report/report_writer.h"
#include "store/append_batch.h"
#include "store/catalog.h"
#include "store/store_global.h"
#include "test_files.h"
#include "xbase/table.h"

namespace kav {
namespace {

namespace fs = std::filesystem;
using FileBytes = std::map<std::string, std::string>;  // name -> bytes ("" when missing)

class ReplacedFilesTest : public BudgetTest {
 public:
  using BudgetTest::Establishment;
  using BudgetTest::Procedure;
  using BudgetTest::Run;
  using LookupTest::Table;
  using StoreFixture::dir_;
  using StoreFixture::file;
  using StoreFixture::MakeTable;

  // The bytes of each of `names` (relative to the program folder), or what
  // `form` makes of each file.
  FileBytes Snapshot(const std::vector<std::string>& names,
                     const std::function<std::string(const std::string&)>& form = nullptr) const {
    FileBytes out;
    for (const std::string& n : names) {
      std::string bytes;
      if (form) {
        out[n] = form(file(n));
      } else {
        out[n] = read_file(file(n), &bytes).ok() ? bytes : "";
      }
    }
    return out;
  }

  // Temporary files and folders of new files anywhere under the folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.find(".tmp") != std::string::npos || name.ends_with(".NOVO")) out.push_back(name);
    }
    return out;
  }

  // A failure shown by the store ends the program; the recording says so.
  bool StoreEnded() const { return !ui_.of("end").empty(); }

  // A table T with an index on its text, five rows of which two are deleted.
  void SmallTable() {
    for (const char* f : {"T.DBF", "T1.NTX"}) fs::remove(file(f));
    MakeTable("T.DBF", "A C 3, B N 5 2",
              {{"ccc", "3"}, {"aaa", "1"}, {"eee", "5"}, {"bbb", "2"}, {"ddd", "4"}});
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(file("T.DBF"), &t).ok());
    ASSERT_TRUE(t->CreateIndex(file("T1.NTX"), "A", false).ok());
    for (uint32_t r : {2u, 4u}) {
      ASSERT_TRUE(t->GoTo(r).ok());
      ASSERT_TRUE(t->Delete().ok());
    }
    ASSERT_TRUE(t->Close().ok());
  }

  // Opens T with its index, runs `change` on it and closes it.
  bool OnSmallTable(const std::function<Status(xbase::Table&)>& change) {
    std::unique_ptr<xbase::Table> t;
    Status st = xbase::Table::Open(file("T.DBF"), &t);
    if (st.ok()) st = t->AttachIndex(file("T1.NTX"));
    if (st.ok()) st = change(*t);
    const Status closed = t ? t->Close() : Status::Ok();
    return st.ok() && closed.ok();
  }

  // Opening a table finishes or discards what a replacement left.
  void OpenAgain(const std::string& name) {
    std::unique_ptr<xbase::Table> t;
    if (fs::exists(file(name))) {
      EXPECT_TRUE(xbase::Table::Open(file(name), &t).ok());
    }
  }

  // The index files of a catalog table.
  static std::vector<std::string> WithIndexes(const std::string& alias) {
    const CatalogEntry* e = find_catalog_entry(alias);
    std::vector<std::string> names = {e->table_file()};
    for (const CatalogIndex& ix : e->indexes) names.push_back(std::string(ix.tag) + ".NTX");
    return names;
  }
};

// A production line of S_PRD, its keys out of line order.
Row prd_line(int i) {
  const std::string n = std::to_string(100000 + (i * 7919) % 90000);
  return {{"PRD_UID", "2" + n},
          {"PRD_CMP", "202611"},
          {"PRD_FLH", "001"},
          {"PRD_SEQ", std::to_string(10 + i % 90)},
          {"PRD_PA", "03010" + n.substr(1)}};
}

// S_PRD with three lines and its indexes made from them, closed; no marker.
void batch_tables(ReplacedFilesTest& t) {
  ASSERT_TRUE(store().workspace().CloseAll().ok());
  for (const std::string& f : ReplacedFilesTest::WithIndexes("PRD")) fs::remove(t.file(f));
  fs::remove(t.file(kBatchMarker));
  fs::remove(t.file(kBatchDeletions));
  t.Table("PRD", {prd_line(3), prd_line(1), prd_line(2)});
  ASSERT_TRUE(store().workspace().CloseAll().ok());
  for (const CatalogIndex& ix : find_catalog_entry("PRD")->indexes)
    fs::remove(t.file(std::string(ix.tag) + ".NTX"));
  ASSERT_TRUE(store().USAR("PRD"));
  ASSERT_TRUE(store().workspace().CloseAll().ok());
}

std::vector<std::string> batch_files() {
  std::vector<std::string> files = ReplacedFilesTest::WithIndexes("PRD");
  files.push_back(kBatchMarker);
  files.push_back(kBatchDeletions);
  return files;
}

// S_PRD opened, a batch begun on it and 150 lines appended.
Status begin_batch(std::unique_ptr<AppendBatch>* batch) {
  if (!store().USAR("PRD")) return Status::IoError("S_PRD nao aberta");
  KAV_RETURN_IF_ERROR(AppendBatch::Begin(store(), {"PRD"}, batch));
  KAV_RETURN_IF_ERROR((*batch)->Delete("PRD", {1, 3}));  // a batch that replaces old lines
  xbase::Table* prd = store().table("PRD");
  for (int i = 10; i < 160; ++i) {
    KAV_RETURN_IF_ERROR(prd->Append());
    for (const auto& [field, value] : prd_line(i))
      KAV_RETURN_IF_ERROR(prd->put(prd->field_index(field), value));
  }
  return Status::Ok();
}

// The next start: the batch a run left undone.
void undo_left(ReplacedFilesTest&) {
  ASSERT_TRUE(store().workspace().CloseAll().ok());
  std::vector<std::string> undone;
  const Status st = undo_left_batch(store(), &undone);
  EXPECT_TRUE(st.ok()) << st.message();
}

struct Writer {
  const char* name;
  std::vector<std::string> files;
  std::function<void(ReplacedFilesTest&)> once;     // what the writer reads, made once
  std::function<void(ReplacedFilesTest&)> prepare;  // the old files, made afresh before each run
  std::function<bool(ReplacedFilesTest&)> run;      // true when it told success
  // What the next start does with what an interrupted run left (writers
  // that replace a set of files); the set may then be the new one.
  std::function<void(ReplacedFilesTest&)> next_start = nullptr;
  // What is compared of a file instead of its bytes: encrypted archives
  // differ at each writing by their random headers, so what they unpack to.
  std::function<std::string(const std::string& path)> form = nullptr;
};

// The members of an archive and their contents under `password`.
std::function<std::string(const std::string&)> unpacked(const std::string& password) {
  return [password](const std::string& path) {
    return command_output("unzip -Z1 '" + path + "' 2>&1; unzip -P " + password + " -p '" + path +
                          "' 2>&1 | md5sum");
  };
}

const char* const kKitFolder = "TXTCNES/202611";

std::vector<Writer> writers() {
  return {
      {"pack",
       {"T.DBF", "T1.NTX"},
       nullptr,
       [](ReplacedFilesTest& t) { t.SmallTable(); },
       [](ReplacedFilesTest& t) {
         return t.OnSmallTable([](xbase::Table& x) { return x.Pack(); });
       },
       [](ReplacedFilesTest& t) { t.OpenAgain("T.DBF"); }},
      {"zap",
       {"T.DBF", "T1.NTX"},
       nullptr,
       [](ReplacedFilesTest& t) { t.SmallTable(); },
       [](ReplacedFilesTest& t) { return t.OnSmallTable([](xbase::Table& x) { return x.Zap(); }); },
       [](ReplacedFilesTest& t) { t.OpenAgain("T.DBF"); }},
      {"structure upgrade", ReplacedFilesTest::WithIndexes("FORNEC"), nullptr,
       [](ReplacedFilesTest& t) {
         ASSERT_TRUE(store().workspace().CloseAll().ok());
         for (const std::string& f : ReplacedFilesTest::WithIndexes("FORNEC"))
           fs::remove(t.file(f));
         t.MakeTable("S_FORNEC.DBF", "FOR_RZSOC C 80, FOR_CNPJ C 14, FOR_TMP C 1",
                     {{"ALFA", "11222333000181", " "}, {"BETA", "22333444000155", " "}});
       },
       [](ReplacedFilesTest& t) {
         const bool opened = store().USAR("FORNEC");
         (void)store().workspace().CloseAll();
         return opened && !t.StoreEnded();
       },
       [](ReplacedFilesTest& t) { t.OpenAgain("S_FORNEC.DBF"); }},
      {"index rebuild", ReplacedFilesTest::WithIndexes("IPU"), nullptr,
       [](ReplacedFilesTest& t) {
         ASSERT_TRUE(store().workspace().CloseAll().ok());
         for (const std::string& f : ReplacedFilesTest::WithIndexes("IPU")) fs::remove(t.file(f));
         const auto row = [](const char* uid, const char* pa) {
           return Row{{"IPU_UID", uid},
                      {"IPU_CMP", "202611"},
                      {"IPU_PA", pa},
                      {"IPU_TPFIN", "2"},
                      {"IPU_QT_O", "5"}};
         };
         t.Table("IPU", {row("2000016", "030101007"), row("2000008", "030110001"),
                         row("2000008", "030101007")});
         xbase::Table* ipu = store().table("IPU");
         ASSERT_TRUE(ipu->GoTop().ok());
         ASSERT_TRUE(ipu->Delete().ok());
         ASSERT_TRUE(store().workspace().CloseAll().ok());
       },
       [](ReplacedFilesTest& t) {
         const bool opened = store().USAR("IPU", true);
         (void)store().workspace().CloseAll();
         return opened && !t.StoreEnded();
       },
       [](ReplacedFilesTest& t) { t.OpenAgain("S_IPU.DBF"); }},
      {"append batch", batch_files(), nullptr, batch_tables,
       [](ReplacedFilesTest& t) {
         std::unique_ptr<AppendBatch> batch;
         Status st = begin_batch(&batch);
         if (st.ok()) st = batch->Commit();
         if (!st.ok() && batch) (void)batch->Undo();
         batch.reset();
         const Status closed = store().workspace().CloseAll();
         return st.ok() && closed.ok() && !t.StoreEnded();
       },
       undo_left},
      {"registry replacement",
       {"S_UPS.DBF", "S_UPS01.NTX"},
       nullptr,
       [](ReplacedFilesTest& t) {
         write(t.file("S_UPS.DBF"), "old establishments");
         write(t.file("S_UPS01.NTX"), "old index");
       },
       [](ReplacedFilesTest& t) {
         RegistryReplacement r(t.dir_);
         Status st = r.Begin();
         if (st.ok()) st = replace_file_contents(r.folder() + "/S_UPS.DBF", "new establishments");
         if (st.ok()) st = replace_file_contents(r.folder() + "/S_UPS01.NTX", "new index");
         if (st.ok()) st = r.Commit();
         return st.ok();
       },
       [](ReplacedFilesTest& t) {
         LeftReplacement left;
         EXPECT_TRUE(finish_registry_replacement(t.dir_, &left).ok());
       }},
      {"registry kit backup",
       {std::string(kKitFolder) + "/TXT_BKP_20240307090500.ZIP"},
       [](ReplacedFilesTest& t) {
         fs::create_directories(t.file(kKitFolder));
         for (const std::string& name : kit_check_files("202611"))
           write(t.file(std::string(kKitFolder) + "/" + name), name + " content\r\n");
       },
       [](ReplacedFilesTest& t) {
         write(t.file(std::string(kKitFolder) + "/TXT_BKP_20240307090500.ZIP"), "old backup");
         t.Run(std::string(8, ' '));
       },
       [](ReplacedFilesTest& t) { return REALIZA_BKP_TXT_CNES(t.file(kKitFolder), "202611"); }},
      {"budget export",
       {"EXPORTA.FPO"},
       [](ReplacedFilesTest& t) {
         t.Establishment("2000008");
         t.Procedure("030110001", "202611", "10.00", "04");
         const auto row = [](const char* pa, const char* tpfin, const char* qt) {
           return Row{{"IPU_UID", "2000008"}, {"IPU_CMP", "202611"}, {"IPU_PA", pa},
                      {"IPU_TPFIN", tpfin},   {"IPU_NAPU", "2"},     {"IPU_QT_O", qt},
                      {"IPU_VU_O", "10.00"},  {"IPU_VL_O", "50.00"}, {"IPU_ZEMBRA", "S"}};
         };
         t.Table("IPU", {row("030101007", "2", "5"), row("030110001", " ", "7")});
       },
       [](ReplacedFilesTest& t) { write(t.file("EXPORTA.FPO"), "old export"); },
       [](ReplacedFilesTest& t) {
         BudgetExport e;
         e.path = t.file("EXPORTA.FPO");
         e.competence = "202611";
         e.chosen = [](std::string_view) { return true; };
         uint64_t records = 0;
         bool created = false;
         return write_budget_export(e, &records, &created).ok();
       }},
      {"report file",
       {"R0302.NOV"},
       nullptr,
       [](ReplacedFilesTest& t) { write(t.file("R0302.NOV"), "old report"); },
       [](ReplacedFilesTest& t) {
         std::unique_ptr<ReportWriter> r;
         if (!ReportWriter::ToFile(t.file("R0302.NOV"), &r).ok()) return false;
         for (int line = 1; line <= 40; ++line) r->say(line, 5, std::string(70, 'x'));
         r->closing_lines();
         return r->Close().ok();
       }},
      {"zip archive",
       {"PACOTE.ZIP"},
       [](ReplacedFilesTest& t) { write(t.file("MEMBRO.TXT"), std::string(200000, 'm')); },
       [](ReplacedFilesTest& t) { write(t.file("PACOTE.ZIP"), "old archive"); },
       [](ReplacedFilesTest& t) {
         return zip_pack(t.file("PACOTE.ZIP"), {t.file("MEMBRO.TXT")}, 5, "", nullptr).ok();
       }},
      {"shipment archive",
       {"AM35503001N202603.VBQ"},
       [](ReplacedFilesTest& t) {
         write(t.file("AM35503001N202603.GDB"), std::string(200000, 'g'));
       },
       [](ReplacedFilesTest& t) { write(t.file("AM35503001N202603.VBQ"), "old shipment"); },
       [](ReplacedFilesTest& t) {
         return pack_shipment(t.file("AM35503001N202603.GDB"), t.file("AM35503001N202603.VBQ"),
                              nullptr)
             .ok();
       },
       nullptr, unpacked(RET_SENHA_VBQ("AM35503001N202603", ""))},
      // The engine stamps each new database: only its member and password
      // are compared.
      {"shipment template",
       {kShipmentTemplate},
       [](ReplacedFilesTest&) { ASSERT_TRUE(firebird_use_temporary_folder().ok()); },
       [](ReplacedFilesTest& t) { write(t.file(kShipmentTemplate), "old template"); },
       [](ReplacedFilesTest& t) { return write_shipment_template(t.dir_).ok(); }, nullptr,
       [](const std::string& path) {
         return command_output("unzip -Z1 '" + path + "' 2>&1; unzip -qq -t -P " +
                               kTemplatePassword + " '" + path + "' 2>&1");
       }},
  };
}

class EveryWriter : public ReplacedFilesTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EveryWriter, AFailureAnywhereLeavesTheOldFilesOrTheWholeNewSet) {
  const Writer w = writers()[GetParam()];
  if (w.once) w.once(*this);
  // A run without failures: the new files.
  w.prepare(*this);
  const FileBytes old_files = Snapshot(w.files, w.form);
  ASSERT_TRUE(w.run(*this)) << w.name;
  const FileBytes new_files = Snapshot(w.files, w.form);
  ASSERT_NE(new_files, old_files) << w.name;
  w.prepare(*this);
  ui_.clear();
  under_every_fault([&] { return w.run(*this) ? Status::Ok() : Status::IoError("failure told"); },
                    [&](const std::string& where, bool fired, const Status& st) {
                      SCOPED_TRACE(std::string(w.name) + ": " + where);
                      if (w.next_start) w.next_start(*this);
                      const FileBytes now = Snapshot(w.files, w.form);
                      EXPECT_TRUE(Leftovers().empty()) << ::testing::PrintToString(Leftovers());
                      if (!fired) {
                        EXPECT_TRUE(st.ok());
                        EXPECT_EQ(now, new_files);
                      } else {
                        EXPECT_FALSE(st.ok());
                        // A set whose files were all marked complete is put in place.
                        if (!w.next_start || now != new_files) {
                          EXPECT_EQ(now, old_files);
                        }
                      }
                      w.prepare(*this);
                      ui_.clear();
                    });
}

INSTANTIATE_TEST_SUITE_P(ReplacedFiles, EveryWriter, ::testing::Range<size_t>(0, writers().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = writers()[info.param].name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// An undo that fails anywhere (writing, cutting a table, putting an index
// or the marker on the disk, putting an index in place, removing the
// marker) leaves the next start to finish it: the old files.
TEST_F(ReplacedFilesTest, AnUndoFailingAnywhereIsFinishedByTheNextStart) {
  using Op = FaultFileSystem::Op;
  using Effect = FaultFileSystem::Effect;
  batch_tables(*this);
  const FileBytes old_files = Snapshot(batch_files());
  FaultFileSystem faults;
  ScopedFileSystem scoped(&faults);
  const InjectedFault kinds[] = {
      {Op::kCreate, Effect::kFail, "create"},      {Op::kWrite, Effect::kFail, "write"},
      {Op::kWrite, Effect::kShort, "short write"}, {Op::kWrite, Effect::kNoSpace, "disk full"},
      {Op::kSync, Effect::kFail, "sync"},          {Op::kRename, Effect::kFail, "rename"},
      {Op::kTruncate, Effect::kFail, "truncate"},  {Op::kRemove, Effect::kFail, "remove"},
  };
  for (const InjectedFault& f : kinds) {
    int fired_runs = 0;
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(nth));
      batch_tables(*this);
      std::unique_ptr<AppendBatch> batch;
      ASSERT_TRUE(begin_batch(&batch).ok());
      faults.FailAt(f.op, nth, f.effect);
      const Status st = batch->Undo();
      const bool fired = faults.fired();
      faults.Reset();
      batch.reset();
      (void)store().workspace().CloseAll();
      // A failure may also be one the undo rightly goes past (a scratch
      // file it could not remove and makes anew).
      if (!fired) {
        EXPECT_TRUE(st.ok()) << st.message();
      }
      undo_left(*this);
      EXPECT_EQ(Snapshot(batch_files()), old_files);
      EXPECT_TRUE(Leftovers().empty()) << ::testing::PrintToString(Leftovers());
      if (!fired) break;
      ++fired_runs;
    }
    EXPECT_GE(fired_runs, 1) << f.name;
  }
}

}  // namespace
}  // namespace kav
