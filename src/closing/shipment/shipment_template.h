// The template of every shipment: an empty database (dialect 1, default
// character set NONE, pages of 8192 bytes, forced writes off, no tables)
// packed as the one member "KAV.GDB" of "KAV32.AIS" under the template
// password.
#pragma once

#include <string>

#include "base/status.h"

namespace kav {

inline constexpr int kShipmentPageSize = 8192;

// Writes `folder`/KAV32.AIS anew (an existing one is replaced only when the
// new one is whole). The engine's folder must have been chosen.
Status write_shipment_template(const std::string& folder);

}  // namespace kav
