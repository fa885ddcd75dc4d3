// The files an import may read, listed for the operator's choice: those of
// the folder whose names begin with one of the import's prefixes and a
// typed beginning, with a given extension, matched ignoring case, newest
// first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

struct ImportFileEntry {
  std::string name;  // as it stands in the folder
  int64_t mtime = 0;
  uint64_t size = 0;
};

// The regular files of `folder` named prefix + `beginning` + anything +
// "." + `extension` (any case), for each prefix, newest first.
std::vector<ImportFileEntry> matching_import_files(const std::string& folder,
                                                   const std::vector<std::string>& prefixes,
                                                   std::string_view beginning,
                                                   std::string_view extension);

// Lists them (name, date and size) for a single choice; "" on Esc or when
// there is none ("NAO FOI ENCONTRADO NENHUM ARQUIVO" shown).
std::string choose_import_file(const std::vector<ImportFileEntry>& files);

}  // namespace kav
