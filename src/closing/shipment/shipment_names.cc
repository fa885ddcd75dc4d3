#include "closing/shipment/shipment_names.h"

#include "base/file_system.h"
#include "base/val.h"

namespace kav {

namespace {

// The constants of the password; receivers of shipments use the same.
constexpr int64_t kPasswordFactor = 37;
constexpr int64_t kPasswordAddend = 7;

// Characters `from`..`from + count - 1` (1-based) of `text`, as far as it goes.
std::string_view characters(std::string_view text, size_t from, size_t count) {
  return from > text.size() ? std::string_view() : text.substr(from - 1, count);
}

}  // namespace

std::string shipment_base_name(const ShipmentId& id) {
  return std::string("A") + id.manager_kind + id.manager + "01" + id.letter + id.movement;
}

std::string shipment_folder(std::string_view movement) { return "VBQ/" + std::string(movement); }

std::string shipment_database_name(const ShipmentId& id) { return shipment_base_name(id) + ".GDB"; }

std::string shipment_archive_name(const ShipmentId& id) { return shipment_base_name(id) + ".VBQ"; }

std::string shipment_base_of(const std::string& path) {
  std::string name = base_name(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string RET_SENHA_VBQ(std::string_view base_name, std::string_view /*movement*/) {
  const int64_t sum = val_int(characters(base_name, 3, 6)) + val_int(characters(base_name, 12, 6));
  return std::to_string(sum * kPasswordFactor + kPasswordAddend);
}

}  // namespace kav
