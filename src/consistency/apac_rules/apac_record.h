// An APA record as the history rules of an APAC compare it, and the guard
// that puts APA and PAP back where a rule found them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

// The fields of one APA record, right-trimmed.
struct ApacRecord {
  uint32_t record = 0;
  std::string number, competence, type, attendance, principal, start, end, closing, exit_reason,
      establishment, cns, cpf, sex, birth;
  std::string codes;         // APA_FLER: the header codes of its run
  std::string row_findings;  // APA_INERPP: "S" when a row had a finding
};

// The record the index scope stands on.
ApacRecord apac_record(const IndexScope& at);

// Keeps the order and record of APA and PAP (those open) for its lifetime.
class ApacPositionKept {
 public:
  ApacPositionKept();
  ApacPositionKept(const ApacPositionKept&) = delete;
  ApacPositionKept& operator=(const ApacPositionKept&) = delete;

 private:
  std::optional<TablePosition> apa_, pap_;
};

}  // namespace kav
