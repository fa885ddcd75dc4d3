// The keys of the kav32 sessions the backup benchmark times, all in one
// place. Every session logs in from the command line ("A" "K"); the start
// of an open competence ends with a notice that waits for a key.
#pragma once

#include <cstddef>
#include <string>

namespace kav::bench {

// The notice, then Operador: from the first item of the bar, two to the left.
inline const std::string kToOperator = " <LEFT><LEFT><ENTER>";
// Back from the Operador submenu to the bar, and Saída on its right.
inline const std::string kLeaveOperator = "<ESC><RIGHT><ENTER>";
// The notice and Saída at once: what a session costs without the work.
inline const std::string kIdleSession = " <LEFT><ENTER>";

// BACKUP DE ARQUIVOS, the third entry of Operador: a key for the dialog of
// each listed file that is missing, one for the closing message.
inline std::string backup_keys(size_t missing_files) {
  std::string keys = kToOperator + "<DOWN><DOWN><ENTER>";
  for (size_t i = 0; i < missing_files; ++i) keys += " ";
  return keys + " " + kLeaveOperator;
}

// RESTAURAÇÃO DE ARQUIVOS, the fourth entry: the warning box; the folder of
// the competence (the first entry when BACKUP holds no archive of its own);
// the set before the gross value (the first entry of the folder's list);
// the closing message.
inline const std::string kRestoreKeys =
    kToOperator + "<DOWN><DOWN><DOWN><ENTER>" + " <ENTER><ENTER> " + kLeaveOperator;

// What each ends with, on the screen.
inline constexpr const char* kBackupDone = ">>>>  S A L V A   C O N C L U I D A  <<<<";
inline constexpr const char* kRestoreDone =
    ">>>>  R E S T A U R A C A O    C O N C L U I D A  <<<<";

}  // namespace kav::bench
