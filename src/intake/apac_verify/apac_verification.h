// The verification of a staged APAC file before anything is written: first
// the loader's findings, each APAC they name dropped, then every remaining
// work record in order of unit, number and continuation, its first failing
// test giving its occurrence. Repeated records and APACs already processed
// (by the processing mode) are dropped with all their records; a number
// outside the granted ranges and an unknown or deactivated establishment
// are only listed. The occurrences come out as data; the report is the
// caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/status.h"
#include "intake/apac_import/apac_mode.h"
#include "intake/apac_import/apac_stage.h"
#include "intake/apac_verify/apac_occurrence.h"
#include "intake/import_screen/establishment_findings.h"

namespace kav {

// Whether an APAC of `number` and header competence `competence` stored in
// APA refuses the file's: in mode 1 any; in mode 2 one without errors
// (APA_INERPP "N", blank APA_FLER) of a movement before `open`; in mode 3
// none (its batch is replaced whole).
bool apac_already_processed(ApacMode mode, std::string_view number, std::string_view competence,
                            std::string_view open);

class ApacVerification {
 public:
  // Takes each occurrence as it is found; false abandons (the report's
  // output refused).
  using Sink = std::function<bool(const ApacOccurrence&)>;
  // Polled every 1024 records with the records examined and the total;
  // false abandons (Esc and yes).
  using Progress = std::function<bool(uint64_t done, uint64_t total)>;

  // `competence`: the header's; `open`: CTR_MVM.
  ApacVerification(ApacStage* stage, std::string competence, std::string open, ApacMode mode);

  // `*abandoned` when the sink or the progress said so; a storage failure
  // is a failed status.
  Status Run(const Sink& sink, const Progress& progress, bool* abandoned);

  // Whether the records of an APAC (its unit and number) are left out of
  // the writing, beyond those the stage's walk already leaves out.
  bool rejected(std::string_view unit, std::string_view number) const;
  bool rejected(const ApacRecord& record) const;

  uint64_t read() const { return read_; }            // APACs read
  uint64_t irregular() const { return irregular_; }  // the confirmation's count

 private:
  Status Findings(bool* abandoned);
  Status Records(bool* abandoned);
  // The occurrence that drops the record's APAC, "" when none.
  std::string_view Rejection(const ApacRecord& r, bool first_of_apac, bool repeated) const;
  // Hands an occurrence to the sink; Report also counts it as irregular.
  bool Emit(const ApacOccurrence& o, bool* abandoned);
  bool Report(const ApacOccurrence& o, bool* abandoned);

  ApacStage* stage_;
  std::string competence_, open_;
  ApacMode mode_;
  std::unordered_set<std::string> rejected_;  // unit + number
  EstablishmentFindings establishments_{"ESTABELECIMENTO INEXISTENTE"};
  const Sink* sink_ = nullptr;
  const Progress* progress_ = nullptr;
  uint64_t read_ = 0, irregular_ = 0;
};

}  // namespace kav
