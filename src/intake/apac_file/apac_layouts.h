// Where the fields of an APAC file's lines lie in each layout. The names are
// those of the import's work record (a procedure line's fields are named
// by their slot family: "PAP_PA" goes to PAP_PA1..PAP_PA10); the same
// tables read the files (the import) and write them (tools).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "intake/fixed_width/fixed_width.h"

namespace kav {

// The procedure slots of a work record.
inline constexpr int kApacSlots = 10;

// Current layout: the body (line type "14"), a procedure line ("13") and a
// variable-part line ("06" to "12", "17" to "20"), positions counted from
// the line type. Every line carries APA_CMP and APA_NUM; the body's main
// procedure is APA_PRINC.
std::span<const LineField> apac_body_fields();
std::span<const LineField> apac_procedure_fields();
std::span<const LineField> apac_variable_fields();
inline constexpr int kApacBodyWidth = 537, kApacProcedureWidth = 97, kApacVariableWidth = 161;

// Whether a current-layout line type is one of the variable part's.
bool is_apac_variable_type(std::string_view type);

// Former layout: one record a line, the body and ten procedure slots
// (fields of slot n named as slot_field(family, n)), 1391 characters.
std::span<const LineField> apac_former_fields();
inline constexpr int kApacFormerWidth = 1391;

// The slot families: the procedure, its CBO, quantity, supplier CNPJ and
// invoice, main and secondary CID, team and contracted establishment.
inline constexpr std::string_view kSlotFamilies[] = {
    "PAP_PA", "PAP_AT_P", "PAP_QT_P", "PAP_CGC", "PAP_NF",
    "CIDPR",  "CIDSE",    "AP_EQUIPE", "AP_UNTERC"};
// The field of slot `n` (1-10) of a family: "PAP_PA10", but "AP_EQUIPE0"
// and "AP_UNTERC0" for slot 10, whose names would pass ten characters.
std::string slot_field(std::string_view family, int n);

}  // namespace kav
