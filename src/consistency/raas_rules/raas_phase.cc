#include "consistency/raas_rules/raas_phase.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "base/begins_with.h"
#include "base/text_cleaning.h"
#include "base/trim.h"
#include "base/val.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/raas_rules/crit_acoes.h"
#include "consistency/raas_rules/crit_ras.h"
#include "consistency/raas_rules/raas_rows.h"
#include "consistency/raas_rules/v_jatemad.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/f_exuid_establishment.h"
#include "consistency/rules/rule_line.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/patient_checks.h"
#include "intake/validators/table_predicates.h"
#include "intake/validators/text_checks.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kByMovement("RAS", "RA_MVM+RA_INSRG+RA_UID+RA_CMP+RA_DTINIC");

// What the occurrences and the rows need of the RAAS in hand.
struct Raas {
  std::string program, kind, competence, establishment, patient, start, end, shipment, race,
      authorization, sex;

  explicit Raas(const xbase::Table& ras)
      : program(field_text(ras, "RA_INSRG")),
        kind(begins_with(program, "PSI") ? "P" : "D"),
        competence(field_text(ras, "RA_CMP")),
        establishment(field_text(ras, "RA_UID")),
        patient(
            rtrim(patient_identifier(field_text(ras, "RA_CNSPCT"), field_text(ras, "RA_CPFPCT")))),
        start(field_text(ras, "RA_DTINIC")),
        end(field_text(ras, "RA_DTFIM")),
        shipment(field_text(ras, "RA_RMS")),
        race(field_text(ras, "RA_RACA")),
        authorization(field_text(ras, "RA_NAUTO")),
        sex(field_text(ras, "RA_SEXPCN")) {}

  Occurrence occurrence() const {
    Occurrence o;
    o.uid = establishment;
    o.cmp = competence;
    o.tipo = kind;
    o.cnsmed = shipment;
    o.cnspct = patient;
    o.dtinic = start;
    return o;
  }
};

// A row's fields that make it a repeat of another row of its RAAS.
std::string repeat_key(const xbase::Table& rapa) {
  std::string key;
  for (std::string_view f : {"RAPA_PA", "RAPA_DTREA", "RAPA_EQUIP", "RAPA_CNSEX", "RAPA_INE"})
    key.append(field_value(rapa, f));
  return key;
}

// The verdicts of one row.
struct RowFlags {
  char pa = '0', cbo = '0', quantity = '0', error = '0';
  bool any() const { return pa != '0' || cbo != '0' || quantity != '0' || error != '0'; }
};

char error_flag(const xbase::Table& rapa, const Raas& r, bool repeated) {
  const auto f = [&](std::string_view name) { return field_text(rapa, name); };
  const std::string competence = f("RAPA_CMP"), procedure = f("RAPA_PA"), date = f("RAPA_DTREA");
  const std::string cpf = f("RAPA_CPFPC");
  if (competence >= "202404" && !is_blank_or_zero(cpf) && !CPF(cpf)) return 'j';
  if (month_of(date) >= "202610" && is_blank_or_zero(cpf) &&
      VRF_PROC_ATRIBUTO(competence, procedure, "058") && r.race != "05" && f("RAPA_SEMCP") != "S")
    return 'u';
  const std::string team = f("RAPA_EQUIP"), cid = f("RAPA_CID"), professional = f("RAPA_CNSEX");
  const std::string establishment = f("RAPA_UID"), cbo = f("RAPA_CBO"), place = f("RAPA_LREX");
  const std::string ine = f("RAPA_INE");
  const RaasAction action{.competence = competence,
                          .program = r.program,
                          .team = team,
                          .cid = cid,
                          .sex = r.sex,
                          .professional_cns = professional,
                          .date = date,
                          .procedure = procedure,
                          .establishment = establishment,
                          .cbo = cbo,
                          .exam_place = place,
                          .authorization = r.authorization,
                          .ine = ine,
                          .repeated = repeated};
  if (const char c = flag_of(CRIT_ACOES(action)); c != '0') return c;
  return flag_of(F_EXUID(establishment));
}

RowFlags judge_row(const xbase::Table& rapa, const xbase::Table& ras, const Raas& r,
                   bool repeated) {
  RowFlags flags;
  const RuleLine l = raas_rule_line(rapa, ras);
  flags.pa = CRIT_PA(l).code;
  flags.cbo = flag_of(
      CRIT_ATI(l.cbo, l.establishment, l.competence, l.procedure, false, l.origin, l.program));
  const long quantity = static_cast<long>(val_int(field_value(rapa, "RAPA_QT_P")));
  flags.quantity = flag_of(
      CRIT_QT(l.competence, l.procedure, quantity, l.origin, r.start, r.end, "", l.procedure));
  flags.error = error_flag(rapa, r, repeated);
  return flags;
}

Status write_row(xbase::Table& rapa, const RowFlags& f) {
  const Flag written[] = {{"RAPA_FLPA", f.pa},
                          {"RAPA_FLEMA", f.cbo},
                          {"RAPA_FLCBO", '0'},
                          {"RAPA_FLQT", f.quantity},
                          {"RAPA_FLER", f.error}};
  for (const Flag& w : written)
    KAV_RETURN_IF_ERROR(put_value(rapa, w.field, std::string_view(&w.value, 1)));
  return Status::Ok();
}

Status row_occurrences(const RaasPhase& phase, const xbase::Table& rapa, const Raas& r,
                       const RowFlags& f) {
  const std::string procedure = field_text(rapa, "RAPA_PA"), cbo = field_text(rapa, "RAPA_CBO");
  const std::string professional = field_text(rapa, "RAPA_CNSEX");
  const std::string team = field_text(rapa, "RAPA_EQUIP");
  Occurrence o = r.occurrence();
  o.procedim = procedure;
  o.cbo = cbo;
  o.cnsmed = professional;
  o.equipe = team;
  return phase.occurrences->AddFlags(o, {{"RAPA_FLPA", f.pa},
                                         {"RAPA_FLEMA", f.cbo},
                                         {"RAPA_FLQT", f.quantity},
                                         {"RAPA_FLER", f.error}});
}

// The rows of the RAAS: judged, written, reported. *found when one has a
// finding.
Status judge_rows(const RaasPhase& phase, const xbase::Table& ras, const Raas& r, bool* found) {
  const std::vector<uint32_t> rows = raas_rows(ras);
  if (rows.empty()) return Status::Ok();
  xbase::Table* rapa = open_reference("RAPA");
  if (rapa == nullptr) return Status::IoError("tabela RAPA nao abriu");
  TablePosition keep(*rapa);
  std::unordered_map<std::string, int> repeats;
  for (const uint32_t recno : rows) {
    KAV_RETURN_IF_ERROR(rapa->GoTo(recno));
    ++repeats[repeat_key(*rapa)];
  }
  for (const uint32_t recno : rows) {
    KAV_RETURN_IF_ERROR(rapa->GoTo(recno));
    const RowFlags f = judge_row(*rapa, ras, r, repeats[repeat_key(*rapa)] > 1);
    KAV_RETURN_IF_ERROR(rapa->GoTo(recno));
    KAV_RETURN_IF_ERROR(write_row(*rapa, f));
    KAV_RETURN_IF_ERROR(row_occurrences(phase, *rapa, r, f));
    *found = *found || f.any();
  }
  return keep.Restore();
}

Status judge_raas(const RaasPhase& phase, xbase::Table& ras, CardlessHomeCare& cardless) {
  const uint32_t here = ras.recno();
  for (std::string_view name : {"RA_NMPCN", "RA_MAEPCN", "RA_NOMERE"})
    KAV_RETURN_IF_ERROR(put_value(ras, name, TIRA_ACENTOS(field_value(ras, name))));
  NERRO_67 = -1;
  const Raas r(ras);
  const std::string codes = CRIT_RAS(ras, r.competence, r.program, &cardless);
  KAV_RETURN_IF_ERROR(phase.occurrences->AddCodes(r.occurrence(), codes));
  bool found = false;
  KAV_RETURN_IF_ERROR(judge_rows(phase, ras, r, &found));
  KAV_RETURN_IF_ERROR(ras.GoTo(here));
  KAV_RETURN_IF_ERROR(put_value(ras, "RA_FLER", fit(codes, 10)));
  return put_value(ras, "RA_INERPP", found ? "S" : "N");
}

}  // namespace

Status raas_phase(const RaasPhase& phase) {
  xbase::Table* ras = kByMovement.table();
  if (ras == nullptr) return Status::IoError("tabela RAS nao abriu");
  if (phase.occurrences == nullptr) return Status::Invalid("fase RAAS sem registro de ocorrencias");
  TablePosition keep(*ras);
  RuleSession session;
  CardlessHomeCare cardless;
  std::vector<std::string> prefixes;
  if (phase.establishment.empty()) {
    prefixes.push_back(fit(phase.open_competence, 6));
  } else {
    for (std::string_view program : {"AD ", "PSI"})
      prefixes.push_back(fit(phase.open_competence, 6) + std::string(program) +
                         fit(phase.establishment, 7));
  }
  const uint64_t total = ras->record_count();
  uint64_t done = 0;
  IndexScope records(kByMovement);
  for (const std::string& prefix : prefixes) {
    for (records.seek(prefix); records.at_key(prefix); records.skip()) {
      if (phase.progress) phase.progress(++done, total, field_text(*ras, "RA_UID"));
      const uint32_t here = ras->recno();
      KAV_RETURN_IF_ERROR(judge_raas(phase, *ras, cardless));
      records.go_to(here);
    }
  }
  return keep.Restore();
}

}  // namespace kav
