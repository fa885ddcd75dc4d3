// The current layout's lines of one APAC (one competence and number) made
// into work records: the body with the first variable-part line, then the
// procedure lines in slots 1 to 10 of records of continuation "1", "2",
// ..., the main procedure's lines first and the others in procedure-code
// order. A repeated body is loaded again as a further APAC; the repeats
// are findings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"
#include "intake/apac_file/apac_control_sums.h"
#include "intake/apac_import/apac_findings.h"

namespace kav {

class ApacAssembler {
 public:
  // Nine records of ten slots.
  static constexpr uint64_t kMaxProcedureLines = 90;

  using RecordSink = std::function<Status(const char* record)>;
  using FindingSink = std::function<Status(ApacFinding)>;
  ApacAssembler(std::string open_competence, std::string installation_unit, RecordSink records,
                FindingSink findings);

  // The lines of one APAC come as its variable-part lines, its procedure
  // lines in code order, then its bodies; Reset() starts the next APAC.
  void Reset();
  void Variable(std::string_view line);
  void Procedure(std::string_view line, uint32_t number);
  // Adds the body's terms to `sums` and sends its records (none when the
  // APAC has more than kMaxProcedureLines lines: a finding).
  Status Body(std::string_view line, uint32_t number, ApacControlSums* sums);

 private:
  // INCLUI_CORPO_TEMP: sends the record being filled and opens the next
  // continuation with the same body and empty slots.
  Status IncluiCorpoTemp(char* record, char* continuation);
  ApacFinding Finding(ApacFindingKind kind, const char* record, std::string_view procedure,
                      uint32_t line) const;

  std::string open_, unit_;
  RecordSink records_;
  FindingSink findings_;
  std::string variable_;  // the first variable-part line
  std::vector<std::pair<std::string, uint32_t>> procedures_;  // up to one past the bound
  uint64_t procedure_lines_ = 0;
  ApacControlSums terms_;  // of every procedure line
  int bodies_ = 0;
  std::vector<char> record_;
};

}  // namespace kav
