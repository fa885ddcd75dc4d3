// The writing of a verified APAC file: each APAC not rejected appended to
// APA with its procedure lines in PAP, sequenced by continuation and slot,
// with the first verdicts of the procedure rules in their flags, the APAC
// marked as not yet consistent ("WW").
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"
#include "intake/apac_file/apac_header.h"
#include "intake/apac_import/apac_record.h"
#include "intake/apac_import/apac_stage.h"
#include "intake/apac_write/imported_rows.h"
#include "xbase/table.h"

namespace kav {

// Whether the verification left a work record out.
using ApacRejected = std::function<bool(const ApacRecord&)>;

// Appends to `apa` and `pap` (opened with their indexes, inside the
// caller's batch) every record the stage walks and `rejected` keeps. The
// header gives the competence, batch number, generation date and origin;
// `open` is the open competence. `progress` is told the records done. A
// storage failure stops the writing; the caller takes the batch out again.
Status write_apac_rows(ApacStage* stage, const ApacRejected& rejected, const ApacFileHeader& header,
                       const std::string& open, xbase::Table* apa, xbase::Table* pap,
                       const std::function<void(uint64_t)>& progress, ImportedRows* out);

// Appends every record the stage walks as write_apac_rows does, with no
// verdict (every flag "0") and no record left out. The least the writing
// can do, against which its speed is measured.
Status append_apac_copies(ApacStage* stage, const ApacFileHeader& header, const std::string& open,
                          xbase::Table* apa, xbase::Table* pap, ImportedRows* out);

}  // namespace kav
