// The "97" exclusion: a procedure that may not be billed for a patient who
// already has, in the same competence, a BPA-I line of a procedure it
// excludes. The patient is found by CNS, or by CPF when the line has none;
// a blank or zero identifier names nobody.
#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/rules/chain_steps.h"
#include "intake/validators/check_digits.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kBpiByPatient("BPI", "BPI_CNSPAC + BPI_PA + BPI_CMP");
const ReferenceIndex kHistoryByPatient("BPIHST", "BPI_CNSPAC + BPI_PA + BPI_CMP");

bool is_line_in_hand(const RuleLine& l, std::string_view table, uint32_t record) {
  return l.record != 0 && l.table == table && l.record == record;
}

// A line of the patient's CNS for the procedure in the competence, in one
// table, other than the line in hand.
bool found_by_cns(const ChainLine& c, const ReferenceIndex& index, std::string_view procedure) {
  xbase::Table* t = index.table();
  if (t == nullptr) return false;
  TablePosition keep(*t);
  IndexScope lines(index);
  SearchKey key;
  key.add(c.line.patient_cns, 15).add(procedure, 10).add(c.line.competence, 6);
  for (lines.seek(key.view()); lines.at_key(key.view()); lines.skip()) {
    const uint32_t record = t->recno();
    if (is_line_in_hand(c.line, index.alias(), record)) continue;
    c.verdict->other_table = index.alias();
    c.verdict->other_record = record;
    return true;
  }
  return false;
}

// The line found through the CPF index still holds the key and is live.
bool still_the_patients(std::string_view table, uint32_t record, std::string_view cpf,
                        std::string_view procedure, std::string_view competence) {
  xbase::Table* t = open_reference(table);
  if (t == nullptr || record == 0 || record > t->record_count()) return false;
  TablePosition keep(*t);
  if (!t->GoTo(record).ok() || t->deleted()) return false;
  auto field = [&](std::string_view name) {
    const int i = t->field_index(name);
    return i < 0 ? std::string_view() : t->raw(i);
  };
  SearchKey now, wanted;
  now.add(field("BPI_CPFPCT"), 11).add(field("BPI_PA"), 10).add(field("BPI_CMP"), 6);
  wanted.add(cpf, 11).add(procedure, 10).add(competence, 6);
  return now.view() == wanted.view();
}

bool found_by_cpf(const ChainLine& c, std::string_view procedure) {
  const RuleLine& l = c.line;
  for (const IndexedLine& other : c.session.cpf_lines().find(l.patient_cpf, procedure, l.competence)) {
    if (is_line_in_hand(l, other.table, other.record)) continue;
    if (!still_the_patients(other.table, other.record, l.patient_cpf, procedure, l.competence))
      continue;
    c.verdict->other_table = other.table;
    c.verdict->other_record = other.record;
    return true;
  }
  return false;
}

}  // namespace

char exclusion_97(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (c.procedure.excludes_97.empty()) return '0';
  if (begins_with(l.origin, "RAS") || l.program == "PSI") return '0';
  const bool by_cns = !is_blank_or_zero(l.patient_cns);
  if (!by_cns && is_blank_or_zero(l.patient_cpf)) return '0';
  for (const std::string& secondary : c.procedure.excludes_97) {
    const std::string procedure = DIG_PA(secondary);
    const bool found = by_cns ? found_by_cns(c, kBpiByPatient, procedure) ||
                                    found_by_cns(c, kHistoryByPatient, procedure)
                              : found_by_cpf(c, procedure);
    if (found) return 'L';
  }
  return '0';
}

}  // namespace kav
