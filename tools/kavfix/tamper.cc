#include "tamper.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "base/file_resolver.h"
#include "base/file_set_replacement.h"
#include "base/folder_lock.h"
#include "identifiers.h"
#include "production_stamps.h"
#include "registry/derivation/registry_replacement.h"
#include "store/catalog.h"
#include "store/record_checksum.h"
#include "tamper_facts.h"
#include "tamper_record.h"
#include "xbase/table.h"

namespace kav::kavfix {

namespace {

// Records appended to a new table at a time.
constexpr size_t kBatchRecords = 256;

// A kind asked of a table and the rows it takes.
struct Asked {
  const TamperKind* kind;
  uint64_t count = 0;
  std::vector<uint32_t> rows;  // ascending; empty when a made row stands for them
};

// The kinds asked of one table.
struct TableWork {
  const CatalogEntry* entry;
  std::vector<Asked> asked;
};

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// `n` of `rows` chosen by `seed`, ascending; when more are asked than there
// are, every row and again, as often as it takes.
std::vector<uint32_t> choose(std::vector<uint32_t> rows, uint64_t n, uint64_t seed) {
  for (uint64_t i = 0; i < std::min<uint64_t>(n, rows.size()); ++i) {
    const uint64_t j = i + mix(seed + i) % (rows.size() - i);
    std::swap(rows[i], rows[j]);
  }
  std::vector<uint32_t> out;
  for (uint64_t i = 0; i < n; ++i) out.push_back(rows[i % rows.size()]);
  std::sort(out.begin(), out.end());
  return out;
}

size_t kind_number(const TamperKind* kind) { return size_t(kind - tamper_kinds().data()); }

Status open_table(const std::string& dir, const CatalogEntry& e, std::unique_ptr<xbase::Table>* t) {
  const std::optional<std::string> path = resolve_path(dir + "/" + e.table_file());
  if (!path) return Status::NotFound(dir + ": " + e.table_file() + " nao encontrado");
  KAV_RETURN_IF_ERROR(xbase::Table::Open(*path, t));
  for (const xbase::Field& f : (*t)->fields())
    if (f.def.type == 'M') return Status::Invalid(e.table_file() + " tem campo memo");
  return Status::Ok();
}

// The requested kinds grouped by table, in the order of the kinds.
Status group(const TamperRequest& request, std::vector<TableWork>* out) {
  std::vector<bool> seen(tamper_kinds().size());
  for (const TamperRequest::Count& c : request.counts) {
    if (c.rows == 0 || c.rows > kMaxTamperedRows)
      return Status::Invalid(std::string(c.kind->option) + " deve ficar entre 1 e " +
                             std::to_string(kMaxTamperedRows));
    if (seen[kind_number(c.kind)])
      return Status::Invalid(std::string(c.kind->option) + " pedido mais de uma vez");
    seen[kind_number(c.kind)] = true;
  }
  for (const TamperKind& k : tamper_kinds()) {
    const auto c = std::find_if(request.counts.begin(), request.counts.end(),
                                [&](const TamperRequest::Count& x) { return x.kind == &k; });
    if (c == request.counts.end()) continue;
    const CatalogEntry* entry = find_catalog_entry(k.alias);
    auto w = std::find_if(out->begin(), out->end(),
                          [&](const TableWork& x) { return x.entry == entry; });
    if (w == out->end()) w = out->insert(out->end(), TableWork{entry, {}});
    w->asked.push_back({&k, c->rows, {}});
  }
  if (out->empty()) return Status::Invalid("nenhuma alteracao pedida");
  return Status::Ok();
}

// Chooses the rows each kind takes of the table, or refuses the run.
Status plan(const std::string& dir, TamperFacts& facts, uint64_t seed, TableWork* work) {
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(open_table(dir, *work->entry, &t));
  std::vector<std::vector<uint32_t>> fit(work->asked.size());
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    KAV_RETURN_IF_ERROR(t->GoTo(r));
    if (t->deleted()) continue;
    const TamperRecord row(*t, std::string(t->raw_record()));
    for (size_t i = 0; i < work->asked.size(); ++i) {
      const TamperKind& k = *work->asked[i].kind;
      if (k.fits == nullptr || k.fits(row, facts)) fit[i].push_back(r);
    }
  }
  KAV_RETURN_IF_ERROR(t->Close());
  for (size_t i = 0; i < work->asked.size(); ++i) {
    Asked& a = work->asked[i];
    if (fit[i].empty() && a.kind->made != nullptr) continue;
    // A row's checksum changes once; a row may be copied more than once.
    const bool once = a.kind->edit == TamperEdit::kChecksum;
    if (fit[i].empty() || (once && fit[i].size() < a.count))
      return Status::Invalid(work->entry->table_file() + ": " + a.kind->option + " pede " +
                             std::to_string(a.count) + " linhas, a tabela tem " +
                             std::to_string(fit[i].size()) + " que servem");
    a.rows = choose(std::move(fit[i]), a.count, mix(seed * 64 + kind_number(a.kind)));
  }
  return Status::Ok();
}

// The salt of a row's checksum, "00" for a row made blank.
std::string salt_of(const TamperRecord& row, const ChecksumFields& sum) {
  const std::string_view stored = row.raw(sum.checksum_field).substr(0, 2);
  return stored == "  " ? "00" : std::string(stored);
}

// Writes the rows' checksum, right or (when `wrong`) not.
Status stamp(const RecordChecksum& checksum, const ChecksumFields& sum, bool wrong,
             TamperRecord* row) {
  const std::string salt = salt_of(*row, sum);
  std::string value = checksum.compute(row->bytes(), salt);
  if (wrong) {
    const int n = std::stoi(value.substr(2));
    value = salt + digits(uint64_t(n >= 2221 ? 1111 : n + 1), 4);
  }
  return row->set(sum.checksum_field, value);
}

// Writes the table of `work` anew into `folder`: its rows, those the
// checksum kinds took changed, then the rows the other kinds add.
Status rewrite(const std::string& dir, const std::string& folder, TableWork& work,
               TamperFacts& facts, TamperedTable* report) {
  const CatalogEntry& e = *work.entry;
  std::unique_ptr<xbase::Table> old;
  KAV_RETURN_IF_ERROR(open_table(dir, e, &old));
  const ChecksumFields* sum = checksum_fields_of(e.alias);
  RecordChecksum checksum;
  if (sum != nullptr) KAV_RETURN_IF_ERROR(RecordChecksum::Bind(*old, *sum, &checksum));
  std::vector<xbase::FieldDef> defs;
  for (const xbase::Field& f : old->fields()) defs.push_back(f.def);
  const std::string path = folder + "/" + e.table_file();
  KAV_RETURN_IF_ERROR(xbase::Table::Create(path, defs));
  std::unique_ptr<xbase::Table> out;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(path, &out));
  std::vector<xbase::Table::NewIndex> indexes;
  for (const CatalogIndex& ix : e.indexes)
    indexes.push_back({folder + "/" + std::string(ix.tag) + ".NTX", std::string(ix.key)});
  KAV_RETURN_IF_ERROR(out->BeginBulkAppend(indexes));

  // Which kinds take each row.
  std::map<uint32_t, std::vector<size_t>> takers;
  for (size_t i = 0; i < work.asked.size(); ++i)
    for (const uint32_t r : work.asked[i].rows) takers[r].push_back(i);
  std::map<uint32_t, std::string> originals;  // rows to copy, as they were
  std::string batch;
  const auto append = [&](const std::string& bytes) -> Status {
    batch += bytes;
    ++report->rows;
    if (batch.size() < kBatchRecords * bytes.size()) return Status::Ok();
    const Status st = out->AppendRecords(batch);
    batch.clear();
    return st;
  };
  for (uint32_t r = 1; r <= old->record_count(); ++r) {
    KAV_RETURN_IF_ERROR(old->GoTo(r));
    TamperRecord row(*old, std::string(old->raw_record()));
    if (const auto it = takers.find(r); it != takers.end()) {
      originals[r] = row.bytes();
      for (const size_t i : it->second) {
        if (work.asked[i].kind->edit != TamperEdit::kChecksum) continue;
        KAV_RETURN_IF_ERROR(stamp(checksum, *sum, true, &row));
        ++report->changed;
      }
    }
    KAV_RETURN_IF_ERROR(append(row.bytes()));
  }
  for (Asked& a : work.asked) {
    if (a.kind->edit == TamperEdit::kChecksum) continue;
    std::vector<std::string> sources;
    for (const uint32_t r : a.rows) sources.push_back(originals[r]);
    if (a.rows.empty()) {  // a row made for the table stands for all
      TamperRecord blank(*old, " " + std::string(size_t(old->record_length() - 1), ' '));
      KAV_RETURN_IF_ERROR(a.kind->made(blank, facts));
      if (sum != nullptr) KAV_RETURN_IF_ERROR(stamp(checksum, *sum, false, &blank));
      sources.assign(a.count, blank.bytes());
      // A repeat needs the row it repeats.
      if (a.kind->edit == TamperEdit::kRepeat) {
        KAV_RETURN_IF_ERROR(append(blank.bytes()));
        ++report->added;
      }
    }
    for (uint64_t k = 0; k < sources.size(); ++k) {
      TamperRecord copy(*old, sources[k]);
      if (a.kind->edit == TamperEdit::kCopy) {
        KAV_RETURN_IF_ERROR(a.kind->change(copy, facts, k));
        if (sum != nullptr) KAV_RETURN_IF_ERROR(stamp(checksum, *sum, false, &copy));
      }
      KAV_RETURN_IF_ERROR(append(copy.bytes()));
      ++report->added;
    }
  }
  if (!batch.empty()) KAV_RETURN_IF_ERROR(out->AppendRecords(batch));
  KAV_RETURN_IF_ERROR(out->EndBulkAppend());
  KAV_RETURN_IF_ERROR(out->Close());
  report->file = e.table_file();
  return old->Close();
}

}  // namespace

Status tamper(const std::string& dir, const TamperRequest& request,
              const TamperProgress& progress) {
  if (!resolve_path(dir + "/S_CTR.DBF"))
    return Status::Invalid(dir + " nao e uma instalacao do kav32 (sem S_CTR.DBF)");
  std::vector<TableWork> work;
  KAV_RETURN_IF_ERROR(group(request, &work));
  std::unique_ptr<FolderLock> lock;
  KAV_RETURN_IF_ERROR(FolderLock::Take(dir, &lock));
  // New tables of a run cut short are put in place (complete) or
  // discarded before the tables are read, as the program's start does.
  LeftReplacement left;
  KAV_RETURN_IF_ERROR(finish_registry_replacement(dir, &left));
  const bool budget = std::any_of(work.begin(), work.end(), [](const TableWork& w) {
    return w.entry->alias == "IPU" || w.entry->alias == "VPA";
  });
  TamperFacts facts;
  KAV_RETURN_IF_ERROR(facts.Read(dir, budget));
  for (TableWork& w : work) KAV_RETURN_IF_ERROR(plan(dir, facts, request.seed, &w));
  FileSetReplacement set(dir, kNewRegistryFolder);
  KAV_RETURN_IF_ERROR(set.Begin());
  std::vector<std::string_view> aliases;
  for (TableWork& w : work) {
    TamperedTable report;
    KAV_RETURN_IF_ERROR(rewrite(dir, set.folder(), w, facts, &report));
    if (progress) progress(report);
    aliases.push_back(w.entry->alias);
  }
  KAV_RETURN_IF_ERROR(stamp_new_tables(dir, set.folder(), aliases));
  return set.Commit();
}

}  // namespace kav::kavfix
