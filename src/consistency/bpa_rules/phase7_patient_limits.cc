// Phase 7, step 2: each patient's quantities of a procedure in a
// competence added up in ascending order; the lines of the open movement
// that pass the procedure's maximum are refused.
#include <string>

#include "base/begins_with.h"
#include "base/val.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/rule_session.h"
#include "intake/occurrences/occurrence_messages.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kRowsInOrder("CNSQTD", "CNSPCT + CMP + PROCEDIM + STRZERO(QTD,8,0)");
const ReferenceIndex kApacs("APA", "APA_NUM + APA_CMP");

constexpr std::string_view kFirstCompetence = "201110";
// From here on a line over the maximum is refused, not only listed.
constexpr std::string_view kRefusedFrom = "201201";

// The BPA-I procedures limited per patient in open competences after 202210.
constexpr std::string_view kLimitedProcedures[] = {
    "0301130035", "0303030089", "0303030097", "0301070105", "0301130043", "0301070121",
    "0301070130", "0301070210", "0301070229", "0302010017", "0302010025", "0302020012",
    "0302020020", "0302020039", "0302030018", "0302030026", "0302040013", "0302040021",
    "0302040030", "0302040048", "0302040056", "0302040064", "0302050019", "0302050027",
    "0302060014", "0302060022", "0302060030", "0302060049", "0302060057", "0302070010",
    "0302070036", "0306020203"};

bool limited(std::string_view procedure) {
  for (std::string_view p : kLimitedProcedures)
    if (begins_with(procedure, p)) return true;
  return false;
}

// The record number kept in a row's origin key ("I"/"A" + 15 digits).
uint32_t origin_record(std::string_view key) {
  return key.size() < 2 ? 0 : static_cast<uint32_t>(val_int(key.substr(1)));
}

bool same(const xbase::Table& t, std::string_view field, std::string_view value) {
  return field_text(t, field) == value;
}

// The BPA-I line of a row: the record its key names, while it still holds
// the row's establishment, competence, professional, CBO, sheet, sequence
// and 9-digit procedure.
bool find_line(const xbase::Table& row, xbase::Table& bpi) {
  const uint32_t record = origin_record(field_text(row, "X"));
  if (record == 0 || record > bpi.record_count() || !bpi.GoTo(record).ok() || bpi.deleted())
    return false;
  return same(bpi, "BPI_UID", field_text(row, "UID")) && same(bpi, "BPI_CMP", field_text(row, "CMP")) &&
         same(bpi, "BPI_CNSMED", field_text(row, "CNSMED")) && same(bpi, "BPI_CBO", field_text(row, "CBO")) &&
         same(bpi, "BPI_FLH", field_text(row, "FOLHA")) && same(bpi, "BPI_SEQ", field_text(row, "SEQ")) &&
         field_text(bpi, "BPI_PA").substr(0, 9) == field_text(row, "PROCEDIM").substr(0, 9);
}

Occurrence line_occurrence(const xbase::Table& bpi, const std::string& patient, std::string* keep) {
  // The texts live in `keep`, in the order the occurrence names them.
  keep[0] = field_text(bpi, "BPI_UID");
  keep[1] = field_text(bpi, "BPI_CMP");
  keep[2] = field_text(bpi, "BPI_FLH");
  keep[3] = field_text(bpi, "BPI_SEQ");
  keep[4] = field_text(bpi, "BPI_PA");
  keep[5] = field_text(bpi, "BPI_CBO");
  keep[6] = field_text(bpi, "BPI_CNSMED");
  keep[7] = field_text(bpi, "BPI_DTATEN");
  Occurrence o;
  o.uid = keep[0];
  o.cmp = keep[1];
  o.tipo = "I";
  o.folha = keep[2];
  o.seq = keep[3];
  o.procedim = keep[4];
  o.cbo = keep[5];
  o.cnsmed = keep[6];
  o.cnspct = patient;
  o.dtinic = keep[7];
  return o;
}

// A BPA-I row over the maximum: its line marked and listed; "X" when the
// line is not found.
Status refuse_individual(const PatientLimitsPhase& phase, xbase::Table& row, bool refused) {
  xbase::Table* bpi = open_reference("BPI");
  if (bpi == nullptr) return Status::IoError("tabela BPI nao abriu");
  TablePosition keep(*bpi);
  const bool found = find_line(row, *bpi) && (refused || same(*bpi, "BPI_FLQT", "0"));
  if (!found) return put_value(row, "ERRO", "X");
  std::string texts[8];
  const std::string patient = field_text(row, "CNSPCT");
  Occurrence o = line_occurrence(*bpi, patient, texts);
  KAV_RETURN_IF_ERROR(put_value(*bpi, "BPI_FLQT", "4"));
  if (!refused) {
    const std::string text = FMSGBPA("QTD4");
    o.cod_erro = "QTD4";
    o.descr_erro = text;
    return phase.occurrences->Add(o);
  }
  KAV_RETURN_IF_ERROR(put_value(*bpi, "BPI_FLER", "a"));
  return phase.occurrences->AddFlags(o, {{"BPI_FLER", 'a'}});
}

// The APACs of the same number in the next two competences presented in
// the open movement with a clean header get "28".
Status mark_following_apacs(const PatientLimitsPhase& phase, const std::string& number,
                            const std::string& competence, xbase::Table& apa) {
  for (const std::string& next : {SOMA1MES(competence), SOMA2MES(competence)}) {
    IndexScope apacs(kApacs);
    SearchKey key;
    key.add(number, 13).add(next, 6);
    if (!apacs.seek_exact(key.view()) || field_text(apa, "APA_MVM") != phase.open_competence ||
        !field_text(apa, "APA_FLER").empty())
      continue;
    KAV_RETURN_IF_ERROR(put_value(apa, "APA_FLER", "28"));
    Occurrence o;
    const std::string uid = field_text(apa, "APA_UID"), rms = field_text(apa, "APA_RMS");
    const std::string text = FMSGAPA("28");
    o.uid = uid;
    o.cmp = next;
    o.tipo = "A";
    o.apac = number;
    o.seq = "01";
    o.cnsmed = rms;
    o.cod_erro = "28";
    o.descr_erro = text;
    KAV_RETURN_IF_ERROR(phase.occurrences->Add(o));
  }
  return Status::Ok();
}

// An APAC row over the maximum, before 201201: its procedure row marked,
// its APAC marked as having a refused row, and listed.
Status refuse_apac_row(const PatientLimitsPhase& phase, xbase::Table& row) {
  xbase::Table* pap = open_reference("PAP");
  xbase::Table* apa = open_reference("APA");
  if (pap == nullptr || apa == nullptr) return Status::IoError("tabela APA/PAP nao abriu");
  TablePosition keep_pap(*pap), keep_apa(*apa);
  const uint32_t record = origin_record(field_text(row, "X"));
  const std::string number = field_text(row, "APAC"), competence = field_text(row, "CMP");
  const bool found = record > 0 && record <= pap->record_count() && pap->GoTo(record).ok() &&
                     !pap->deleted() && same(*pap, "PAP_NUM", number) &&
                     same(*pap, "PAP_CMP", competence) && same(*pap, "PAP_SEQ", field_text(row, "SEQ")) &&
                     same(*pap, "PAP_PA", field_text(row, "PROCEDIM")) && same(*pap, "PAP_FLQT", "0");
  if (!found) return put_value(row, "ERRO", "X");
  KAV_RETURN_IF_ERROR(put_value(*pap, "PAP_FLQT", "4"));
  {
    IndexScope apacs(kApacs);
    SearchKey key;
    key.add(number, 13).add(competence, 6);
    if (apacs.seek_exact(key.view())) KAV_RETURN_IF_ERROR(put_value(*apa, "APA_INERPP", "S"));
  }
  const std::string uid = field_text(row, "UID"), seq = field_text(row, "SEQ");
  const std::string procedure = field_text(row, "PROCEDIM"), cbo = field_text(row, "CBO");
  const std::string text = FMSGBPA("QTD4");
  Occurrence o;
  o.uid = uid;
  o.cmp = competence;
  o.tipo = "A";
  o.apac = number;
  o.seq = seq;
  o.procedim = procedure;
  o.cbo = cbo;
  o.cod_erro = "QTD4";
  o.descr_erro = text;
  KAV_RETURN_IF_ERROR(phase.occurrences->Add(o));
  if (competence < phase.open_competence)
    return mark_following_apacs(phase, number, competence, *apa);
  return Status::Ok();
}

// A row of the open movement whose running total passes the maximum.
Status over_maximum(const PatientLimitsPhase& phase, xbase::Table& row) {
  KAV_RETURN_IF_ERROR(put_value(row, "ERRO", "4"));
  const bool individual = field_text(row, "TIPO") == "I";
  if (field_text(row, "CMP") < kRefusedFrom)
    return individual ? refuse_individual(phase, row, false) : refuse_apac_row(phase, row);
  if (!individual || phase.open_competence <= "202210" || !limited(field_text(row, "PROCEDIM")))
    return Status::Ok();
  return refuse_individual(phase, row, true);
}

}  // namespace

Status patient_limits_phase(const PatientLimitsPhase& phase) {
  if (phase.open_competence < kFirstCompetence) return Status::Ok();
  xbase::Table* rows = kRowsInOrder.table();
  if (rows == nullptr) return Status::IoError("tabela CNSQTD nao abriu");
  if (rows->record_count() == 0) return Status::Ok();
  RuleSession session;
  if (phase.step) phase.step("FASE 7a/8 - VERIFICANDO QTD.MAXIMA POR USUARIO");
  KAV_RETURN_IF_ERROR(add_patient_history(phase.open_competence));
  if (phase.step) phase.step("FASE 7b/8 - VERIFICANDO QTD.MAXIMA POR USUARIO");
  TablePosition keep(*rows);
  IndexScope ordered(kRowsInOrder);
  const uint64_t total = rows->record_count();
  uint64_t done = 0;
  std::string group;
  long subtotal = 0;
  KAV_RETURN_IF_ERROR(rows->GoTop());
  for (; !rows->eof(); ordered.skip()) {
    if (phase.progress) phase.progress(++done, total);
    const std::string competence = field_text(*rows, "CMP"), procedure = field_text(*rows, "PROCEDIM");
    const std::string this_group = field_text(*rows, "CNSPCT") + "|" + competence + "|" + procedure;
    if (this_group != group) group = this_group, subtotal = 0;
    subtotal += static_cast<long>(val_int(field_text(*rows, "QTD")));
    KAV_RETURN_IF_ERROR(put_value(*rows, "SUBTOT", std::to_string(subtotal)));
    if (field_text(*rows, "MVM") != phase.open_competence) continue;
    if (CRIT_QT(competence, procedure, subtotal, field_text(*rows, "ORG"), {}, {}, {},
                field_text(*rows, "PRINCIPAL")) == "2")
      KAV_RETURN_IF_ERROR(over_maximum(phase, *rows));
  }
  return Status::Ok();
}

}  // namespace kav
