// The names of a shipment: its base name, database and archive files, the
// movement's folder, and the archive password.
#pragma once

#include <string>
#include <string_view>

namespace kav {

struct ShipmentId {
  char manager_kind = 'M';  // SS_IN: "E" state, "M" municipality
  std::string manager;      // SS_GESTAO, 6 characters
  char letter = 'N';        // "N" normal, "R" reprocessing, another letter or 1-9
  std::string movement;     // YYYYMM
};

// "A" + kind + manager + "01" + letter + movement: 17 characters.
std::string shipment_base_name(const ShipmentId& id);
// "VBQ/" + movement.
std::string shipment_folder(std::string_view movement);
std::string shipment_database_name(const ShipmentId& id);  // base + ".GDB"
std::string shipment_archive_name(const ShipmentId& id);   // base + ".VBQ"
// The base name of a shipment's file: its name without folder or extension.
std::string shipment_base_of(const std::string& path);

// The archive password of a base name: the manager code (characters 3-8)
// plus the movement (characters 12-17), times a two-digit constant, plus a
// one-digit constant, in decimal digits. Characters that are not digits read
// as VAL reads them; the movement argument is not used.
std::string RET_SENHA_VBQ(std::string_view base_name, std::string_view movement);

// The template database archive of the program folder, its one member and
// that member's password.
inline constexpr const char* kShipmentTemplate = "KAV32.AIS";
inline constexpr const char* kTemplateMember = "KAV.GDB";
inline constexpr const char* kTemplatePassword = "QORVEL";

}  // namespace kav
