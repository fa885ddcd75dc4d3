// The backup of the registry kit files taken before they are loaded.
#pragma once

#include <string>

namespace kav {

// The archive name for the moment of the backup: TXT_BKP_AAAAMMDDhhmmss.ZIP.
std::string kit_backup_name();

// Packs every kit file of `folder` (stored without paths, level 5) into
// the archive named for now, showing each file's progress at row 20. An
// archive of the same name is replaced only by a complete one. False
// (shown) when the archive could not be written whole.
bool REALIZA_BKP_TXT_CNES(const std::string& folder, const std::string& competence);

}  // namespace kav
