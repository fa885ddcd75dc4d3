// The index integrity file: the stamps of the tables and indexes as the
// program last left them, written at every orderly close and compared at
// the next start, so that index files whose table (or which themselves)
// changed outside the program are deleted and rebuilt on use.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "store/array_file.h"
#include "store/file_stamp.h"
#include "store/store.h"
#include "xbase/file.h"

namespace kav {

namespace {

const char kAllReindexed[] = " - TODOS ARQUIVOS SERAO REINDEXADOS";

std::string index_file(const CatalogIndex& ix) { return std::string(ix.tag) + ".NTX"; }

}  // namespace

void Store::delete_index_file(const CatalogIndex& ix) {
  auto found = resolve_path(ctx_.folder + "/" + index_file(ix));
  if (!found) return;
  const Status st = file_system().RemoveFile(*found);
  if (st.ok() || st.is_not_found()) return;
  char code[16];
  std::snprintf(code, sizeof code, "%02d", st.error_number());
  ui().show_line("APAGANDO " + std::string(ix.tag) + " - ERRO D.O.S. CODIGO = " + code);
}

void Store::delete_all_indexes() {
  for (const CatalogEntry& e : catalog())
    for (const CatalogIndex& ix : e.indexes) delete_index_file(ix);
}

// A table held by another copy of the program: its index files are in use
// and must not be deleted under it.
bool Store::folder_in_use() {
  for (const CatalogEntry& e : catalog()) {
    auto found = resolve_path(ctx_.folder + "/" + e.table_file());
    if (!found) continue;
    std::unique_ptr<xbase::File> probe;
    Status st = xbase::File::Open(*found, &probe);
    if (st.is_in_use()) return !report(e.table_file(), st);
  }
  return false;
}

// The files of the catalog in its order: each table, then its indexes.
std::vector<std::vector<std::string>> Store::catalog_files() const {
  std::vector<std::vector<std::string>> out;
  for (const CatalogEntry& e : catalog()) {
    std::vector<std::string> files = {path(e.table_file())};
    for (const CatalogIndex& ix : e.indexes) files.push_back(path(index_file(ix)));
    out.push_back(std::move(files));
  }
  return out;
}

void Store::integrity_check() {
  const std::vector<std::vector<std::string>> files = catalog_files();
  trusted_stamps_.clear();
  const auto trust_all = [&] {
    for (const auto& entry : files)
      for (const std::string& f : entry) trusted_stamps_[f] = full_stamp(f);
  };
  if (!exists(kIntegrityFile)) {
    ui().show_and_wait(std::string("3. ARQUIVO S_CARTEM.DBI INEXISTENTE") + kAllReindexed);
    delete_all_indexes();
    return trust_all();
  }
  ArrayList list;
  Status read = RESTARRAY(path(kIntegrityFile), &list);
  (void)read;  // a damaged file shows in the element count
  const std::vector<CatalogEntry>& cat = catalog();
  const size_t n = cat.size();
  // The stamps of the modification times, then (from this version on) the
  // full stamps, a list of each entry's files after the mark.
  const bool full =
      list.size() == n + 2 && list[n + 1].type == 'A' && list[n + 1].items.size() == n;
  if ((list.size() != n + 1 && !full) || list[n] != ArrayItem::Text(kCatalogMark)) {
    ui().show_and_wait(std::string("1. ESTRUTURA DIFERENTE") + kAllReindexed);
    delete_all_indexes();
    return trust_all();
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t wanted = cat[i].indexes.size() + 1;
    if (list[i].type != 'A' || list[i].items.size() != wanted ||
        (full &&
         (list[n + 1].items[i].type != 'A' || list[n + 1].items[i].items.size() != wanted))) {
      ui().show_and_wait(std::string("2. ESTRUTURA DIFERENTE") + kAllReindexed);
      delete_all_indexes();
      return trust_all();
    }
  }
  // An index whose table or which itself is not as the program left it is
  // deleted (it is made again at its next use).
  for (size_t i = 0; i < n; ++i) {
    const ArrayList& stored = full ? list[n + 1].items[i].items : list[i].items;
    const auto changed = [&](size_t k) {
      const std::string& f = files[i][k];
      return full ? full_stamp(f) != stored[k].text : FDIR_DBI(f) != stored[k].text;
    };
    const bool table_changed = changed(0);
    for (size_t j = 0; j < cat[i].indexes.size(); ++j) {
      if (table_changed || changed(j + 1)) delete_index_file(cat[i].indexes[j]);
    }
  }
  trust_all();
}

// The stamps of the files as the program last left them: those it closed
// in this run, the others as they were trusted at the start, so that a
// change made by another program while this one ran is not taken for its
// own.
void Store::write_stamps() {
  const std::map<std::string, std::string>& closed = ws_.closed_stamps();
  ArrayList times, stamps;
  for (const std::vector<std::string>& entry : catalog_files()) {
    ArrayList entry_times, entry_stamps;
    for (size_t k = 0; k < entry.size(); ++k) {
      const std::string& f = entry[k];
      const bool there = resolve_path(f).has_value();
      entry_times.push_back(ArrayItem::Text(there ? FDIR_DBI(f) : k == 0 ? "XXXX" : "IIII"));
      const auto mine = closed.find(f);
      entry_stamps.push_back(
          ArrayItem::Text(mine != closed.end() ? mine->second : trusted_stamps_[f]));
    }
    times.push_back(ArrayItem::List(std::move(entry_times)));
    stamps.push_back(ArrayItem::List(std::move(entry_stamps)));
  }
  times.push_back(ArrayItem::Text(kCatalogMark));
  times.push_back(ArrayItem::List(std::move(stamps)));
  Status st = SAVEARRAY(times, path(kIntegrityFile));
  if (!st.ok()) ui().show_and_wait("ERRO AO GRAVAR S_CARTEM.DBI: " + st.message());
}

std::vector<std::string> Store::backup_list() const {
  std::vector<std::string> out;
  for (const CatalogEntry& e : catalog()) out.push_back(e.table_file());
  for (const char* f : {"S_BPI.DBF", "S_BPIHST.DBF", "S_PRD.DBF", "S_CDN.DBT", "S_CD.DBT",
                        "CONFIMP.DBF", "S_USAKAV.DBI", "S_TPCRD.DBF"})
    out.push_back(f);
  if (ctx_.CTEST_FUNCAO() != "VERKAV")
    for (const char* f : {"APA.DBF", "IPU.DBF", "EMU.DBF", "SRV.DBF", "RAS.DBF"}) out.push_back(f);
  if (ctx_.CCMP_KAV() == "201212") out.push_back("s_prdrep.DBF");
  return out;
}

}  // namespace kav
