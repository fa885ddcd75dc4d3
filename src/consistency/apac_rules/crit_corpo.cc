#include "consistency/apac_rules/crit_corpo.h"

#include "consistency/apac_rules/apac_body_codes.h"
#include "consistency/apac_rules/apac_record.h"
#include "consistency/apac_rules/v_tpapac.h"
#include "consistency/apac_rules/v_vrfjatem.h"

namespace kav {

std::string CRIT_CORPO(const xbase::Table& apa, std::string_view competence) {
  std::string codes = apac_body_codes(apa, competence);
  if (codes.size() >= 10) return codes;
  const ApacRecord a = apac_record(apa);
  const std::string cid = first_row_cid(a);
  codes += V_TPAPAC(a.type, a.start, competence, a.number, a.principal, a.end, a.establishment, cid,
                    a.cns, a.sex, a.birth, a.cpf);
  if (a.type != "4" && a.start_month() > "200801")
    codes += V_VRFJATEM(a.cns, a.number, a.attendance, a.principal, a.start, a.end, a.closing,
                        competence, cid, a.cpf);
  return codes;
}

}  // namespace kav
