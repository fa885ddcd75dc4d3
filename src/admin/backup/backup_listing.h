// What a restore finds in BACKUP: the archives of each kind in a folder,
// the competence folders, and the index files it deletes.
#pragma once

#include <string>
#include <vector>

namespace kav {

// A kind of archive and its entry in the restore's pick list, in the
// list's order: before and after the gross value, older versions (handed
// to KAV_RES.EXE), inconsistent.
struct ArchiveKind {
  char letter;
  const char* label;
};
inline constexpr ArchiveKind kArchiveKinds[] = {
    {'A', "Restaura Base na situacao antes do Vlr.Bruto(*.AB?)"},
    {'F', "Restaura Base na situacao apos o Vlr.Bruto(*.FB?)"},
    {'0', "Restaura Backup de versoes anteriores  (*.0B?)"},
    {'I', "Restaura Base Inconsistente (*.IB?)"},
};

// The archives of the kind in `folder` ("*.AB?" and the like, ignoring
// case), their names sorted.
std::vector<std::string> archives_of(const std::string& folder, char kind);

// The competence folders in `backup`: names beginning "20" whose third and
// fourth characters are above "07" (2008 on), sorted.
std::vector<std::string> competence_folders(const std::string& backup);

// Deletes every "*.NTX" file of `folder` (ignoring case).
void remove_index_files(const std::string& folder);

}  // namespace kav
