// Phase 3 of the consistency run: the BPA-C lines.
#include "base/begins_with.h"
#include "base/val.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/bpa_rules/bpa_phases.h"
#include "consistency/bpa_rules/crit_fler.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_idade.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/rule_session.h"
#include "store/fields.h"

namespace kav {

namespace {

const ReferenceIndex kIndividualLines("BPI", "BPI_CMP + BPI_UID + BPI_PA");
const ReferenceIndex kIndividualHistory("BPIHST", "BPI_CMP + BPI_UID + BPI_PA");

// What the phase knows of the tables before its walk.
struct Known {
  KeyDigests places;      // PRD: establishment, competence, sheet, sequence
  KeyDigests individual;  // BPI and BPIHST: competence, establishment, procedure
  KeyDigests history;

  Status Read() {
    KAV_RETURN_IF_ERROR(
        KeyDigests::Read("PRD", {"PRD_UID", "PRD_CMP", "PRD_FLH", "PRD_SEQ"}, &places));
    KAV_RETURN_IF_ERROR(KeyDigests::Read("BPI", {"BPI_CMP", "BPI_UID", "BPI_PA"}, &individual));
    return KeyDigests::Read("BPIHST", {"BPI_CMP", "BPI_UID", "BPI_PA"}, &history);
  }
};

// The same procedure of the establishment and competence in BPA-I, where
// it must not be presented twice.
bool also_individual(const Known& known, const RuleLine& l) {
  SearchKey key;
  key.add(l.competence, 6).add(l.establishment, 7).add(l.procedure, 10);
  const std::initializer_list<std::string_view> values = {l.competence, l.establishment,
                                                          l.procedure};
  return (known.individual.may_hold(values) && has_line(kIndividualLines, key.view())) ||
         (known.history.may_hold(values) && has_line(kIndividualHistory, key.view()));
}

Status judge(const BpaPhase& phase, const Known& known, xbase::Table& prd) {
  const RuleLine l = bpa_c_rule_line(prd, phase.open_competence);
  const std::string origin = field_text(prd, "PRD_ORG");
  char pa = CRIT_PA(l).code;
  if (pa == '0' && !begins_with(origin, "QZF") &&
      !RuleSession::current().procedure(l.competence, l.procedure).has_rule("0001") &&
      also_individual(known, l))
    pa = 'c';
  const char cbo = flag_of(CRIT_ATI(l.cbo, l.establishment, l.competence, l.procedure, false,
                                    "BPA", l.program));
  const char age = flag_of(CRIT_IDADE(l.age, l.competence, l.procedure, "BPA"));
  const char quantity = flag_of(
      CRIT_QT(l.competence, l.procedure, static_cast<long>(val_int(field_text(prd, "PRD_QT_P"))),
              "BPA"));
  FlerLine f;
  f.kind = "BPA";
  f.competence = l.competence;
  f.establishment = l.establishment;
  f.procedure = l.procedure;
  f.sheet = field_text(prd, "PRD_FLH");
  f.sequence = field_text(prd, "PRD_SEQ");
  f.record = prd.recno();
  f.may_repeat = known.places.may_repeat(prd);
  const char record = flag_of(CRIT_FLER(f));

  const Flag flags[] = {{"PRD_FLPA", pa},     {"PRD_FLCBO", cbo}, {"PRD_FLIDA", age},
                        {"PRD_FLQT", quantity}, {"PRD_FLER", record}, {"PRD_FLCA", '0'}};
  for (const Flag& flag : flags)
    KAV_RETURN_IF_ERROR(put_value(prd, flag.field, std::string_view(&flag.value, 1)));
  const std::string rms = field_text(prd, "PRD_RMS");
  Occurrence o;
  o.uid = l.establishment;
  o.cmp = l.competence;
  o.tipo = "C";
  o.folha = f.sheet;
  o.seq = f.sequence;
  o.procedim = l.procedure;
  o.cbo = l.cbo;
  o.cnsmed = rms;
  return phase.occurrences->AddFlags(
      o, {flags[0], flags[1], flags[2], flags[3], flags[4]});
}

}  // namespace

Status bpa_c_phase(const BpaPhase& phase) {
  RuleSession session;
  Known known;
  KAV_RETURN_IF_ERROR(known.Read());
  static const ReferenceIndex kLines("PRD", "PRD_UID + PRD_CMP + PRD_FLH + PRD_PA");
  return walk_bpa_lines(phase, kLines, "PRD_UID", "PRD_MVM",
                        [&](xbase::Table& prd) { return judge(phase, known, prd); });
}

}  // namespace kav
