// How values are written into a shipment: the sanitised text of a column,
// free text without accents, and money in its compact form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

// The text a column stores: quotes and every character of code <= 31 or
// >= 238 become blanks, the rest is kept; a text left empty or blank is one
// blank.
std::string APENAS_CARACTER_VALIDO_SQL(std::string_view text);
// The same on a text in place.
void sanitise_in_place(std::string* text);

// Free text (names, addresses) before it is sanitised: the accented letters
// of the map become plain ones, every other character of code >= 126 or
// <= 39 (quotes and blanks among them) becomes a blank.
std::string TIRA_ACENTOS_VERKAV(std::string_view text);

// Money in the compact form of check texts and of the summary's values:
// 123.00 "123", 123.50 "123.5", 123.45 "123.45", -5.50 "-5.5".
std::string compact_money(int64_t cents);

}  // namespace kav
