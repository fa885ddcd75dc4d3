// Integrity check of the reference-table kit: the range and count checks,
// then the row checksums of every checked table.
#pragma once

#include <string_view>

#include "registry/reference/kit_checksum.h"

namespace kav {

// True when every table passes ("SEM ERROS ENCONTRADOS NO BDKAV!"). The
// first table that fails shows "ERRO DE CONSISTENCIA NA TABELA " + its
// file and answers false. Before movement 201601 there is nothing to check
// (said, and true).
bool CONSISTE_BDKAV();

// Whether every row of one kit table carries its checksum for `stamp`,
// showing the progress on the message line. A table that is missing or
// lacks a listed field fails.
bool CRITICAR_CHKSUM(const KitChecksumFields& table, std::string_view stamp);

// The unscrambled description of the kit's S_CDN row whose whole key is
// `key` (see kit_row_key), "" when the kit has none.
std::string kit_row_text(std::string_view key);

// The kit's date-time stamp: kit_row_text(kit_stamp_key()).
std::string kit_stamp();

}  // namespace kav
