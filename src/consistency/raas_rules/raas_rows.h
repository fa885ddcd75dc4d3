// The procedure rows (RAPA) of a RAAS record (RAS): those of its program,
// competence, establishment, patient card and start date; for a patient
// without a card, of its CPF too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/table.h"

namespace kav {

// The record numbers of the rows of the current RAS record, in index
// order, at most `limit` of them. RAPA keeps its order and record.
std::vector<uint32_t> raas_rows(const xbase::Table& ras, size_t limit = SIZE_MAX);

inline bool has_raas_rows(const xbase::Table& ras) { return !raas_rows(ras, 1).empty(); }

}  // namespace kav
