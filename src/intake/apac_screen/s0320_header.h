// The header of the APAC file being imported, read and shown to the
// operator, who confirms its control field, and its competence against the
// window of the open one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "intake/apac_file/apac_header.h"
#include "intake/apac_screen/s0320_file_choice.h"

namespace kav {

// Reads the first bytes of `path`: "NOVO" (current layout), "ANTIGO"
// (former) or "ERRO" after its message (the file cannot be opened, or
// `name` + " - INEXISTE O HEADER PADRAO DO SISTEMA").
std::string FHASHEAD(const std::string& path, const std::string& name, ApacFileHeader* header);

// Shows the header and asks for its control field (Ctrl+F10 shows the
// header's at a wrong one); false on Esc, or in a replacement of a file
// of another competence than the open one (its message shown).
bool FSHOWHEAD(const ApacFileHeader& header, const std::string& name, ApacMode mode,
               std::string_view open_competence);

// The messages that refuse a file of `competence`: outside the open
// competence and the three before it, before 2008, or no competence.
// Empty when the file's competence is in the window.
std::vector<std::string> apac_window_refusal(std::string_view competence,
                                             std::string_view open_competence);

}  // namespace kav
