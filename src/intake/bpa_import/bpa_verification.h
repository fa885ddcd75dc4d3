// The verification of a staged BPA file before anything is written: the
// BPA-I lines by professional, then the BPA-C lines by sheet, each line's
// first failing test giving its occurrence. Rejected lines are left out of
// the writing; listed lines are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_import/bpa_stage.h"
#include "intake/import_screen/establishment_findings.h"
#include "intake/import_screen/import_occurrences.h"
#include "store/reference_lookup.h"

namespace kav {

// The competence window of a line: "" accepted, else its occurrence text.
// `individual` allows the cytology and mammography of 201501 in 201505.
std::string_view import_window(std::string_view competence, std::string_view procedure,
                               std::string_view open, bool individual);

class BpaVerification {
 public:
  BpaVerification(BpaStage* stage, const BpaHeader& header, std::string open,
                  ImportOccurrences* occurrences);

  // Both parts, under their progress gauges. False when the import is
  // abandoned (Esc and yes, or the report's output refused); a storage
  // failure is a failed status.
  Status Run(bool* abandoned);

  bool rejected(uint32_t line_number) const {
    return line_number < rejected_.size() && rejected_[line_number];
  }
  uint64_t rejected_count() const { return rejected_count_; }

 private:
  enum class Outcome { kAccepted, kListed, kRejected };
  struct Finding {
    Finding(Outcome o = Outcome::kAccepted, std::string_view t = {}) : outcome(o), text(t) {}
    Outcome outcome;
    std::string_view text;
    std::string batch;  // the other batch of a sequence already stored
  };

  Status Part(StageOrder order, char kind, const std::string& caption, bool* abandoned);
  Finding Individual(const WorkLine& l, const WorkLine* previous);
  Finding Consolidated(const WorkLine& l, const WorkLine* previous);
  Finding Establishment(std::string_view cnes);
  // The line's place already held by a line of another batch.
  static Finding Stored(const ReferenceIndex& index, std::string_view key,
                        std::string_view batch_field, std::string_view text);
  std::string Occurrence(const WorkLine& l, const Finding& f) const;

  BpaStage* stage_;
  BpaHeader header_;
  std::string open_;
  ImportOccurrences* occurrences_;
  std::vector<bool> rejected_;  // by line number
  uint64_t rejected_count_ = 0;
  std::vector<char> previous_;  // the line examined before
  EstablishmentFindings establishments_{"ESTABELECIMENTO INVALIDO"};
};

}  // namespace kav
