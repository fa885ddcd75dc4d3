// The folder prompts of the import and export screens: the operator types
// a folder (relative to the program folder or absolute), which must exist;
// the last one used is offered next time. Answers end with "/".
#pragma once

#include <string>

namespace kav {

// Settings files of the two prompts and their defaults (under the program
// folder).
inline constexpr const char* kShipmentFolderFile = "KAVPATH.MEM";
inline constexpr const char* kShipmentFolderVar = "CDRVPATVBQ";
inline constexpr const char* kShipmentFolderDefault = "VBQ";
inline constexpr const char* kImportFolderFile = "S_KAVCFG.DBI";
inline constexpr const char* kImportFolderDefault = "IMPORTA";

// The folder of the shipment files, remembered in KAVPATH.MEM; "" on Esc.
std::string VERIF_DRV_VBQ();

// The source or destination folder of the import and export screens,
// remembered as element 1 of S_KAVCFG.DBI; false on Esc. There are no
// drive letters here: the choice goes straight to the folder prompt.
bool VERIF_DRV(std::string* path);
// The folder prompt itself.
bool FDRVPAT(std::string* path);

}  // namespace kav
