// The header of the BPA file being imported, read and shown to the
// operator, who confirms its control field.
#pragma once

#include <string>

#include "intake/bpa_file/bpa_header.h"

namespace kav {

// Reads the first bytes of `path`: "NOVO" (current layout), "ANTIGO"
// (former) or "ERRO" after its message ("IMPOSSIVEL ABRIR ", or the bytes
// read and " - INEXISTE O HEADER PADRAO DO BPA"). `name` is the file as the
// messages show it.
std::string FHASHEAD(const std::string& path, const std::string& name, BpaHeader* header);

// Shows the header and asks for its control field; false on Esc.
bool FSHOWHEAD(const BpaHeader& header);

}  // namespace kav
