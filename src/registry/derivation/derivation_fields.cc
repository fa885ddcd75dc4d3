#include "registry/derivation/derivation_fields.h"

#include "base/latin1.h"
#include "base/trim.h"
#include "base/val.h"
#include "registry/derivation/retira_acentos_accent_removal.h"

namespace kav {

Status bind_fields(const xbase::Table& t, std::initializer_list<FieldSlot> fields) {
  for (const FieldSlot& f : fields) {
    *f.slot = t.field_index(f.name);
    if (*f.slot < 0) return Status::Corrupt(std::string("campo ") + f.name + " ausente em " + t.path());
  }
  return Status::Ok();
}

std::string kit_date(std::string_view ddmmaaaa) {
  if (trim(ddmmaaaa).empty()) return "";
  std::string text(ddmmaaaa);
  text.resize(10, ' ');
  return text.substr(6, 4) + text.substr(3, 2) + text.substr(0, 2);
}

std::string end_date(std::string_view aaaammdd) {
  return trim(aaaammdd).empty() ? "99991231" : std::string(aaaammdd);
}

std::string zero_padded(std::string_view text, size_t width) {
  return pad_left(trim(text), width, '0');
}

std::string code_digits(std::string_view text, int width) {
  const int64_t n = val_int(text);
  const std::string digits = std::to_string(n);
  if (n <= 0 || int(digits.size()) > width) return "";
  return std::string(size_t(width) - digits.size(), '0') + digits;
}

Status ColumnCopy::Bind(const xbase::Table& from, const xbase::Table& to,
                        std::span<const ColumnMap> maps, const std::string& competence,
                        ColumnCopy* out) {
  out->bound_.clear();
  for (const ColumnMap& m : maps) {
    if (competence < m.from) continue;
    Bound b{0, 0, m};
    KAV_RETURN_IF_ERROR(bind_fields(from, {{&b.source, m.source}}));
    KAV_RETURN_IF_ERROR(bind_fields(to, {{&b.target, m.target}}));
    out->bound_.push_back(b);
  }
  return Status::Ok();
}

Status ColumnCopy::Copy(const xbase::Table& from, xbase::Table& to) const {
  for (const Bound& b : bound_) {
    std::string_view value = from.raw(b.source);
    if (b.map.first > 0) value = value.substr(size_t(b.map.first - 1), size_t(b.map.length));
    switch (b.map.form) {
      case ColumnForm::kAsIs:
        KAV_RETURN_IF_ERROR(to.put_raw(b.target, value));
        break;
      case ColumnForm::kPlain:
        KAV_RETURN_IF_ERROR(to.put_raw(b.target, RETIRA_ACENTOS(value)));
        break;
      case ColumnForm::kZeros:
        KAV_RETURN_IF_ERROR(
            to.put_raw(b.target, zero_padded(value, field_width(to, b.target))));
        break;
      case ColumnForm::kDate:
        KAV_RETURN_IF_ERROR(to.put_raw(b.target, kit_date(value)));
        break;
      case ColumnForm::kEndDate:
        KAV_RETURN_IF_ERROR(to.put_raw(b.target, end_date(kit_date(value))));
        break;
    }
  }
  return Status::Ok();
}

SameNameCopy::SameNameCopy(const xbase::Table& from, const xbase::Table& to,
                           std::initializer_list<std::string_view> except) {
  for (const xbase::Field& f : from.fields()) {
    bool left_out = false;
    for (std::string_view name : except) left_out = left_out || latin1_upper(name) == f.def.name;
    const int target = to.field_index(f.def.name);
    if (!left_out && target >= 0) {
      const xbase::Field& t = to.fields()[size_t(target)];
      spans_.push_back({f.offset, f.def.width, target, t.offset, t.def.width});
    }
  }
}

void SameNameCopy::CopyInto(std::string_view record, char* row) const {
  for (const Span& s : spans_) {
    put_bytes(row + s.target_offset, size_t(s.target_width),
              record.substr(size_t(s.offset), size_t(s.width)));
  }
}

Status SameNameCopy::Copy(std::string_view record, xbase::Table& to) const {
  for (const Span& s : spans_) {
    KAV_RETURN_IF_ERROR(to.put_raw(s.target, record.substr(size_t(s.offset), size_t(s.width))));
  }
  return Status::Ok();
}

Status put_record(xbase::Table& t, std::string_view record) {
  const std::vector<xbase::Field>& fields = t.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    KAV_RETURN_IF_ERROR(t.put_raw(
        int(i), record.substr(size_t(fields[i].offset), size_t(fields[i].def.width))));
  }
  return Status::Ok();
}

Status put_number(xbase::Table& t, int field, int64_t n) { return t.put(field, std::to_string(n)); }

Status RowBatch::Add(char** row) {
  constexpr size_t kBatch = size_t(1) << 20;
  if (rows_.size() >= kBatch) KAV_RETURN_IF_ERROR(Flush());
  rows_.append(blank_);
  *row = rows_.data() + rows_.size() - blank_.size();
  return Status::Ok();
}

Status RowBatch::Flush() {
  if (rows_.empty()) return Status::Ok();
  const Status st = t_.AppendRecords(rows_);
  rows_.clear();
  return st;
}

}  // namespace kav
