#include "consistency/apac_rules/apac_body_codes.h"

#include <vector>

#include "base/trim.h"
#include "consistency/apac_rules/apac_body.h"
#include "consistency/apac_rules/variable_part.h"
#include "consistency/bpa_rules/crit_cns_prf.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/apac_numbers.h"
#include "intake/validators/care_checks.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/establishment_checks.h"
#include "intake/validators/field_checks.h"
#include "intake/validators/patient_checks.h"

namespace kav {

namespace {

// What every rule of the header reads.
struct Header {
  const ApacBody& a;
  std::string_view competence;
  const std::vector<ApacRow>& rows;
  const ProcedureFacts& principal;  // in the competence
  std::string_view start;           // start month
  char kind;                        // kind of number
  std::string codes;

  void add(std::string_view code) { codes += code; }
  bool first_row_from_apac() const {
    const ApacRow* r = first_apac_row(rows);
    return r != nullptr && r->origin == "APA";
  }
  bool principal_has(std::string_view attribute) const {
    return principal.has_attribute(attribute);
  }
};

// Step 1: establishment, number, dates, patient and address.
void identification(Header& h) {
  const ApacBody& a = h.a;
  h.add(V_CODUNI(a.uid));
  h.add(V_NUMAPAC(a.number, h.competence, a.apac_type));
  h.add(NUMAPOK(std::string_view(a.number).substr(0, 12), a.start));
  h.add(V_DTINVAL(a.start));
  h.add(V_DTFIVAL(a.start, a.end, h.competence, a.attendance_type, a.apac_type, a.principal));
  h.add(V_NMPCN(a.name));
  h.add(V_UFNASC(a.nationality));
  h.add(V_MAE(a.mother));
  h.add(V_RESPONSAVEL(a.responsible_person));
  h.add(V_LOGRA(a.street, a.district, "APAC", h.competence, a.house_number, "APA"));
  h.add(V_CEP(a.postal_code, h.competence, "APAC", "APA"));
  h.add(V_LOGRADOURO(a.street_type, h.competence, "APAC", "APA"));
  h.add(V_MUNIC(a.municipality));
  h.add(V_DTNASC(a.birth, a.start));
  h.add(V_SEXO(a.sex));
}

// Steps 2 and 3: homeless mark, budget source and amendment.
void marks(Header& h) {
  const ApacBody& a = h.a;
  if (h.start >= "202412" && current_competence() >= "202412" && h.first_row_from_apac())
    h.add(V_STRUA(a.homeless));
  if (h.kind == '9' && h.start >= "202510") {
    h.add(V_FONT_ORC(a.budget_source, a.start, a.number));
    if (is_blank(a.budget_source)) h.add("M3");
    if (!is_blank(a.amendment)) h.add("M2");
  }
}

// Step 4: the procedures of attribute "065".
void attribute_065(Header& h) {
  if (h.start < "202607" || !h.principal_has("065")) return;
  const ApacBody& a = h.a;
  if (h.kind != '9') {
    if (!a.principal.starts_with("021102001") && !a.principal.starts_with("021102002")) h.add("N6");
    return;
  }
  if (!RuleSession::current().establishment(a.uid, h.competence).holds("3805", h.competence))
    h.add("N7");
  else if (a.budget_source != "03" && a.budget_source != "04") h.add("N8");
}

// Steps 5 and 6: no-CPF mark, issuer, dates of the request, exit, race.
void authorisation(Header& h) {
  const ApacBody& a = h.a;
  const std::string_view open = current_competence();
  if (h.start >= "202607" && open >= "202607" && h.first_row_from_apac() && is_blank_or_zero(a.cpf))
    h.add(V_SEMCPF(a.no_cpf));
  h.add(VALIDAEMISSOR(a.issuer));
  if (open >= "202004" && (!is_blank(a.request_date) || !is_blank(a.authorisation_date)))
    h.add(V_DTAUTORIZACAO(a.authorisation_date, a.request_date));
  if (open >= "202504" && (!is_blank(a.request_date) || !is_blank(a.start)))
    h.add(V_DTSOLICITACAO(a.request_date, a.start));
  h.add(V_MOTCOB(a.exit_reason, a.closing, h.competence, a.start, a.apac_type, a.principal));
  h.add(CRIT_RACA(a.race, "APAC", h.competence));
  h.add(CRIT_ETNIA(a.race, "APAC", a.ethnic_group, h.competence, a.nationality, "APA"));
  h.add(CRIT_MEM88(a.uid, h.competence, a.apac_type, a.principal));
  h.add(CRIT_CA(a.care_character, h.competence, "APA", a.start, a.number));
}

// Step 7: numbers whose care must be elective ("01"); each case adds "Y7".
void elective_character(Header& h) {
  const bool without_052_053 = !h.principal_has("052") && !h.principal_has("053");
  const bool cases[] = {
      h.kind == '7' && h.start >= "202407" && h.principal_has("053"),
      h.kind == '7' && h.start >= "202609" && h.principal_has("065"),
      h.kind == '0' && h.start >= "202507" && h.start <= "202511" && without_052_053,
      h.kind == '9' && h.start >= "202510" && without_052_053,
  };
  if (h.a.care_character == "01") return;
  for (bool applies : cases)
    if (applies) h.add("Y7");
}

// Step 10: a patient CPF of a wrong check digit, or a missing one on a
// kind-9 number, replaces every code so far.
void patient_cpf(Header& h) {
  const ApacBody& a = h.a;
  const bool wrong = h.competence > "202404" && !is_blank_or_zero(a.cpf) && !CPF(a.cpf);
  const bool missing = h.kind == '9' && h.start >= "202510" && is_blank_or_zero(a.cpf);
  if (wrong || missing) h.codes = "Y1";
}

// Step 11: the cards of the patient, the responsible doctor and the
// director.
void cards(Header& h) {
  const ApacBody& a = h.a;
  auto card = [&](std::string_view cns, std::string_view role, std::string_view cpf) {
    const std::string_view code =
        V_CNS(cns, role, h.competence, a.principal, a.nationality, a.start, cpf, a.care_character,
              a.exit_reason, "APA", a.cpf);
    if (code != "0") h.add(code);
  };
  card(a.cns, "PACIENTE", a.cpf);
  card(a.responsible_cns, "MEDICO RESPONSAVEL", a.responsible_cpf);
  card(a.director_cns, "DIRETOR", a.director_cpf);
  if (!is_blank_or_zero(a.director_cns) && a.director_cns == a.responsible_cns) h.add("C4");
}

// Step 12: a contracted executing establishment is allowed only on an APAC
// of a principal of group "09", and must be listed by the establishment.
void contracted_establishment(Header& h) {
  if (h.start < "202503") return;
  const bool group_09 = h.a.principal.starts_with("09");
  for (const ApacRow& r : h.rows) {
    if (is_blank_or_zero(r.contracted)) continue;
    if (!group_09) return h.add("R3");
    if (CRIT_CNES_TERCEIRO(h.competence, h.a.uid, rtrim(r.contracted)) != "0") return h.add("R2");
  }
}

// Step 13: kind-9 numbers of the specialist programme, by budget source.
void specialist_programme(Header& h) {
  const ApacBody& a = h.a;
  if (h.kind != '9' || h.start < "202510") return;
  RuleSession& session = RuleSession::current();
  const ProcedureFacts& at_start = session.procedure(h.start, a.principal);
  const bool ruled =
      at_start.has_rule("0013") || at_start.has_rule("0014") || at_start.has_rule("0015");
  const EstablishmentFacts& unit = session.establishment(a.uid, h.competence);
  bool met = false;
  if (a.budget_source == "01") met = unit.holds("3802", h.start);
  if (a.budget_source == "02") met = h.principal_has("059") && unit.holds("3803", h.competence);
  if (a.budget_source == "03" || a.budget_source == "04") met = unit.holds("3805", h.competence);
  if (!ruled || !met) h.add("M1");
}

// Step 14: the principal on the first row, the executing professional, and
// the principals of group "0601" that only continue.
void principal_row(Header& h) {
  const ApacBody& a = h.a;
  const ApacRow* first = first_apac_row(h.rows);
  const ApacRow* seq01 = first != nullptr && first->seq == "01" ? first : nullptr;
  if (seq01 == nullptr || seq01->procedure.compare(0, 9, a.principal) != 0) h.add("9P");
  if (first != nullptr && ((h.competence >= "201303" && !is_blank(a.executing_cns)) ||
                           (h.competence >= "201306" && first->quantity > 0))) {
    h.add(CRIT_CNS_PRF(h.competence, "APA", a.executing_cns, first->team, first->cbo, a.uid, "",
                       "APAC", h.principal.report_type, a.ine, first->origin));
  }
  if (a.principal.starts_with("0601") && h.competence >= "201003") {
    if (a.apac_type == "3") h.add("9S");
    if (a.apac_type == "1") h.add("W1");
  }
}

}  // namespace

std::string apac_body_codes(const xbase::Table& apa, std::string_view competence) {
  RuleCall call;
  const ApacBody a = read_apac_body(apa);
  const std::vector<ApacRow> rows = read_apac_rows(a.uid, a.competence, a.number);
  const ProcedureFacts& principal = RuleSession::current().procedure(competence, a.principal);
  Header h{a, competence, rows, principal, a.start_month(), a.number_kind(), {}};
  identification(h);
  marks(h);
  attribute_065(h);
  authorisation(h);
  elective_character(h);
  if (a.apac_type != "4") h.add(variable_part_codes(a));
  h.add(V_RESNM(a.responsible_name));
  h.add(V_DIRNM(a.director_name));
  patient_cpf(h);
  cards(h);
  contracted_establishment(h);
  specialist_programme(h);
  if (a.apac_type != "4") principal_row(h);
  return h.codes;
}

}  // namespace kav
