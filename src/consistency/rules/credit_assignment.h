// Credit assignment of a production line: the CNPJ of the beneficiary
// against the procedure's credit type.
#pragma once

#include <string_view>

namespace kav {

// "0" accepted; "N" wrong CNPJ check digit; "C" a CNPJ on a type-1 APAC
// line; "D" a required CNPJ missing; "K" a public establishment; "O" a
// supplier not in FORNEC, whose FOR_TMP is marked "X" when found. `kind` is
// "APAC" or the line's kind; `establishment` the line's CNES.
std::string_view FVALFOR(std::string_view cnpj, std::string_view credit_type, std::string_view kind,
                         std::string_view establishment = {});

// "0" when the invoice reads "NAO CRITICAR"; else FVALFOR with the
// procedure's credit type (PA_TPCC).
std::string_view VRF_TPCC(std::string_view procedure, std::string_view competence,
                          std::string_view cnpj, std::string_view invoice, std::string_view kind,
                          std::string_view establishment = {});

// Marks the supplier of the CNPJ (FOR_TMP "X") as named by a line; false
// when FORNEC does not have it.
bool mark_supplier(std::string_view cnpj);

}  // namespace kav
