// Stamps of files, to tell at the next start whether a table or an index
// changed after the program last closed it.
#pragma once

#include <string>

namespace kav {

// Its last-modification month, day, hour, minute and second as ten digits
// "MMDDhhmmss" (local time, no year); four blanks for a file that does not
// exist. The file is looked up ignoring case.
std::string FDIR_DBI(const std::string& path);

// Its size and its modification time to the nanosecond: any write gives
// another, whatever second it falls in ("" for a file that does not
// exist). Looked up ignoring case.
std::string full_stamp(const std::string& path);

}  // namespace kav
