// The quantities of one patient across lines, instruments and movements
// (CNSQTD): the rows the BPA-I phase adds, and the phase that adds up each
// patient's quantities of a procedure and refuses what passes its maximum.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "consistency/register/occurrence_register.h"
#include "xbase/table.h"

namespace kav {

// One CNSQTD row.
struct QuantityRow {
  std::string patient;  // CNSPCT: the CNS, or the CPF when the CNS is zero
  std::string cpf, competence, procedure;
  long quantity = 0;
  std::string establishment, kind, apac, sheet, sequence, cbo, professional, movement, origin,
      principal;
  std::string key;  // X: "I"/"A" + the record number in 15 digits, "HI"/"HA" for history
};

// The origin key of a row: its kind and the record number in 15 digits.
std::string quantity_key(std::string_view kind, uint32_t record);

// The row of the current record of a BPA-I table (BPI or BPIHST), kind "I",
// its key of `key_kind` ("I", or "HI" for history).
QuantityRow individual_row(const xbase::Table& line, std::string_view key_kind);
// The row of the current PAP record of the current APA record, kind "A",
// its key of `key_kind` ("A", or "HA" for history).
QuantityRow apac_row(const xbase::Table& pap, const xbase::Table& apa, std::string_view key_kind);

class KeyDigests;

// Appends the row to CNSQTD unless its key is there already. `keys`, when
// given, are CNSQTD's keys read before: a key they do not hold is not
// searched for.
Status add_quantity_row(const QuantityRow& row, const KeyDigests* keys = nullptr);

// The CNSQTD row of the current BPI line (kind "I"): from open competence
// 201110, for a procedure with a maximum of 1 to 9998, a patient with a CNS
// or CPF and a quantity above 0.
Status add_individual_quantity(std::string_view open_competence, const xbase::Table& bpi,
                               const KeyDigests* keys = nullptr);

// The CNSQTD row of the current PAP row of the current APA record (kind
// "A", key "A" + the PAP record number), under the same conditions.
Status add_apac_quantity(std::string_view open_competence, const xbase::Table& pap,
                         const xbase::Table& apa, const KeyDigests* keys = nullptr);

struct PatientLimitsPhase {
  std::string open_competence;
  OccurrenceRegister* occurrences = nullptr;
  // Each of its two steps begins: "FASE 7a/8 - ..." then "FASE 7b/8 - ...".
  std::function<void(const std::string& title)> step;
  std::function<void(uint64_t done, uint64_t total)> progress;
};

// Phase 7, from open competence 201110 when CNSQTD has rows: each
// patient's history of earlier movements is added, then the quantities of
// a patient, competence and procedure are added up in ascending order and
// the lines of the open movement that pass the procedure's maximum are
// refused.
Status patient_limits_phase(const PatientLimitsPhase& phase);

// The history rows of step 1 (part of the phase, apart for its tests).
Status add_patient_history(std::string_view open_competence);

}  // namespace kav
