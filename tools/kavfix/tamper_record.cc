#include "tamper_record.h"

namespace kav::kavfix {

const xbase::Field* TamperRecord::find(std::string_view field) const {
  const int f = table_->field_index(field);
  return f < 0 ? nullptr : &table_->fields()[size_t(f)];
}

std::string_view TamperRecord::raw(std::string_view field) const {
  const xbase::Field* f = find(field);
  if (f == nullptr) return {};
  return std::string_view(bytes_).substr(size_t(f->offset), size_t(f->def.width));
}

std::string TamperRecord::value(std::string_view field) const {
  std::string_view v = raw(field);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  return std::string(v);
}

Status TamperRecord::set(std::string_view field, std::string_view text) {
  const xbase::Field* f = find(field);
  if (f == nullptr) return Status::Invalid("campo desconhecido: " + std::string(field));
  if (text.size() > size_t(f->def.width))
    return Status::Invalid("valor maior que o campo " + f->def.name + ": " + std::string(text));
  std::string padded(text);
  padded.resize(size_t(f->def.width), ' ');
  bytes_.replace(size_t(f->offset), padded.size(), padded);
  return Status::Ok();
}

}  // namespace kav::kavfix
