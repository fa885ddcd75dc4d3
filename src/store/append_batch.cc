#include "store/append_batch.h"

#include "base/file_system.h"
#include "base/replacing_file.h"
#include "store/catalog.h"

namespace kav {

namespace {

// A table of a batch being cut back.
struct Target {
  const BatchTable* mark;
  const CatalogEntry* entry;
  xbase::Table* table = nullptr;
  bool opened_here = false;
};

Status refused(const std::string& why) { return Status::Corrupt(why); }

// The catalog entry a marker line names, alias and file agreeing, or null.
const CatalogEntry* entry_of(const BatchTable& m) {
  const CatalogEntry* e = find_catalog_entry(m.alias);
  return e != nullptr && e->alias == m.alias && e->table_file() == m.file ? e : nullptr;
}

// The table of `e` open in the store under its alias, or null.
xbase::Table* open_table(Store& store, const CatalogEntry& e) {
  WorkArea* area = store.workspace().find(e.alias);
  return area != nullptr && area->entry == &e ? area->table.get() : nullptr;
}

// The fingerprint of record `count` of `t` (of nothing for 0), its
// deletion mark left out (the batch may delete it); moves the table to it.
Status fingerprint_of(xbase::Table& t, uint32_t count, uint64_t* out) {
  if (count == 0) {
    *out = record_fingerprint("");
    return Status::Ok();
  }
  KAV_RETURN_IF_ERROR(t.GoTo(count));
  *out = record_fingerprint(t.raw_record().substr(1));
  return Status::Ok();
}

// What a table holds now, for the marker; the table stays where it was.
Status mark_of(xbase::Table& t, const CatalogEntry& e, BatchTable* m) {
  m->alias = std::string(e.alias);
  m->file = e.table_file();
  m->count = t.record_count();
  m->record_length = static_cast<uint32_t>(t.record_length());
  const uint32_t at = t.recno();
  KAV_RETURN_IF_ERROR(fingerprint_of(t, m->count, &m->fingerprint));
  return t.GoTo(at);
}

Status remove_file(Store& store, const char* name) {
  const Status st = file_system().RemoveFile(store.path(name));
  if (!st.ok() && !st.is_not_found()) return st;
  return file_system().SyncFolder(store.context().folder);
}

// Each target's table: the one open under its alias, or opened here
// without its indexes.
Status open_targets(Store& store, std::vector<Target>& targets) {
  for (Target& t : targets) {
    t.table = open_table(store, *t.entry);
    if (t.table != nullptr) continue;
    if (!store.exists(t.mark->file)) return refused("TABELA " + t.mark->file + " NAO ENCONTRADA");
    KAV_RETURN_IF_ERROR(store.workspace().Open(store.path(t.mark->file), t.entry->alias, t.entry));
    t.table = open_table(store, *t.entry);
    t.opened_here = true;
  }
  return Status::Ok();
}

// The table holds at least the records the marker names, of its length,
// the last of them as it was.
Status check_target(const Target& t) {
  const BatchTable& m = *t.mark;
  if (t.table->record_length() != static_cast<int>(m.record_length))
    return refused(m.file + ": TAMANHO DE REGISTRO DIFERENTE DO DA MARCA");
  if (t.table->record_count() < m.count)
    return refused(m.file + " TEM " + std::to_string(t.table->record_count()) +
                   " REGISTROS, MENOS QUE OS " + std::to_string(m.count) + " DA MARCA");
  uint64_t fingerprint = 0;
  KAV_RETURN_IF_ERROR(fingerprint_of(*t.table, m.count, &fingerprint));
  if (fingerprint != m.fingerprint)
    return refused(m.file + ": REGISTRO " + std::to_string(m.count) + " DIFERENTE DO DA MARCA");
  return Status::Ok();
}

// The catalog indexes of a table that has none attached, written and
// attached.
Status attach_catalog_indexes(Store& store, const CatalogEntry& e, xbase::Table& t,
                              const xbase::Progress& progress) {
  std::vector<xbase::Table::NewIndex> list;
  for (const CatalogIndex& ix : e.indexes)
    list.push_back({store.path(std::string(ix.tag) + ".NTX"), std::string(ix.key), false});
  KAV_RETURN_IF_ERROR(t.CreateIndexes(list, progress));
  for (const xbase::Table::NewIndex& ix : list) KAV_RETURN_IF_ERROR(t.AttachIndex(ix.path));
  KAV_RETURN_IF_ERROR(t.SetOrder(1));
  return t.GoTop();
}

Status cut_target(Store& store, const Target& t) {
  StoreUi& ui = store.ui();
  ui.show_line("REMOVENDO AS LINHAS DA REMESSA INCOMPLETA DE " + t.mark->file);
  ui.gauge_open("");
  const xbase::Progress progress = [&ui](uint64_t done, uint64_t total) {
    ui.gauge_update(total == 0 ? 100.0
                               : 100.0 * static_cast<double>(done) / static_cast<double>(total));
  };
  Status st = t.table->Truncate(t.mark->count, progress);
  if (st.ok() && t.table->index_count() == 0 && !t.entry->indexes.empty())
    st = attach_catalog_indexes(store, *t.entry, *t.table, progress);
  ui.gauge_close();
  ui.show_line("");
  return st;
}

// Marks the listed records of a target not deleted again.
Status recall(const Target& t, const std::vector<BatchDeletion>& deletions) {
  for (const BatchDeletion& d : deletions) {
    if (d.alias != t.mark->alias) continue;
    KAV_RETURN_IF_ERROR(t.table->GoTo(d.record));
    if (t.table->deleted()) KAV_RETURN_IF_ERROR(t.table->Recall());
  }
  return Status::Ok();
}

// Cuts every table of `marks` back and recalls what the batch deleted,
// checking them all first, then removes the list of deletions and the
// marker. Tables opened here are closed again.
Status cut_back(Store& store, const std::vector<BatchTable>& marks,
                const std::vector<BatchDeletion>& deletions) {
  std::vector<Target> targets;
  for (const BatchTable& m : marks) {
    const CatalogEntry* e = entry_of(m);
    if (e == nullptr) return refused("TABELA DESCONHECIDA NA MARCA: " + m.alias + " " + m.file);
    targets.push_back({&m, e});
  }
  Status st = open_targets(store, targets);
  for (const Target& t : targets)
    if (st.ok()) st = check_target(t);
  for (const Target& t : targets)
    if (st.ok()) st = recall(t, deletions);
  for (const Target& t : targets)
    if (st.ok()) st = cut_target(store, t);
  for (const Target& t : targets) {
    if (!t.opened_here) continue;
    const Status closed = store.workspace().Close(t.entry->alias);
    if (st.ok()) st = closed;
  }
  if (st.ok()) st = remove_file(store, kBatchDeletions);
  if (st.ok()) st = remove_file(store, kBatchMarker);
  return st;
}

}  // namespace

Status AppendBatch::Begin(Store& store, const std::vector<std::string>& aliases,
                          std::unique_ptr<AppendBatch>* out) {
  if (store.exists(kBatchMarker))
    return Status::Invalid(std::string("IMPORTACAO INTERROMPIDA AINDA NAO DESFEITA (") +
                           kBatchMarker + ") - SAIA E ENTRE DE NOVO NO kav32");
  // A list of deletions without its marker belongs to a batch committed.
  KAV_RETURN_IF_ERROR(remove_file(store, kBatchDeletions));
  if (aliases.empty() || aliases.size() > kMaxBatchTables)
    return Status::Invalid("lote de " + std::to_string(aliases.size()) + " tabelas");
  std::vector<BatchTable> marks;
  for (const std::string& alias : aliases) {
    const CatalogEntry* e = find_catalog_entry(alias);
    xbase::Table* t = e != nullptr ? open_table(store, *e) : nullptr;
    if (t == nullptr) return Status::Invalid("tabela nao aberta para o lote: " + alias);
    for (const BatchTable& m : marks)
      if (m.alias == e->alias) return Status::Invalid("tabela repetida no lote: " + alias);
    KAV_RETURN_IF_ERROR(t->Sync());
    BatchTable m;
    KAV_RETURN_IF_ERROR(mark_of(*t, *e, &m));
    marks.push_back(std::move(m));
  }
  // The marker is on the disk, name included, before any line is appended.
  KAV_RETURN_IF_ERROR(replace_file_contents(store.path(kBatchMarker), encode_batch_marker(marks)));
  KAV_RETURN_IF_ERROR(file_system().SyncFolder(store.context().folder));
  out->reset(new AppendBatch(store, std::move(marks)));
  return Status::Ok();
}

AppendBatch::~AppendBatch() {
  if (state_ == State::kOpen) (void)Undo();
}

Status AppendBatch::Commit() {
  if (state_ != State::kOpen) return Status::Invalid("lote ja encerrado");
  for (const BatchTable& m : tables_) {
    xbase::Table* t = open_table(store_, *entry_of(m));
    if (t == nullptr) return Status::Invalid("tabela " + m.file + " fechada durante o lote");
    KAV_RETURN_IF_ERROR(t->Sync());
  }
  KAV_RETURN_IF_ERROR(remove_file(store_, kBatchMarker));
  state_ = State::kDone;
  return remove_file(store_, kBatchDeletions);
}

Status AppendBatch::Delete(const std::string& alias, const std::vector<uint32_t>& records) {
  if (state_ != State::kOpen) return Status::Invalid("lote ja encerrado");
  const BatchTable* mark = nullptr;
  for (const BatchTable& m : tables_)
    if (m.alias == alias) mark = &m;
  if (mark == nullptr) return Status::Invalid("tabela fora do lote: " + alias);
  xbase::Table* t = open_table(store_, *entry_of(*mark));
  if (t == nullptr) return Status::Invalid("tabela " + mark->file + " fechada durante o lote");
  for (const uint32_t r : records) {
    if (r == 0 || r > mark->count)
      return Status::Invalid("registro " + std::to_string(r) + " fora do que " + mark->file +
                             " tinha antes do lote");
    deletions_.push_back({mark->alias, r});
  }
  KAV_RETURN_IF_ERROR(
      replace_file_contents(store_.path(kBatchDeletions), encode_batch_deletions(deletions_)));
  KAV_RETURN_IF_ERROR(file_system().SyncFolder(store_.context().folder));
  for (const uint32_t r : records) {
    KAV_RETURN_IF_ERROR(t->GoTo(r));
    KAV_RETURN_IF_ERROR(t->Delete());
  }
  return Status::Ok();
}

Status AppendBatch::Undo() {
  if (state_ == State::kDone) return Status::Invalid("lote ja encerrado");
  const Status st = cut_back(store_, tables_, deletions_);
  state_ = st.ok() ? State::kDone : State::kUndoFailed;
  return st;
}

Status undo_left_batch(Store& store, std::vector<std::string>* undone) {
  undone->clear();
  if (!store.exists(kBatchMarker)) return remove_file(store, kBatchDeletions);
  std::vector<BatchTable> marks;
  KAV_RETURN_IF_ERROR(read_batch_marker(store.path(kBatchMarker), &marks));
  std::vector<BatchDeletion> deletions;
  if (store.exists(kBatchDeletions))
    KAV_RETURN_IF_ERROR(read_batch_deletions(store.path(kBatchDeletions), marks, &deletions));
  KAV_RETURN_IF_ERROR(cut_back(store, marks, deletions));
  for (const BatchTable& m : marks) undone->push_back(m.file);
  return Status::Ok();
}

void resume_append_batch(Store& store) {
  std::vector<std::string> undone;
  const Status st = undo_left_batch(store, &undone);
  if (st.is_corrupt()) {
    store.ui().show_and_wait("IMPORTACAO INTERROMPIDA NAO DESFEITA: " + st.message() +
                             " - RESTAURE A ULTIMA COPIA DE SEGURANCA");
  } else if (!st.ok()) {
    store.ui().show_and_wait("ERRO AO DESFAZER A IMPORTACAO INTERROMPIDA: " + st.message() +
                             " - ENTRE DE NOVO NO kav32 PARA COMPLETAR");
  } else if (!undone.empty()) {
    std::string files;
    for (const std::string& f : undone) files += (files.empty() ? "" : ", ") + f;
    store.ui().show_and_wait("IMPORTACAO INTERROMPIDA: LINHAS DA REMESSA INCOMPLETA REMOVIDAS DE " +
                             files);
  }
}

}  // namespace kav
