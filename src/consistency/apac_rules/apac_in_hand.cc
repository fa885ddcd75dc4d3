#include "consistency/apac_rules/apac_in_hand.h"

#include "consistency/bpa_rules/bpa_phase_walk.h"

namespace kav {

ApacInHand::ApacInHand(const xbase::Table& apa)
    : uid(field_text(apa, "APA_UID")),
      number(field_text(apa, "APA_NUM")),
      competence(field_text(apa, "APA_CMP")),
      movement(field_text(apa, "APA_MVM")),
      shipment(field_text(apa, "APA_RMS")),
      apac_type(field_text(apa, "APA_TPAPAC")),
      attendance_type(field_text(apa, "APA_TPATEN")),
      principal(field_text(apa, "APA_PRIPAL")),
      start_date(field_text(apa, "APA_DTINIC")),
      end_date(field_text(apa, "APA_DTFIM")),
      closing_date(field_text(apa, "APA_DTOBAL")),
      exit_reason(field_text(apa, "APA_MOTCOB")),
      cns(field_text(apa, "APA_CNSPCT")),
      cpf(field_text(apa, "APA_CPFPCT")),
      sex(field_text(apa, "APA_SEXPCN")),
      race(field_text(apa, "APA_RACA")),
      without_cpf(field_text(apa, "APA_SEMCPF")),
      budget_source(field_text(apa, "APA_FNTORC")),
      amendment(field_text(apa, "APA_EMEPAR")),
      ine(field_text(apa, "APA_INE")),
      birth_date(field_text(apa, "APA_DTNASC")),
      start_month(start_date.substr(0, 6)),
      number_kind(number.size() >= 5 ? number[4] : ' ') {}

Occurrence ApacInHand::occurrence() const {
  Occurrence o;
  o.uid = uid;
  o.cmp = competence;
  o.tipo = "A";
  o.apac = number;
  o.seq = "01";
  o.procedim = principal;
  o.cnsmed = shipment;
  return o;
}

}  // namespace kav
