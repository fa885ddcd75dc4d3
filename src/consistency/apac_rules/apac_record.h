// An APA record as the APAC rules read it: the APAC being judged, or one
// of its patient's or its number's history; and the guard that puts APA
// and PAP back where a rule found them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/record_walk.h"
#include "store/reference_lookup.h"
#include "xbase/table.h"

namespace kav {

// The fields of one APA record, right-trimmed.
struct ApacRecord {
  uint32_t record = 0;
  std::string number, competence, movement, shipment, type, attendance, principal, start, end,
      closing, exit_reason, establishment, cns, cpf, sex, birth, race, without_cpf, budget_source,
      amendment, ine;
  std::string codes;         // APA_FLER: the header codes of its run
  std::string row_findings;  // APA_INERPP: "S" when a row had a finding

  std::string_view start_month() const { return std::string_view(start).substr(0, 6); }
  // The 5th character of the number: the kind of number.
  char number_kind() const { return number.size() > 4 ? number[4] : ' '; }
};

// The record the index scope stands on, or the current record of APA.
ApacRecord apac_record(const IndexScope& at);
ApacRecord apac_record(const xbase::Table& apa);

// The principal CID of the first procedure row of the record.
std::string first_row_cid(const ApacRecord& r);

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
