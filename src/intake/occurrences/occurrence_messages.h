// Message texts of the occurrence codes that checks leave on production
// records. Both answer the text as a new string: a known code's constant
// text, or "ERRO DESCONHECIDO : " followed by the code as given.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// Text of a procedure-line key: family prefix ("PAM", "ATI", "CAR", "FET",
// "CID", "QTD", "ERR") followed by the flag character. Lower-case flags are
// codes of their own; "QTD " and "QTD0" answer "SEM ERRO" padded to 18.
// Callers skip flags equal to "0".
std::string FMSGBPA(std::string_view key);

// Text of a two-character code of APA_FLER / RA_FLER.
std::string FMSGAPA(std::string_view code);

}  // namespace kav
