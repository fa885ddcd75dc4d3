#include "intake/apac_verify/apac_verification.h"

#include "base/trim.h"
#include "intake/validators/apac_numbers.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kStored("APA", "APA_NUM + APA_CMP");

constexpr std::string_view kRepeated = "APAC REPETIDA NA REMESSA-TODAS SERAO ELIMINADAS";
constexpr std::string_view kProcessed = "APAC JA FOI PROCESSADA";
constexpr std::string_view kOutOfRange = "NUMERO APAC FORA DA FAIXA";
constexpr std::string_view kPrescribed = "NUMERO APAC PRESCREVEU";

constexpr uint64_t kProgressEvery = 1024;

std::string apac_key(std::string_view unit, std::string_view number) {
  return std::string(unit) + std::string(number);
}

ApacOccurrence occurrence_of(std::string_view text, const ApacRecord& r, bool rejects) {
  const ApacSlots& s = ApacSlots::get();
  return {std::string(text),
          rejects,
          std::string(r[s.uid]),
          std::string(r[s.uf]),
          std::string(r[s.num]),
          std::string(r[s.nmpcn]),
          r.line()};
}

std::string_view number_range_text(const ApacRecord& r) {
  const ApacSlots& s = ApacSlots::get();
  const std::string_view code = NUMAPOK(r[s.num].substr(0, 12), r[s.dtinic]);
  return code == "17" ? kOutOfRange : code == "83" ? kPrescribed : "";
}

}  // namespace

bool apac_already_processed(ApacMode mode, std::string_view number, std::string_view competence,
                            std::string_view open) {
  if (mode == ApacMode::kSubstitution) return false;
  SearchKey key;
  key.add(number, 13).add(competence, 6);
  IndexScope apa(kStored);
  for (apa.seek(key.view()); apa.at_key(key.view()); apa.skip()) {
    if (mode == ApacMode::kNormal) return true;
    if (apa.field("APA_INERPP") == "N" && is_blank(apa.field("APA_FLER")) &&
        apa.field("APA_MVM") < open)
      return true;
  }
  return false;
}

ApacVerification::ApacVerification(ApacStage* stage, std::string competence, std::string open,
                                   ApacMode mode)
    : stage_(stage), competence_(std::move(competence)), open_(std::move(open)), mode_(mode) {}

bool ApacVerification::rejected(std::string_view unit, std::string_view number) const {
  return rejected_.count(apac_key(unit, number)) != 0;
}

bool ApacVerification::rejected(const ApacRecord& record) const {
  const ApacSlots& s = ApacSlots::get();
  return rejected(record[s.uf], record[s.num]);
}

bool ApacVerification::Emit(const ApacOccurrence& o, bool* abandoned) {
  if ((*sink_)(o)) return true;
  *abandoned = true;
  return false;
}

bool ApacVerification::Report(const ApacOccurrence& o, bool* abandoned) {
  ++irregular_;
  return Emit(o, abandoned);
}

Status ApacVerification::Findings(bool* abandoned) {
  const auto& findings = stage_->findings();
  for (size_t i = 0; i < findings.size();) {
    // The findings of one APAC lie together (ordered by unit and number).
    const ApacFinding& first = findings[i];
    bool whole = false;  // a finding other than a continuation drops it whole
    for (; i < findings.size() && findings[i].unit == first.unit &&
           findings[i].number == first.number;
         ++i) {
      const ApacFinding& f = findings[i];
      whole = whole || f.kind != ApacFindingKind::kBadContinuation;
      if (!Emit({std::string(finding_text(f.kind)), true, f.cnes, f.unit, f.number, f.patient,
                 f.line},
                abandoned))
        return Status::Ok();
    }
    ++irregular_;  // once for the APAC, whatever its findings
    // A bad continuation keeps the records before it, read in the walk.
    if (whole) ++read_;
  }
  return Status::Ok();
}

std::string_view ApacVerification::Rejection(const ApacRecord& r, bool first_of_apac,
                                             bool repeated) const {
  const ApacSlots& s = ApacSlots::get();
  if (repeated) return kRepeated;
  if (first_of_apac && r.continuation() == '1' &&
      apac_already_processed(mode_, r[s.num], competence_, open_))
    return kProcessed;
  return "";
}

Status ApacVerification::Records(bool* abandoned) {
  const ApacSlots& s = ApacSlots::get();
  const uint64_t total = stage_->records();
  KAV_RETURN_IF_ERROR(stage_->Rewind());
  std::string apac;  // unit and number of the record before
  char continuation = 0;
  uint64_t done = 0;
  for (;;) {
    ApacRecord r;
    bool more = false;
    KAV_RETURN_IF_ERROR(stage_->Next(&r, &more));
    if (!more) break;
    if (done++ % kProgressEvery == 0 && !(*progress_)(done, total)) {
      *abandoned = true;
      return Status::Ok();
    }
    if (r.continuation() == '1') ++read_;
    const std::string key = apac_key(r[s.uf], r[s.num]);
    const bool first_of_apac = key != apac;
    const bool repeated = !first_of_apac && r.continuation() == continuation;
    apac = key;
    continuation = r.continuation();
    // The records after a rejection of their APAC have nothing more to say.
    if (rejected_.count(key) != 0) continue;
    // The number and the establishment are the APAC's: listed once, on its
    // first record.
    if (first_of_apac) {
      const std::string_view range = number_range_text(r);
      if (!range.empty() && !Report(occurrence_of(range, r, false), abandoned)) return Status::Ok();
    }
    const std::string_view rejection = Rejection(r, first_of_apac, repeated);
    if (!rejection.empty()) {
      rejected_.insert(key);
      if (!Report(occurrence_of(rejection, r, true), abandoned)) return Status::Ok();
      continue;
    }
    if (!first_of_apac) continue;
    const std::string_view establishment = establishments_.of(r[s.uid]);
    if (!establishment.empty() && !Report(occurrence_of(establishment, r, false), abandoned))
      return Status::Ok();
  }
  if (!(*progress_)(done, total)) *abandoned = true;
  return Status::Ok();
}

Status ApacVerification::Run(const Sink& sink, const Progress& progress, bool* abandoned) {
  *abandoned = false;
  sink_ = &sink;
  progress_ = &progress;
  KAV_RETURN_IF_ERROR(Findings(abandoned));
  if (*abandoned) return Status::Ok();
  return Records(abandoned);
}

}  // namespace kav
