// The verification of a staged RAAS file before anything is written, in
// four parts: the home-care records, their procedure lines, the
// psychosocial records, theirs. A record is dropped with its procedure
// lines (its key) when its key is repeated in the file or already stored,
// its check field is wrong, or it declares a number of procedure lines the
// file does not hold; a procedure line with a wrong check field drops its
// key too. An establishment blank, unknown or deactivated is only listed.
// The findings come out as data; the report is the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/status.h"
#include "intake/import_screen/establishment_findings.h"
#include "intake/raas_file/raas_check.h"
#include "intake/raas_import/raas_stage.h"

namespace kav {

// One occurrence: its text and what identifies the record it is about
// (for a procedure line without its record, the line's own fields and a
// blank name).
struct RaasFinding {
  std::string text;
  std::string instrument;  // "AD " or "PSI"
  std::string cnes, start, cns, name, cpf;
  uint32_t line = 0;  // the line's number in the file
  bool drops = true;  // false for a finding that is only listed
};

class RaasVerification {
 public:
  // Takes each finding as it is found; false abandons the verification
  // (the report's output refused).
  using Sink = std::function<bool(const RaasFinding&)>;
  // Told, every so often and at the end of each part, the part (1 to 4),
  // the lines examined in it and its total; false abandons (Esc and yes).
  using Progress = std::function<bool(int part, uint64_t done, uint64_t total)>;

  RaasVerification(RaasStage* stage, const RaasHeader& header);

  // The four parts. `*abandoned` when the sink or the progress said so; a
  // storage failure is a failed status.
  Status Run(const Sink& sink, const Progress& progress, bool* abandoned);

  // Whether the records of an instrument's key are left out of the writing.
  bool dropped(RaasLineType record_type, std::string_view key) const;
  uint64_t read() const { return read_; }            // lines examined
  uint64_t irregular() const { return irregular_; }  // findings

 private:
  struct Part;
  Status Records(RaasLineType type, Part& part, bool* abandoned);
  Status Actions(RaasLineType type, Part& part, bool* abandoned);
  // The first finding of a record alone with its key, if any; `listed`
  // gets an establishment finding that does not stop the tests.
  std::string_view RecordFinding(RaasLineType type, const RaasWork& record, uint64_t actions,
                                 std::string_view* listed);
  bool Report(RaasFinding f, bool* abandoned);
  // Counts lines examined in a part, telling the progress every so often;
  // false when it abandons.
  bool Advance(Part& part, uint64_t lines, bool* abandoned);

  RaasStage* stage_;
  std::string competence_;
  RaasCheck checks_[4];
  std::unordered_set<std::string> dropped_[2];  // home care, psychosocial
  EstablishmentFindings establishments_{"ESTABELECIMENTO INEXISTENTE"};
  const Sink* sink_ = nullptr;
  const Progress* progress_ = nullptr;
  uint64_t read_ = 0, irregular_ = 0;
};

// Whether RAS holds a record of the instrument and key (for a patient
// without a CNS, of that CPF), in any movement.
bool raas_stored(std::string_view instrument, const RaasKeyParts& key);

}  // namespace kav
