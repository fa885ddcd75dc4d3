#include "consistency/apac_rules/crit_corpo.h"

#include "base/trim.h"
#include "consistency/apac_rules/apac_body_codes.h"
#include "consistency/apac_rules/v_tpapac.h"
#include "consistency/apac_rules/v_vrfjatem.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kRowsOfApac("PAP", "PAP_UID + PAP_CMP + PAP_NUM + PAP_SEQ");

// The principal CID of the APAC's first procedure row.
std::string first_row_cid(const xbase::Table& apa) {
  SearchKey key;
  key.add(field_text(apa, "APA_UID"), 7)
      .add(field_text(apa, "APA_CMP"), 6)
      .add(field_text(apa, "APA_NUM"), 13);
  IndexScope rows(kRowsOfApac);
  return rows.seek(key.view()) ? rtrim(rows.field("PAP_CIDPRI")) : std::string();
}

}  // namespace

std::string CRIT_CORPO(const xbase::Table& apa, std::string_view competence) {
  std::string codes = apac_body_codes(apa, competence);
  if (codes.size() >= 10) return codes;
  const std::string cid = first_row_cid(apa);
  const std::string type = field_text(apa, "APA_TPAPAC");
  const std::string start = field_text(apa, "APA_DTINIC");
  codes +=
      V_TPAPAC(type, start, competence, field_text(apa, "APA_NUM"), field_text(apa, "APA_PRIPAL"),
               field_text(apa, "APA_DTFIM"), field_text(apa, "APA_UID"), cid,
               field_text(apa, "APA_CNSPCT"), field_text(apa, "APA_SEXPCN"),
               field_text(apa, "APA_DTNASC"), field_text(apa, "APA_CPFPCT"));
  if (type != "4" && start.substr(0, 6) > "200801")
    codes += V_VRFJATEM(field_text(apa, "APA_CNSPCT"), field_text(apa, "APA_NUM"),
                        field_text(apa, "APA_TPATEN"), field_text(apa, "APA_PRIPAL"), start,
                        field_text(apa, "APA_DTFIM"), field_text(apa, "APA_DTOBAL"), competence,
                        cid, field_text(apa, "APA_CPFPCT"));
  return codes;
}

}  // namespace kav
