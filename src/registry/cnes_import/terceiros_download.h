// The download of the contracted providers' professionals archive from
// the registry's FTP server (the CNES address of KAVFTP.CFG) into the
// competence folder.
#pragma once

#include <string>

namespace kav {

// Connects anonymously, changes to the server's folder, looks in its
// listing for the archive of the competence and fetches the last one that
// matches. No archive on the server is a success without download (the
// run then uses what the folder holds). A failed transfer leaves any
// archive already in the folders as it was. The steps are shown at row 20.
bool IMPORTA_TERCEIROS_BRASIL(const std::string& program_folder, const std::string& folder,
                              const std::string& competence, const std::string& state);

// The progress shown after the file name: the percentage ("9999.99%")
// while both counts are positive, else a turning mark.
std::string download_progress(int64_t received, int64_t size);

}  // namespace kav
