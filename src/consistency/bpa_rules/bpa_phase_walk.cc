#include "consistency/bpa_rules/bpa_phase_walk.h"

#include "base/trim.h"
#include "store/record_walk.h"

namespace kav {

namespace {

// Lines of movements before this one are stale.
constexpr std::string_view kFirstMovement = "200801";

}  // namespace

std::string field_text(const xbase::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  return i < 0 || t.eof() ? std::string() : rtrim(t.raw(i));
}

Status walk_bpa_lines(const BpaPhase& phase, const ReferenceIndex& order,
                      std::string_view uid_field, std::string_view mvm_field,
                      const std::function<Status(xbase::Table&)>& judge) {
  xbase::Table* t = order.table();
  if (t == nullptr) return Status::IoError("tabela " + std::string(order.alias()) + " nao abriu");
  TablePosition keep(*t);
  IndexScope lines(order);
  if (lines.table() == nullptr) return Status::IoError("indice de " + std::string(order.alias()));
  SearchKey first;
  first.add(phase.establishment, phase.establishment.empty() ? 0 : 7);
  const uint64_t total = t->record_count();
  uint64_t done = 0;
  if (phase.establishment.empty()) KAV_RETURN_IF_ERROR(t->GoTop());
  else lines.seek(first.view(), true);
  for (; lines.at_key(first.view()); lines.skip()) {
    if (phase.progress) phase.progress(++done, total, field_text(*t, uid_field));
    if (field_text(*t, mvm_field) < kFirstMovement) KAV_RETURN_IF_ERROR(t->Delete());
    else KAV_RETURN_IF_ERROR(judge(*t));
  }
  return keep.Restore();
}

namespace {

// FNV-1a over the fields, each padded to its width.
class Digest {
 public:
  void add(std::string_view value, size_t width) {
    for (size_t i = 0; i < width; ++i) mix(i < value.size() ? value[i] : ' ');
    mix('\xff');
  }
  uint64_t value() const { return h_; }

 private:
  void mix(char c) { h_ = (h_ ^ static_cast<unsigned char>(c)) * 1099511628211ull; }
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

Status KeyDigests::Read(std::string_view alias, std::initializer_list<std::string_view> fields,
                        KeyDigests* out) {
  xbase::Table* t = open_reference(alias);
  if (t == nullptr) return Status::IoError("tabela " + std::string(alias) + " nao abriu");
  out->fields_.clear();
  out->widths_.clear();
  for (std::string_view f : fields) {
    const int i = t->field_index(f);
    out->fields_.push_back(i);
    out->widths_.push_back(i < 0 ? 0 : static_cast<size_t>(t->fields()[static_cast<size_t>(i)].def.width));
  }
  // About sixteen bits a line, from 2^16 to 2^28 bits (32 MB for both sets).
  uint64_t bits = uint64_t{1} << 16;
  while (bits < uint64_t{16} * t->record_count() && bits < (uint64_t{1} << 28)) bits <<= 1;
  out->mask_ = bits - 1;
  out->once_.assign(bits / 64, 0);
  out->twice_.assign(bits / 64, 0);
  return walk_records(*t, [&](Walk*) {
    Digest d;
    for (size_t k = 0; k < out->fields_.size(); ++k)
      d.add(out->fields_[k] < 0 ? std::string_view() : t->raw(out->fields_[k]), out->widths_[k]);
    const uint64_t bit = d.value() & out->mask_, word = bit / 64, one = uint64_t{1} << (bit % 64);
    if (out->once_[word] & one) out->twice_[word] |= one;
    out->once_[word] |= one;
    return Status::Ok();
  });
}

int KeyDigests::count(uint64_t digest) const {
  if (once_.empty()) return 2;  // nothing read: anything may be there
  const uint64_t bit = digest & mask_, word = bit / 64, one = uint64_t{1} << (bit % 64);
  if (twice_[word] & one) return 2;
  return (once_[word] & one) ? 1 : 0;
}

bool KeyDigests::may_repeat(const xbase::Table& t) const {
  Digest d;
  for (size_t k = 0; k < fields_.size(); ++k)
    d.add(fields_[k] < 0 ? std::string_view() : t.raw(fields_[k]), widths_[k]);
  return count(d.value()) != 1;
}

bool KeyDigests::may_hold(std::initializer_list<std::string_view> values) const {
  Digest d;
  size_t k = 0;
  for (std::string_view v : values) d.add(v, k < widths_.size() ? widths_[k++] : v.size());
  return count(d.value()) > 0;
}

bool has_line(const ReferenceIndex& index, std::string_view key) {
  xbase::Table* t = index.table();
  if (t == nullptr) return false;
  TablePosition keep(*t);
  IndexScope scope(index);
  return scope.seek(key) && scope.at_key(key);
}

}  // namespace kav
