#include "consistency/apac_rules/apac_phase.h"

#include <string>

#include "base/trim.h"
#include "consistency/apac_rules/apac_corrections.h"
#include "consistency/apac_rules/apac_record.h"
#include "consistency/apac_rules/apac_rows.h"
#include "consistency/apac_rules/crit_corpo.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/rules/rule_session.h"
#include "consistency/rules/verdict.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kByMovement("APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM");

// The detail of one APAC of a simultaneous pair: who, which number, what
// and when, where. `by_cns` names the patient by the card even when it is
// zero.
std::string pair_detail(const xbase::Table& apa, bool by_cns) {
  const std::string cns = field_value(apa, "APA_CNSPCT");
  std::string patient = cns;
  if (!by_cns && is_blank_or_zero(cns)) {
    const std::string cpf = field_value(apa, "APA_CPFPCT");
    patient = pad_right(cpf.substr(0, 9) + "-" + cpf.substr(9, 2), 15);
  }
  const std::string number = field_value(apa, "APA_NUM");
  std::string out = patient + " " + number.substr(0, 12) + "-" + number.substr(12, 1);
  for (std::string_view f : {"APA_PRIPAL", "APA_DTINIC", "APA_DTFIM", "APA_DTOBAL", "APA_MOTCOB",
                             "APA_UID", "APA_CMP", "APA_MVM"})
    out += " " + field_value(apa, f);
  return out;
}

// "67AA" for the APAC in hand and "67BB" for the other one of the pair,
// both under the APAC in hand.
Status add_pair(OccurrenceRegister* occurrences, xbase::Table& apa, const ApacRecord& a) {
  if (NERRO_67 < 1 || NERRO_67 > static_cast<long>(apa.record_count())) return Status::Ok();
  const std::string mine = pair_detail(apa, false);
  std::string other;
  {
    TablePosition back(apa);
    KAV_RETURN_IF_ERROR(apa.GoTo(static_cast<uint32_t>(NERRO_67)));
    other = pair_detail(apa, true);
    KAV_RETURN_IF_ERROR(back.Restore());
  }
  Occurrence o = apac_occurrence(a);
  o.cod_erro = "67AA";
  o.erro_67 = mine;
  KAV_RETURN_IF_ERROR(occurrences->Add(o));
  o.cod_erro = "67BB";
  o.erro_67 = other;
  return occurrences->Add(o);
}

// The header rules' codes into APA_FLER and the register.
Status judge_header(OccurrenceRegister* occurrences, xbase::Table& apa, const ApacRecord& a) {
  const std::string codes = CRIT_CORPO(apa, a.competence);
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_FLER", codes.substr(0, 10)));
  for (const char* mark : {"APA_ADVLMC", "APA_ADVTZM"})
    KAV_RETURN_IF_ERROR(put_value(apa, mark, ""));
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_INERPP", "N"));
  KAV_RETURN_IF_ERROR(occurrences->AddCodes(apac_occurrence(a), codes));
  for (size_t at = 0; at + 2 <= codes.size(); at += 2)
    if (codes.compare(at, 2, "67") == 0) return add_pair(occurrences, apa, a);
  return Status::Ok();
}

Status judge_apac(const ApacPhase& phase, xbase::Table& apa) {
  RuleCall call;
  ApacRecord a = apac_record(apa);
  NERRO_67 = -1;
  KAV_RETURN_IF_ERROR(correct_apac(apa, &a, phase.occurrences));
  KAV_RETURN_IF_ERROR(judge_header(phase.occurrences, apa, a));
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_EXPMAE", "0"));
  if (a.type == "4") return Status::Ok();
  return judge_apac_rows({phase.open_competence, phase.occurrences}, apa, &a);
}

}  // namespace

Status apac_phase(const ApacPhase& phase, uint64_t* checked) {
  xbase::Table* apa = kByMovement.table();
  if (apa == nullptr) return Status::IoError("tabela APA nao abriu");
  TablePosition keep(*apa);
  RuleSession session;
  IndexScope walk(kByMovement);
  SearchKey first;
  first.add(phase.open_competence, 6);
  if (!phase.establishment.empty()) first.add(phase.establishment, 7);
  const uint64_t total = apa->record_count();
  uint64_t done = 0, judged = 0;
  for (walk.seek(first.view(), true); walk.at_key(first.view()); walk.skip()) {
    if (phase.progress)
      phase.progress(++done, total,
                     "CNES " + field_text(*apa, "APA_UID") + " CMP " + field_text(*apa, "APA_CMP") +
                         " APAC " + field_text(*apa, "APA_NUM"));
    if (!phase.shipment.empty() && field_text(*apa, "APA_RMS") != phase.shipment) continue;
    if (phase.only_unchecked && field_text(*apa, "APA_FLER") != "WW") continue;
    KAV_RETURN_IF_ERROR(judge_apac(phase, *apa));
    ++judged;
  }
  if (checked != nullptr) *checked = judged;
  return keep.Restore();
}

}  // namespace kav
