// The shipment's archives: the template a database starts from, and the
// password-protected archive a finished database is packed into.
#pragma once

#include <string>

#include "base/status.h"
#include "platform/zip_archive.h"

namespace kav {

// Unpacks the template's empty database from `program_folder`/KAV32.AIS
// into `folder` under `name`.
Status unpack_template(const std::string& program_folder, const std::string& folder,
                       const std::string& name);

// Packs `database` (base name + ".GDB") as the one member of `archive`
// (base name + ".VBQ"), deflated at level 9 under the shipment's password.
// An archive already there is replaced only by a whole new one.
Status pack_shipment(const std::string& database, const std::string& archive,
                     const ZipProgress& progress);

}  // namespace kav
