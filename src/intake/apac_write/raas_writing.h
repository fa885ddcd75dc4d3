// The writing of a verified RAAS file: the home-care records, then the
// psychosocial ones, in key order, each not dropped appended to RAS with
// its procedure lines in RAPA, every flag "0" and the record marked as not
// yet consistent ("WW"). No procedure rule runs here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "intake/apac_write/imported_rows.h"
#include "intake/raas_file/raas_header.h"
#include "intake/raas_file/raas_layouts.h"
#include "intake/raas_import/raas_stage.h"
#include "xbase/table.h"

namespace kav {

// Whether the verification dropped the records of an instrument's key
// (RaasVerification::dropped).
using RaasDropped = std::function<bool(RaasLineType record_type, std::string_view key)>;

// Appends to `ras` and `rapa` (opened with their indexes, inside the
// caller's batch). `open` is the open competence. `progress` is told the
// records done. A storage failure stops the writing; the caller takes the
// batch out again.
Status write_raas_rows(RaasStage* stage, const RaasDropped& dropped, const RaasHeader& header,
                       const std::string& open, xbase::Table* ras, xbase::Table* rapa,
                       const std::function<void(uint64_t)>& progress, ImportedRows* out);

}  // namespace kav
