// Phase 4 of the consistency run: the BPA-I lines.
#include <string>
#include <unordered_map>

#include "base/begins_with.h"
#include "base/text_cleaning.h"
#include "base/trim.h"
#include "base/val.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/bpa_rules/bpa_phases.h"
#include "consistency/bpa_rules/crit_cns_prf.h"
#include "consistency/bpa_rules/crit_equipe.h"
#include "consistency/bpa_rules/crit_fler.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/register/sex_advisory_table.h"
#include "consistency/rules/credit_assignment.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_cid.h"
#include "consistency/rules/crit_idade.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/rule_session.h"
#include "intake/occurrences/occurrence_messages.h"
#include "intake/validators/care_checks.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/patient_checks.h"
#include "intake/validators/table_predicates.h"
#include "intake/validators/text_checks.h"
#include "store/fields.h"
#include "store/record_walk.h"

namespace kav {

namespace {

const ReferenceIndex kConsolidatedLines("PRD", "PRD_UID + PRD_CMP + PRD_PA");
const ReferenceIndex kConsolidatedHistory("PRDHST", "PRD_CMP+PRD_UID+PRD_PA+PRD_INSRG");

// A mark that may only be blank, "S", "N" or "A".
bool yes_no_mark(std::string_view mark) {
  return mark.empty() || mark == "S" || mark == "N" || mark == "A";
}

// The line's corrections: nationality, name, age, character of care.
struct Corrected {
  std::string nationality, name, age, character;

  explicit Corrected(const xbase::Table& bpi)
      : nationality(field_text(bpi, "BPI_NACIO")),
        name(TIRA_ACENTOS(field_text(bpi, "BPI_NMPAC"))),
        age(std::to_string(CALCIDADEBPI(field_text(bpi, "BPI_DTATEN"),
                                        field_text(bpi, "BPI_DTNASC"), field_text(bpi, "BPI_CMP")))),
        character(field_text(bpi, "BPI_CATEN")) {
    if (nationality.empty()) nationality = "010";
    if (character == "00") character.clear();
  }

  Status Write(xbase::Table& bpi) const {
    KAV_RETURN_IF_ERROR(put_value(bpi, "BPI_NACIO", nationality));
    KAV_RETURN_IF_ERROR(put_value(bpi, "BPI_NMPAC", name));
    KAV_RETURN_IF_ERROR(put_value(bpi, "BPI_IDADE", age));
    return put_value(bpi, "BPI_CATEN", character);
  }
};

// What the phase knows of the tables before its walk.
struct Known {
  KeyDigests places;  // BPI: establishment, competence, professional, CBO, sheet, sequence
  KeyDigests consolidated;  // PRD and PRDHST: establishment, competence, procedure
  KeyDigests history;
  KeyDigests patient_rows;  // CNSQTD: the origin keys
  // The professional checks already answered in this walk, by their
  // arguments: a professional's lines of one day ask the same.
  mutable std::unordered_map<std::string, std::string> professionals;

  Status Read() {
    KAV_RETURN_IF_ERROR(KeyDigests::Read("CNSQTD", {"X"}, &patient_rows));
    KAV_RETURN_IF_ERROR(KeyDigests::Read(
        "BPI", {"BPI_UID", "BPI_CMP", "BPI_CNSMED", "BPI_CBO", "BPI_FLH", "BPI_SEQ"}, &places));
    KAV_RETURN_IF_ERROR(
        KeyDigests::Read("PRD", {"PRD_UID", "PRD_CMP", "PRD_PA"}, &consolidated));
    return KeyDigests::Read("PRDHST", {"PRD_UID", "PRD_CMP", "PRD_PA"}, &history);
  }
};

// The same procedure of the establishment and competence in BPA-C.
bool also_consolidated(const Known& known, const RuleLine& l) {
  SearchKey line, history;
  line.add(l.establishment, 7).add(l.competence, 6).add(l.procedure, 10);
  history.add(l.competence, 6).add(l.establishment, 7).add(l.procedure, 10).add("BPC", 3);
  const std::initializer_list<std::string_view> values = {l.establishment, l.competence,
                                                          l.procedure};
  return (known.consolidated.may_hold(values) && has_line(kConsolidatedLines, line.view())) ||
         (known.history.may_hold(values) && has_line(kConsolidatedHistory, history.view()));
}

FlerLine fler_line(const xbase::Table& bpi, const RuleLine& l, const Corrected& c,
                   bool may_repeat) {
  FlerLine f;
  f.kind = "BPI";
  f.competence = l.competence;
  f.establishment = l.establishment;
  f.procedure = l.procedure;
  f.sheet = field_text(bpi, "BPI_FLH");
  f.sequence = field_text(bpi, "BPI_SEQ");
  f.cbo = l.cbo;
  f.professional_cns = field_text(bpi, "BPI_CNSMED");
  f.origin = field_text(bpi, "BPI_ORG");
  f.patient_name = c.name;
  f.municipality = field_text(bpi, "BPI_IBGE");
  f.sex = l.sex;
  f.race = l.race;
  f.ethnic_group = field_text(bpi, "BPI_ETNIA");
  f.nationality = l.nationality;
  f.birth_date = field_text(bpi, "BPI_DTNASC");
  f.attendance_date = field_text(bpi, "BPI_DTATEN");
  f.care_character = c.character;
  f.patient_cns = l.patient_cns;
  f.patient_cpf = l.patient_cpf;
  f.postal_code = field_text(bpi, "BPI_CEPPCN");
  f.street_type = field_text(bpi, "BPI_CDLOGR");
  f.district = field_text(bpi, "BPI_BAIRRO");
  f.street = field_text(bpi, "BPI_LOGPCN");
  f.house_number = field_text(bpi, "BPI_NUMPCN");
  f.record = bpi.recno();
  f.may_repeat = may_repeat;
  return f;
}

// What one line came to: its flags and what the occurrences need.
struct Judged {
  char pa = '0', cbo = '0', age = '0', cid = '0', character = '0', record = '0', quantity = '0';
  char advisory_sex = '0';
  Verdict verdict;
  std::string professional_advisory;  // a professional finding kept as an advisory
};

// The error flag, each step while still '0' (steps 7a-7h).
// CRIT_CNS_PRF, answered once per set of arguments in the walk.
char professional_flag(const Known& known, const RuleLine& l, const FlerLine& f,
                       std::string_view team, std::string_view ine) {
  const ProcedureFacts& p = RuleSession::current().procedure(l.competence, l.procedure);
  std::string key;
  for (std::string_view part : {std::string_view(l.competence), std::string_view(f.professional_cns),
                                team, std::string_view(l.cbo), std::string_view(l.establishment),
                                std::string_view(f.attendance_date), std::string_view(p.report_type),
                                ine, std::string_view(l.program)})
    key.append(part).push_back('|');
  constexpr size_t kMaxRemembered = 200000;
  if (known.professionals.size() > kMaxRemembered) known.professionals.clear();
  auto it = known.professionals.find(key);
  if (it == known.professionals.end())
    it = known.professionals
             .emplace(std::move(key),
                      std::string(CRIT_CNS_PRF(l.competence, "BPI", f.professional_cns, team, l.cbo,
                                               l.establishment, f.attendance_date, "BPI",
                                               p.report_type, ine, l.program)))
             .first;
  return flag_of(it->second);
}

char record_flag(const Known& known, const xbase::Table& bpi, const RuleLine& l, const FlerLine& f,
                 Judged* j) {
  const std::string cpf = l.patient_cpf;
  if (l.competence >= "202412" && !yes_no_mark(field_text(bpi, "BPI_STRUA"))) return 'n';
  if (l.competence >= "202607" && is_blank_or_zero(cpf) && !yes_no_mark(field_text(bpi, "BPI_SEMCPF")))
    return 'b';
  if (l.competence > "202404") {
    if (!is_blank_or_zero(l.patient_cns) && VRF_CNS(l.patient_cns) != "0") return 'w';
    if (!is_blank_or_zero(cpf) && !CPF(cpf)) return 'j';
  }
  if (month_of(f.attendance_date) >= "202607" && begins_with(f.origin, "BPA") &&
      VRF_PROC_ATRIBUTO(l.competence, l.procedure, "058") && is_blank_or_zero(cpf) && l.race != "05" &&
      field_text(bpi, "BPI_SEMCPF") != "S")
    return 'u';
  if (const char c = flag_of(CRIT_FLER(f)); c != '0') return c;
  const std::string team = field_text(bpi, "BPI_EQUIPE");
  const std::string ine = field_text(bpi, "BPI_INE");
  if (const char c = flag_of(CRIT_EQUIPE(l.competence, team, l.establishment, f.professional_cns,
                                         f.attendance_date, ine));
      c != '0')
    return c;
  const char c = professional_flag(known, l, f, team, ine);
  if (c != '0' && l.competence < "201506") {
    j->professional_advisory = std::string("ERR") + c;
    return '0';
  }
  return c;
}

Judged judge_line(const xbase::Table& bpi, const RuleLine& l, const Corrected& c,
                  const Known& known) {
  Judged j;
  j.verdict = CRIT_PA(l);
  if (j.verdict.code == 'Q' && l.competence >= "201805" && (l.sex == "F" || l.sex == "M")) {
    j.advisory_sex = 'Q';
    j.verdict = CRIT_PA(l, {.sex_test = false});
  }
  j.pa = j.verdict.code;
  if (j.pa == '0') {
    const ProcedureFacts& p = RuleSession::current().procedure(l.competence, l.procedure);
    j.pa = flag_of(FVALFOR(l.cnpj, p.credit_type, "BPI", l.establishment));
  }
  j.cid = flag_of(CRIT_CID(l.cid, l.competence, l.procedure, l.sex, "PRINC", "BPI"));
  j.cbo = flag_of(CRIT_ATI(l.cbo, l.establishment, l.competence, "", false, l.origin, l.program));
  j.age = flag_of(CRIT_IDADE(l.age, l.competence, l.procedure, "BPI"));
  j.quantity = flag_of(CRIT_QT(l.competence, l.procedure,
                               static_cast<long>(val_int(field_text(bpi, "BPI_QT_P"))), "BPI"));
  j.character = flag_of(CRIT_CA(c.character, l.competence, "BPI"));
  j.record = record_flag(known, bpi, l, fler_line(bpi, l, c, known.places.may_repeat(bpi)), &j);
  if (j.pa == '0' && !begins_with(field_text(bpi, "BPI_ORG"), "QZF") &&
      !RuleSession::current().procedure(l.competence, l.procedure).has_rule("0001") &&
      also_consolidated(known, l))
    j.pa = 'd';
  return j;
}

// The line described for a duplicate pair: patient, establishment,
// procedure, CBO, professional, sheet, sequence, competence, movement.
std::string pair_detail(const xbase::Table& t) {
  std::string out;
  for (std::string_view name : {"BPI_CNSPAC", "BPI_UID", "BPI_PA", "BPI_CBO", "BPI_CNSMED",
                                "BPI_FLH", "BPI_SEQ", "BPI_CMP", "BPI_MVM"}) {
    const int i = t.field_index(name);
    if (!out.empty()) out += ' ';
    if (i >= 0) out += t.raw(i);
  }
  return out;
}

// The other line of a "97" pair, read where the verdict found it.
std::string other_line_detail(const Verdict& v) {
  xbase::Table* t = open_reference(v.other_table);
  if (t == nullptr) return {};
  TablePosition keep(*t);
  if (!t->GoTo(v.other_record).ok() || t->eof()) return {};
  return pair_detail(*t);
}

Status write_occurrences(const BpaPhase& phase, const xbase::Table& bpi, const RuleLine& l,
                         const Judged& j) {
  const std::string sheet = field_text(bpi, "BPI_FLH"), seq = field_text(bpi, "BPI_SEQ");
  const std::string professional = field_text(bpi, "BPI_CNSMED");
  const std::string patient = patient_identifier(l.patient_cns, l.patient_cpf);
  const std::string date = field_text(bpi, "BPI_DTATEN");
  Occurrence o;
  o.uid = l.establishment;
  o.cmp = l.competence;
  o.tipo = "I";
  o.folha = sheet;
  o.seq = seq;
  o.procedim = l.procedure;
  o.cbo = l.cbo;
  o.cnsmed = professional;
  o.cnspct = patient;
  o.dtinic = date;
  OccurrenceRegister& reg = *phase.occurrences;
  if (j.pa == 'L') {
    const std::string text = FMSGBPA("PAML");
    const std::string number = std::to_string(j.verdict.other_record);
    Occurrence pair = o;
    pair.cod_erro = "LL  ";
    pair.descr_erro = text;
    pair.erro_67 = number;
    KAV_RETURN_IF_ERROR(reg.AddCounted(pair));
    if (j.verdict.other_record > 0) {
      const std::string own = pair_detail(bpi), other = other_line_detail(j.verdict);
      pair.cod_erro = "LLAA";
      pair.erro_67 = own;
      KAV_RETURN_IF_ERROR(reg.Add(pair));
      pair.cod_erro = "LLBB";
      pair.erro_67 = other;
      KAV_RETURN_IF_ERROR(reg.Add(pair));
    }
  }
  if (!j.professional_advisory.empty()) {
    const std::string text = "ADVERTENCIA - " + FMSGBPA(j.professional_advisory);
    Occurrence advisory = o;
    advisory.cod_erro = j.professional_advisory;
    advisory.descr_erro = text;
    KAV_RETURN_IF_ERROR(reg.AddCounted(advisory, kGroupAdvisory));
  }
  return reg.AddFlags(o, {{"BPI_FLPA", j.pa == 'L' ? '0' : j.pa},
                          {"BPI_FLCBO", j.cbo},
                          {"BPI_FLIDA", j.age},
                          {"BPI_FLCID", j.cid},
                          {"BPI_FLCA", j.character},
                          {"BPI_FLER", j.record},
                          {"BPI_FLQT", j.quantity}});
}

Status write_flags(xbase::Table& bpi, const Judged& j) {
  const Flag flags[] = {{"BPI_FLPA", j.pa},       {"BPI_FLCBO", j.cbo},     {"BPI_FLIDA", j.age},
                        {"BPI_FLCID", j.cid},     {"BPI_FLCA", j.character}, {"BPI_FLER", j.record},
                        {"BPI_FLQT", j.quantity}, {"BPI_ADVSEX", j.advisory_sex}};
  for (const Flag& f : flags)
    KAV_RETURN_IF_ERROR(put_value(bpi, f.field, std::string_view(&f.value, 1)));
  return Status::Ok();
}

Status judge(const BpaPhase& phase, const Known& known, xbase::Table& bpi) {
  const Corrected corrected(bpi);
  KAV_RETURN_IF_ERROR(add_individual_quantity(phase.open_competence, bpi, &known.patient_rows));
  NERRO_67 = -1;
  RuleLine l = bpa_i_rule_line(bpi, phase.open_competence);
  l.table = "BPI";
  l.nationality = corrected.nationality;
  l.age = std::stoi(corrected.age);
  const Judged j = judge_line(bpi, l, corrected, known);
  KAV_RETURN_IF_ERROR(corrected.Write(bpi));
  KAV_RETURN_IF_ERROR(write_flags(bpi, j));
  if (j.advisory_sex == 'Q') KAV_RETURN_IF_ERROR(add_sex_advisory(bpi_sex_advisory(bpi, 'Q')));
  return write_occurrences(phase, bpi, l, j);
}

}  // namespace

Status bpa_i_phase(const BpaPhase& phase) {
  RuleSession session;
  Known known;
  KAV_RETURN_IF_ERROR(known.Read());
  static const ReferenceIndex kLines(
      "BPI", "BPI_UID + BPI_CMP + BPI_CNSMED + BPI_CBO + BPI_FLH + BPI_SEQ");
  return walk_bpa_lines(phase, kLines, "BPI_UID", "BPI_MVM",
                        [&](xbase::Table& bpi) { return judge(phase, known, bpi); });
}

}  // namespace kav
