// The folders and the disk space the backup and the restore need, with the
// operator's messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kav {

// Makes `folder` when missing, showing "CRIANDO O SUBDIRETORIO " + `shown`
// on the message line; when it still is not there, `missing` (waiting) and
// false.
bool make_backup_folder(const std::string& folder, const std::string& shown,
                        const std::string& missing);

// The size of the file at `path` (found ignoring case); 0 when none.
int64_t file_size(const std::string& path);
// The sizes of the files summed; a name matching no file counts 0.
uint64_t total_size(const std::vector<std::string>& paths);

// Below `required` free bytes where `folder` lies: "REQUERIDOS " +
// required + " byte" and "PROVAVEL ABORTO DEVIDO FALTA DE ESPACO EM DISCO",
// both waiting. The work goes on either way.
void warn_low_space(const std::string& folder, uint64_t required);

}  // namespace kav
