#include "store/reference_lookup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/begins_with.h"
#include "base/file_system.h"
#include "base/trim.h"
#include "store/catalog.h"
#include "store/selected_table_guard.h"
#include "store/store_global.h"

namespace kav {

SearchKey& SearchKey::add(std::string_view part) { return add(part, part.size()); }

SearchKey& SearchKey::add(std::string_view part, size_t width) {
  width = std::min(width, kMax - n_);
  const size_t copied = std::min(part.size(), width);
  std::memcpy(buf_ + n_, part.data(), copied);
  std::memset(buf_ + n_ + copied, ' ', width - copied);
  n_ += width;
  return *this;
}

xbase::Table* open_reference(std::string_view alias) {
  if (xbase::Table* t = store().table(alias)) return t;
  SelectedTableGuard keep_selection;
  if (!USAR(std::string(alias))) return nullptr;
  return store().table(alias);
}

xbase::Table* ReferenceIndex::table() const { return open_reference(alias_); }

int ReferenceIndex::order() const {
  if (order_ == 0) {
    const CatalogEntry* e = find_catalog_entry(alias_);
    order_ = e ? order_of(*e, key_) : 0;
  }
  return order_;
}

IndexScope::IndexScope(const ReferenceIndex& index) : table_(index.table()) {
  if (table_ == nullptr) return;
  previous_order_ = table_->order();
  const int order = index.order();
  if (order == 0 || order > table_->index_count()) {
    table_ = nullptr;
    return;
  }
  if (order != previous_order_ && !check(table_->SetOrder(order))) table_ = nullptr;
}

IndexScope::~IndexScope() {
  if (table_ != nullptr && table_->order() != previous_order_)
    check(table_->SetOrder(previous_order_));
}

bool IndexScope::check(const Status& st) {
  if (st.ok()) return true;
  const std::string file = base_name(table_->path());
  store().ui().end_program("ERRO NO ARQUIVO " + file + ": " + st.message() +
                           " - RESTAURE A ULTIMA COPIA DE SEGURANCA");
  return false;
}

bool IndexScope::seek(std::string_view key, bool soft) {
  if (table_ == nullptr) return false;
  return check(table_->Seek(key, soft)) && table_->found();
}

bool IndexScope::seek_exact(std::string_view key) {
  if (table_ == nullptr) return false;
  const size_t width = static_cast<size_t>(table_->index(table_->order()).key_size());
  // Characters beyond the key width must be blanks, or no record can hold
  // the key.
  if (key.size() > width) {
    if (!is_blank(key.substr(width))) return false;
    key = key.substr(0, width);
  }
  SearchKey padded;
  padded.add(key, width);
  return seek(padded.view());
}

void IndexScope::skip(int n) {
  if (table_ != nullptr) check(table_->Skip(n));
}

SearchKey IndexScope::current_key() const {
  SearchKey out;
  if (table_ == nullptr) return out;
  const xbase::KeyExpr& key = table_->index_key(table_->order());
  char buf[SearchKey::kMax];
  if (static_cast<size_t>(key.length()) > sizeof buf) return out;
  key.Eval(table_->raw_record().data(), buf);
  out.add(std::string_view(buf, static_cast<size_t>(key.length())));
  return out;
}

void IndexScope::go_to(uint32_t recno) {
  if (table_ != nullptr) check(table_->GoTo(recno));
}

bool IndexScope::at_key(std::string_view prefix) const {
  if (table_ == nullptr || table_->eof()) return false;
  return begins_with(current_key().view(), prefix);
}

std::string_view IndexScope::field(std::string_view name) const {
  if (table_ == nullptr || table_->eof()) return {};
  const int i = table_->field_index(name);
  return i < 0 ? std::string_view() : table_->raw(i);
}

bool reference_has(const ReferenceIndex& index, std::string_view key) {
  IndexScope scope(index);
  return scope.seek_exact(key);
}

bool CDN_has(std::string_view group, std::string_view item) {
  static const ReferenceIndex kCdn("CDN", "CDN_TB + CDN_IT");
  SearchKey key;
  key.add(group, 2).add(item);
  return reference_has(kCdn, key.view());
}

std::string_view current_field(std::string_view alias, std::string_view name) {
  const xbase::Table* t = open_reference(alias);
  if (t == nullptr || t->eof()) return {};
  const int i = t->field_index(name);
  return i < 0 ? std::string_view() : t->raw(i);
}

std::string_view text_part(std::string_view text, size_t start, size_t length) {
  if (start == 0 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

}  // namespace kav
