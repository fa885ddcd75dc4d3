// Phase 7, step 1: the quantities each patient of CNSQTD was given in
// earlier movements, from the patient's APACs and BPA-I history lines.
#include <set>
#include <string>
#include <vector>

#include "base/trim.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kApacsByCns("APA", "APA_CNSPCT + APA_TPATEN + APA_NUM + APA_CMP");
const ReferenceIndex kApacsByCpf("APA", "APA_CPFPCT + APA_TPATEN + APA_NUM + APA_CMP");
const ReferenceIndex kApacRows("PAP", "PAP_NUM + PAP_CMP + PAP_SEQ");
const ReferenceIndex kHistoryByPatient("BPIHST", "BPI_CNSPAC + BPI_PA + BPI_CMP");
const ReferenceIndex kRows("CNSQTD", "CNSPCT + CMP + PROCEDIM ");

constexpr std::string_view kFirstCompetence = "201110";

// A patient of CNSQTD and what it was counted for in the run.
struct Patient {
  std::string id, cpf;
  bool by_cpf = false;  // the patient has no CNS: the id is the CPF
};

struct Wanted {
  std::string patient, cpf, competence, procedure;
  bool by_cpf = false;
};

// Whether CNSQTD counts the patient's procedure in the competence.
bool counted(const std::string& patient, std::string_view competence, std::string_view procedure) {
  SearchKey key;
  key.add(patient, 15).add(competence, 6).add(procedure, 10);
  return reference_has(kRows, key.view());
}

// The rows of CNSQTD as they stand before the history is added.
Status read_rows(std::vector<Patient>* patients, std::vector<Wanted>* wanted) {
  xbase::Table* t = kRows.table();
  if (t == nullptr) return Status::IoError("tabela CNSQTD nao abriu");
  std::set<std::string> seen;
  return walk_records(*t, [&](Walk*) {
    Wanted w{field_text(*t, "CNSPCT"), field_text(*t, "CPFPCT"), field_text(*t, "CMP"),
             field_text(*t, "PROCEDIM")};
    w.by_cpf = !is_blank_or_zero(w.cpf) && w.patient == w.cpf;
    if (seen.insert(w.patient).second) patients->push_back({w.patient, w.cpf, w.by_cpf});
    wanted->push_back(std::move(w));
    return Status::Ok();
  });
}

// The rows of the APACs of one APA record that CNSQTD counts.
void apac_rows(const Patient& p, const xbase::Table& apa, std::vector<QuantityRow>* out) {
  const std::string number = field_text(apa, "APA_NUM"), competence = field_text(apa, "APA_CMP");
  xbase::Table* pap = kApacRows.table();
  if (pap == nullptr) return;
  TablePosition keep(*pap);
  IndexScope rows(kApacRows);
  SearchKey key;
  key.add(number, 13).add(competence, 6);
  for (rows.seek(key.view()); rows.at_key(key.view()); rows.skip()) {
    QuantityRow r = apac_row(*pap, apa, "HA");
    if (!counted(p.id, competence, r.procedure)) continue;
    r.patient = p.id;
    out->push_back(std::move(r));
  }
}

// The patient's APACs of earlier movements and of the last four
// competences, by CNS or, for a patient without one, by CPF.
void patient_apacs(const Patient& p, std::string_view open, std::vector<QuantityRow>* out) {
  const ReferenceIndex& index = p.by_cpf ? kApacsByCpf : kApacsByCns;
  xbase::Table* apa = index.table();
  if (apa == nullptr) return;
  TablePosition keep(*apa);
  IndexScope apacs(index);
  SearchKey key;
  key.add(p.id, p.by_cpf ? 11 : 15);
  const std::string first = DECCMP(open, 4);
  for (apacs.seek(key.view()); apacs.at_key(key.view()); apacs.skip()) {
    const std::string competence = field_text(*apa, "APA_CMP");
    if (field_text(*apa, "APA_MVM") >= open || competence < first || competence < kFirstCompetence)
      continue;
    apac_rows(p, *apa, out);
  }
}

QuantityRow history_row(const Wanted& w, const xbase::Table& t) {
  QuantityRow r = individual_row(t, "HI");
  r.patient = w.patient;
  r.principal = "xxx";
  return r;
}

// The BPA-I history lines of one counted row: same patient, 9-digit
// procedure and competence, of an earlier movement.
void history_lines(const Wanted& w, std::string_view open, std::vector<QuantityRow>* out) {
  xbase::Table* t = kHistoryByPatient.table();
  if (t == nullptr) return;
  TablePosition keep(*t);
  auto take = [&]() {
    if (field_text(*t, "BPI_MVM") < open && field_text(*t, "BPI_CMP") == w.competence)
      out->push_back(history_row(w, *t));
  };
  if (!w.by_cpf) {
    IndexScope lines(kHistoryByPatient);
    SearchKey key;
    key.add(w.patient, 15).add(w.procedure.substr(0, 9), 9);
    for (lines.seek(key.view()); lines.at_key(key.view()); lines.skip()) take();
    return;
  }
  RuleCall call;
  for (const IndexedLine& line : RuleSession::current().cpf_lines().find(w.cpf, w.procedure, w.competence)) {
    if (line.table != "BPIHST" || !t->GoTo(line.record).ok() || t->deleted()) continue;
    if (field_text(*t, "BPI_CPFPCT") == w.cpf) take();
  }
}

}  // namespace

Status add_patient_history(std::string_view open) {
  std::vector<Patient> patients;
  std::vector<Wanted> wanted;
  KAV_RETURN_IF_ERROR(read_rows(&patients, &wanted));
  std::vector<QuantityRow> found;
  for (const Patient& p : patients) patient_apacs(p, open, &found);
  for (const Wanted& w : wanted)
    if (w.competence < open && w.competence >= kFirstCompetence) history_lines(w, open, &found);
  for (const QuantityRow& r : found) KAV_RETURN_IF_ERROR(add_quantity_row(r));
  return Status::Ok();
}

}  // namespace kav
