// Where the backup puts each file and where the restore puts it back: one
// archive per file in BACKUP/<competence>, its extension telling the state
// of the competence when it was taken.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The state letter of a backup: "A" while the competence is open
// (CTR_CRD "A"), "F" after the gross value ("F"), "I" for any other state.
char backup_state(std::string_view ctr_crd);
// The window title of a backup of that state.
const char* backup_title(char state);

inline constexpr const char* kBackupFolder = "BACKUP";
// "BACKUP/" + competence.
std::string backup_folder(std::string_view competence);

// The archive of `file`: its base name + "." + state + the last two letters
// of its extension (S_UPS.DBF in state "A" gives S_UPS.ABF).
std::string backup_archive_name(std::string_view file, char state);
// The file an archive restores: the first letter of its extension made "D"
// (S_CDN.FBT gives S_CDN.DBT).
std::string restore_target(std::string_view archive);

}  // namespace kav
