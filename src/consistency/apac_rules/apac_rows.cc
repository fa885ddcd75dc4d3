#include "consistency/apac_rules/apac_rows.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/begins_with.h"
#include "base/trim.h"
#include "base/val.h"
#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_rules/apac_body.h"
#include "consistency/apac_rules/apac_corrections.h"
#include "consistency/apac_rules/secondary_needs.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/bpa_rules/crit_equipe.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/register/sex_advisory_table.h"
#include "consistency/rules/credit_assignment.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_cid.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/f_exuid_establishment.h"
#include "consistency/rules/rule_session.h"
#include "intake/occurrences/occurrence_messages.h"
#include "intake/validators/establishment_checks.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kRowsOfApac("PAP", "PAP_UID + PAP_CMP + PAP_NUM + PAP_SEQ");
const ReferenceIndex kContractedRows("APCNES_TERC", "UID+CMP+APAC");

// Rows of movements before this one are stale.
constexpr std::string_view kFirstMovement = "201812";
constexpr std::string_view kSupplierSuffix = "PROCEDIMENTO COM CESSAO DE CREDITO INVALIDO";

// The row's verdicts, one per flag field.
struct RowFlags {
  char procedure = '0', occupation = '0', quantity = '0', error = '0';
  bool invalid_supplier = false;  // error 'B': the message takes a suffix
  bool any() const {
    return procedure != '0' || occupation != '0' || quantity != '0' || error != '0';
  }
};

// What the rows of one APAC carry from one row to the next.
struct RowsState {
  RowsState(const ApacRecord& a, std::string_view first_origin) : needs(a, first_origin) {}

  SecondaryNeeds needs;
  std::map<std::string, int> sequences;  // how many rows have each sequence
  long chemo_allowance = 0;              // quantities of 0305010107 and 0305010093 met so far
  std::string remembered_cid;
  uint32_t principal_row = 0;
  char advisory_sex = ' ';
  bool findings = false;
};

// One row in hand: the PAP record, its APAC and what the chain is given.
struct RowInHand {
  const xbase::Table& pap;
  const ApacRecord& a;
  std::string sequence, procedure, movement, cbo, origin;
  long quantity;
  bool principal_row, secondary;

  RowInHand(const xbase::Table& p, const ApacRecord& apac)
      : pap(p),
        a(apac),
        sequence(field_text(p, "PAP_SEQ")),
        procedure(field_text(p, "PAP_PA")),
        movement(field_text(p, "PAP_MVM")),
        cbo(field_text(p, "PAP_CBO")),
        origin(field_text(p, "PAP_ORG")),
        quantity(static_cast<long>(val_int(field_text(p, "PAP_QT_P")))),
        principal_row(sequence == "01"),
        secondary(procedure.substr(0, 9) != apac.principal) {}
};

bool group_09(const ApacRecord& a) { return begins_with(a.principal, "09"); }

// The contracted executing establishment: 'p' or 'q', and the row copied
// to APCNES_TERC.
Status contracted_establishment(const RowInHand& r, RowFlags* f) {
  const std::string contracted = field_text(r.pap, "PAP_UNTERC");
  if (r.a.start_month() < "202503" || is_blank_or_zero(contracted)) return Status::Ok();
  if (!(r.secondary && group_09(r.a))) f->error = 'q';
  else if (CRIT_CNES_TERCEIRO(r.a.competence, r.a.establishment, contracted) != "0") f->error = 'p';
  xbase::Table* t = kContractedRows.table();
  if (t == nullptr) return Status::IoError("tabela APCNES_TERC nao abriu");
  const std::pair<std::string_view, std::string> values[] = {
      {"UID", r.a.establishment}, {"CMP", r.a.competence},
      {"APAC", r.a.number},       {"PROC_PRIC", r.a.principal},
      {"SEQ", r.sequence},        {"PROC_SEC", r.procedure},
      {"UID_TERC", contracted},   {"QTD", std::to_string(r.quantity)},
      {"MVM", r.movement}};
  KAV_RETURN_IF_ERROR(t->Append());
  for (const auto& [field, value] : values) KAV_RETURN_IF_ERROR(put_value(*t, field, value));
  return Status::Ok();
}

// The procedure chain, a sex mismatch kept as an advisory from 201805.
Status procedure_verdict(const ApacRowsPass& pass, const RowInHand& r, const xbase::Table& apa,
                         RowsState* s, RowFlags* f) {
  const ApacHeader header{r.a.attendance, r.a.start, r.a.birth};
  RuleLine line = apac_rule_line(r.pap, apa);
  line.apac = &header;
  Verdict v = CRIT_PA(line);
  s->advisory_sex = ' ';
  if (v.code == 'Q' && pass.open_competence >= "201805" && (r.a.sex == "F" || r.a.sex == "M")) {
    s->advisory_sex = 'Q';
    KAV_RETURN_IF_ERROR(add_sex_advisory(apac_sex_advisory(r.pap, apa, 'Q')));
    v = CRIT_PA(line, {.sex_test = false});
  }
  f->procedure = v.code;
  if (f->procedure != '0') return Status::Ok();
  if (initial_refused(r.a.start_month(), r.a.principal)) f->procedure = 'f';
  else if (continuation_refused(r.a.start_month(), r.a.principal)) f->procedure = 'g';
  else
    f->procedure = flag_of(VRF_TPCC(r.procedure, r.a.competence, field_text(r.pap, "PAP_CNPJ"),
                                    field_text(r.pap, "PAP_NFISC"), "APAC", r.a.establishment));
  return Status::Ok();
}

// The CIDs of a row of a medication procedure (report type "01" or "06"):
// the principal row's carried to the later rows of an APAC of attendance
// type "06", then CRIT_CID on both.
Status cid_verdict(xbase::Table& pap, const RowInHand& r, RowsState* s, RowFlags* f) {
  const ProcedureFacts& p = RuleSession::current().procedure(r.a.competence, r.procedure);
  if (p.report_type != "01" && p.report_type != "06") return Status::Ok();
  std::string cid = field_text(pap, "PAP_CIDPRI");
  if (r.principal_row) {
    s->remembered_cid = cid;
  } else if (r.a.attendance == "06" && !s->remembered_cid.empty()) {
    if (cid.empty() && r.a.competence >= "202508") {
      cid = s->remembered_cid;
      KAV_RETURN_IF_ERROR(put_value(pap, "PAP_CIDPRI", cid));
    } else if (!cid.empty() && cid != s->remembered_cid) {
      f->error = 'Q';
      return Status::Ok();
    }
  }
  std::string_view c = CRIT_CID(cid, r.a.competence, r.procedure, r.a.sex, "PRINC", "MEDIC", true);
  if ((c == "2" || c == "N") && r.a.type == "2")
    c = CRIT_CID(cid, r.a.start_month(), r.procedure, r.a.sex, "PRINC", "MEDIC", true);
  if (c == "0")
    c = CRIT_CID(field_text(pap, "PAP_CIDSEC"), r.a.competence, r.procedure, r.a.sex, "SECUN",
                 "MEDIC");
  f->error = flag_of(c);
  return Status::Ok();
}

constexpr std::string_view kContinuedSessions[] = {"0301070172", "0301010196", "0301010200",
                                                   "0301010218"};

char quantity_verdict(const RowInHand& r, RowsState* s) {
  const ApacRecord& a = r.a;
  char q = '0';
  if (r.procedure == "0305010220" && r.quantity > s->chemo_allowance) q = '5';
  else if (r.movement > "202006" && a.type == "2" && r.quantity > 0 &&
           std::find(std::begin(kContinuedSessions), std::end(kContinuedSessions), r.procedure) !=
               std::end(kContinuedSessions))
    q = '9';
  else if (group_09(a) && r.principal_row && a.start_month() >= "202407" && r.quantity == 0)
    q = '1';
  else
    q = flag_of(CRIT_QT(a.competence, r.procedure, r.quantity, r.origin, a.start, a.end, a.closing,
                        a.principal, a.attendance, a.type, a.number));
  if (r.procedure == "0305010107" || r.procedure == "0305010093") s->chemo_allowance += r.quantity;
  return q;
}

// Error flag steps after the CIDs, each while still '0'.
char record_verdict(const RowInHand& r, const RowsState& s, RowFlags* f) {
  const ApacRecord& a = r.a;
  if (const char c = flag_of(F_EXUID(a.establishment)); c != '0') return c;
  if (s.sequences.at(r.sequence) > 1) return '9';
  const std::string cnpj = field_text(r.pap, "PAP_CNPJ");
  if (!is_blank_or_zero(cnpj) && !mark_supplier(cnpj)) {
    f->invalid_supplier = true;
    return 'B';
  }
  return flag_of(
      CRIT_EQUIPE(a.competence, field_text(r.pap, "PAP_EQUIPE"), a.establishment, "", "", a.ine));
}

// Programme APACs (number kind "9"): "h" and "g".
char programme_verdict(std::string_view open_competence, const ApacRecord& a) {
  const std::string_view m = a.start_month();
  if (m >= "202510" && open_competence >= "202510" && a.number_kind() == '9' &&
      a.budget_source == "02" && is_blank(a.ine) &&
      RuleSession::current().procedure(a.competence, a.principal).has_attribute("059"))
    return 'h';
  if (m >= "202607" && open_competence >= "202607" && begins_with(a.number, "99") &&
      a.number_kind() == '9' && a.budget_source != "03" && a.budget_source != "04")
    return 'g';
  return '0';
}

Occurrence row_occurrence(const RowInHand& r) {
  Occurrence o = apac_occurrence(r.a);
  o.seq = r.sequence;
  o.procedim = r.procedure;
  o.cbo = r.cbo;
  return o;
}

Status register_row(const ApacRowsPass& pass, const RowInHand& r, const RowFlags& f) {
  const Occurrence o = row_occurrence(r);
  KAV_RETURN_IF_ERROR(pass.occurrences->AddFlags(
      o, {{"PAP_FLPA", f.procedure}, {"PAP_FLEMA", f.occupation}, {"PAP_FLQT", f.quantity}}));
  if (!f.invalid_supplier) return pass.occurrences->AddFlags(o, {{"PAP_FLER", f.error}});
  Occurrence b = o;
  const std::string code = flag_code("PAP_FLER", 'B');
  const std::string text = FMSGBPA(code) + " " + std::string(kSupplierSuffix);
  b.cod_erro = code;
  b.descr_erro = text;
  return pass.occurrences->AddCounted(b);
}

Status write_flags(xbase::Table& pap, const RowFlags& f) {
  const std::pair<std::string_view, char> flags[] = {{"PAP_FLPA", f.procedure},
                                                     {"PAP_FLEMA", f.occupation},
                                                     {"PAP_FLCBO", '0'},
                                                     {"PAP_FLQT", f.quantity},
                                                     {"PAP_FLER", f.error}};
  for (const auto& [field, flag] : flags) KAV_RETURN_IF_ERROR(put_value(pap, field, {&flag, 1}));
  return Status::Ok();
}

Status judge_row(const ApacRowsPass& pass, xbase::Table& apa, xbase::Table& pap, ApacRecord* a,
                 RowsState* s) {
  const RowInHand r(pap, *a);
  RowFlags f;
  if (r.secondary) {
    s->needs.Count(r.procedure);
    if (begins_with(a->principal, "0901") && a->start_month() >= "202407")
      KAV_RETURN_IF_ERROR(put_value(
          apa, "APA_EXPMAE",
          RuleSession::current().procedure(a->competence, r.procedure).has_attribute("055") ? "1"
                                                                                            : "0"));
  }
  if (r.principal_row) {
    s->principal_row = pap.recno();
    KAV_RETURN_IF_ERROR(collect_quota_row(apa, pap, pass.open_competence));
  }
  KAV_RETURN_IF_ERROR(contracted_establishment(r, &f));
  KAV_RETURN_IF_ERROR(procedure_verdict(pass, r, apa, s, &f));
  if (f.error == '0') KAV_RETURN_IF_ERROR(cid_verdict(pap, r, s, &f));
  f.occupation =
      flag_of(CRIT_ATI(r.cbo, a->establishment, a->competence, r.procedure, false, "APA", "APAC"));
  f.quantity = quantity_verdict(r, s);
  if (f.error == '0') f.error = record_verdict(r, *s, &f);
  if (r.principal_row && f.procedure == '0' && a->start_month() >= "202503" &&
      s->needs.cpf_missing())
    f.procedure = 'u';
  if (f.error == '0') f.error = programme_verdict(pass.open_competence, *a);
  KAV_RETURN_IF_ERROR(write_flags(pap, f));
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_ADVSEX", {&s->advisory_sex, 1}));
  s->findings = s->findings || f.any();
  KAV_RETURN_IF_ERROR(add_apac_quantity(pass.open_competence, pap, apa));
  return register_row(pass, r, f);
}

// Step after the rows: the principal row marked with each need left unmet.
Status mark_unmet_needs(const ApacRowsPass& pass, xbase::Table& pap, const ApacRecord& a,
                        RowsState* s) {
  const std::vector<UnmetNeed> unmet = s->needs.Unmet();
  if (unmet.empty()) return Status::Ok();
  s->findings = true;
  if (s->principal_row != 0) KAV_RETURN_IF_ERROR(pap.GoTo(s->principal_row));
  const std::string procedure = s->principal_row != 0 ? field_text(pap, "PAP_PA") : a.principal;
  for (const UnmetNeed& n : unmet) {
    if (s->principal_row != 0 && field_text(pap, "PAP_FLPA") == "0")
      KAV_RETURN_IF_ERROR(put_value(pap, n.field == 'P' ? "PAP_FLPA" : "PAP_FLER", {&n.flag, 1}));
    const std::string text = n.message.empty() ? FMSGBPA(n.code) : n.message;
    Occurrence o = apac_occurrence(a);
    o.procedim = procedure;
    o.cod_erro = n.code;
    o.descr_erro = text;
    KAV_RETURN_IF_ERROR(pass.occurrences->AddCounted(o));
  }
  return Status::Ok();
}

}  // namespace

Status judge_apac_rows(const ApacRowsPass& pass, xbase::Table& apa, ApacRecord* a) {
  xbase::Table* pap = kRowsOfApac.table();
  if (pap == nullptr) return Status::IoError("tabela PAP nao abriu");
  TablePosition keep(*pap);
  const std::vector<ApacRow> rows = read_apac_rows(a->establishment, a->competence, a->number);
  RowsState s(*a, rows.empty() ? std::string() : rtrim(rows.front().origin));
  for (const ApacRow& r : rows)
    if (r.movement >= kFirstMovement) ++s.sequences[rtrim(r.seq)];
  for (const ApacRow& r : rows) {
    KAV_RETURN_IF_ERROR(pap->GoTo(r.record));
    // The closing by row looks at the rows of 2008, which are stale: it
    // reads them before they go.
    KAV_RETURN_IF_ERROR(close_by_row(apa, a, r.movement, rtrim(r.procedure), pass.occurrences));
    if (r.movement < kFirstMovement) KAV_RETURN_IF_ERROR(pap->Delete());
    else KAV_RETURN_IF_ERROR(judge_row(pass, apa, *pap, a, &s));
  }
  KAV_RETURN_IF_ERROR(mark_unmet_needs(pass, *pap, *a, &s));
  KAV_RETURN_IF_ERROR(put_value(apa, "APA_INERPP", s.findings ? "S" : "N"));
  return keep.Restore();
}

}  // namespace kav
