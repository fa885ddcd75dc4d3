#include "intake/validators/care_checks.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/begins_with.h"
#include "base/trim.h"
#include "base/val.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/field_checks.h"
#include "intake/validators/table_predicates.h"
#include "intake/validators/text_checks.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kCid("CID", "CD_COD");
const ReferenceIndex kRas("RAS", "RA_INSRG+RA_CMP+RA_UID+RA_CNSPCT+RA_DTINIC");

char kind_digit(std::string_view number) { return number.size() > 4 ? number[4] : ' '; }

bool one_of(std::string_view value, std::initializer_list<std::string_view> options) {
  return std::find(options.begin(), options.end(), value) != options.end();
}

std::string_view without_blanks_around(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Puts the CID table on the record of `cid` valid in `competence`
// (CMP_INI..CMP_FIM); false when there is none.
bool valid_cid_record(IndexScope& cids, std::string_view cid, std::string_view competence) {
  SearchKey key;
  key.add(cid, 4);
  for (cids.seek(key.view()); cids.at_key(key.view()); cids.skip()) {
    if (competence >= cids.field("CMP_INI") && competence <= cids.field("CMP_FIM")) return true;
  }
  return false;
}

// Attribute 054 procedures have a fixed validity of two competences.
std::string_view fixed_validity(std::string_view start_month, std::string_view end_month, int gap,
                                std::string_view result) {
  if (end_month != start_month && gap > 1) result = "Y3";
  const std::string_view current = current_competence();
  if (current > end_month && current > SOMA1MES(start_month)) result = "Y8";
  return result;
}

std::string_view apac_validity(std::string_view start_month, std::string_view end_month,
                               std::string_view competence, std::string_view procedure) {
  const int gap = DIFCMP(start_month, end_month);
  std::string_view result;
  if (end_month < competence) result = "19";
  if (start_month < "201607") {
    if (gap > 2) result = "24";
  } else if (VRF_PROC_ATRIBUTO(competence, procedure, "041")) {
    if (gap != 11) result = "AY";
  } else if (gap > 2) {
    result = "24";
  }
  if (start_month >= "202407" && (begins_with(procedure, "0901") || start_month < "202604") &&
      VRF_PROC_ATRIBUTO(competence, procedure, "054"))
    result = fixed_validity(start_month, end_month, gap, result);
  return result;
}

std::string_view raas_validity(std::string_view start_month, std::string_view end_month,
                               std::string_view competence, std::string_view apac_type) {
  if (DIFCMP(start_month, end_month) > 2) return "24";
  if (end_month < competence) return "19";
  if (!is_blank(apac_type) && end_month != competence) return "19";
  return "";
}

}  // namespace

std::string_view CRIT_CA(std::string_view character, std::string_view competence,
                         std::string_view instrument, std::string_view start_date,
                         std::string_view apac_number) {
  const bool apac = begins_with(instrument, "APA");
  const std::string_view start_month = month_of(start_date);
  if (is_blank(character) && (competence <= "201203" || (apac && start_month <= "201203")))
    return apac ? "" : "0";
  if (!CDN_has("53", character)) return apac ? "8A" : "2";
  if (!apac) return "0";
  const bool elective_exempt = start_month >= "202205" && start_month < "202303";
  if (start_month >= "201508" && kind_digit(apac_number) == '6' &&
      !begins_with(character, "01") && !elective_exempt)
    return "AZ";
  return "";
}

std::string_view V_MOTCOB(std::string_view reason, std::string_view occurrence_date,
                          std::string_view competence, std::string_view start_date,
                          std::string_view apac_type, std::string_view main_procedure) {
  if (!CDN_has("30", reason)) return "62";
  if (begins_with(apac_type, "X")) return "";
  const bool discharge = begins_with(reason, "2");
  const bool transfer = begins_with(reason, "26");
  if (competence >= "200908" && begins_with(apac_type, "3") && discharge && !transfer) return "NT";
  const std::string_view group = main_procedure.substr(0, 6);
  if (competence >= "202202" && month_of(start_date) <= "202202" && group >= "030402" &&
      group <= "030408" && discharge)
    return "Z7";
  if (!discharge || transfer || begins_with(apac_type, "4")) {
    if (is_blank(occurrence_date)) return "85";
    if (!FDATAOK(occurrence_date)) return "63";
    if (month_of(occurrence_date) != competence.substr(0, 6)) return "52";
    if (occurrence_date < start_date) return "87";
    return "";
  }
  return is_blank(occurrence_date) ? "" : "86";
}

std::string_view V_FONT_ORC(std::string_view source, std::string_view start_competence,
                            std::string_view apac_number) {
  const std::string_view start = month_of(start_competence);
  if (start > "202511" && !V_OPCOES(source, {"01", "02", "03", "04"}, "R8").empty()) return "R8";
  if (start > "202607" && begins_with(apac_number, "99") && kind_digit(apac_number) == '9' &&
      !V_OPCOES(source, {"03", "04"}, "N1").empty())
    return "N1";
  return "";
}

std::string_view V_ORI_DEST(std::string_view instrument, std::string_view competence,
                            std::string_view origin, std::string_view destination) {
  std::string_view origins, destinations;
  if (begins_with(instrument, "AD")) {
    origins = "28", destinations = "29";
  } else if (begins_with(instrument, "PSI") && competence >= "201304") {
    origins = "62", destinations = "63";
  } else {
    return "";
  }
  if (!CDN_has(origins, origin)) return "AE";
  if (!CDN_has(destinations, destination)) return "AG";
  return "";
}

std::string_view V_COESF(std::string_view instrument, std::string_view /*competence*/,
                         std::string_view flag, std::string_view cnes) {
  if (!begins_with(instrument, "AD")) return "";
  if (begins_with(flag, "S"))
    return EH_NUMERICO(cnes) && val_int(cnes) > 0 && FDVUPS(cnes) ? "" : "AF";
  if (begins_with(flag, "N")) return is_blank(cnes) ? "" : "AF";
  return "AD";
}

std::string_view V_MED_ANT(const std::array<std::string_view, 10>& drugs) {
  static constexpr std::array<std::string_view, 9> kUnknown = {"ZB", "ZD", "ZF", "ZH", "ZJ",
                                                               "ZM", "ZO", "ZQ", "ZS"};
  static constexpr std::array<std::string_view, 9> kRepeated = {"ZA", "ZC", "ZE", "ZG", "ZI",
                                                                "ZL", "ZN", "ZP", "ZR"};
  if (is_blank(drugs[0])) return "Z8";
  if (!CDN_has("65", drugs[0])) return "Z9";
  for (size_t i = 1; i < drugs.size(); ++i) {
    if (is_blank(drugs[i])) continue;
    if (!CDN_has("65", drugs[i])) return kUnknown[i - 1];
    if (std::find(drugs.begin(), drugs.begin() + static_cast<std::ptrdiff_t>(i), drugs[i]) !=
        drugs.begin() + static_cast<std::ptrdiff_t>(i))
      return kRepeated[i - 1];
  }
  return "";
}

std::string_view V_ESTADIO(std::string_view stage, std::string_view topography_cid,
                           std::string_view start_date, std::string_view care_kind,
                           std::string_view morphology_cid, std::string_view competence) {
  const std::string_view start = month_of(start_date);
  if (start >= "200807" && start < "201008" && !begins_with(topography_cid, "C") &&
      !begins_with(topography_cid, "D") &&
      !one_of(topography_cid.substr(0, 4), {"Q281", "Q282", "L910", "H110"}))
    return "89";
  const std::string_view cid = start >= "201008" ? morphology_cid : topography_cid;
  IndexScope cids(kCid);
  SearchKey key;
  key.add(cid, 4);
  if (!cids.seek(key.view())) return "";
  if (!valid_cid_record(cids, cid, competence)) return "9Q";
  if (start >= "200807" && start <= "201012" && begins_with(care_kind, "04") &&
      val_int(cids.field("CAMPOS_RAD")) == 0)
    return "92";
  if (cids.field("ESTADIO") == "S") return V_OPCOES(stage, "01234", "99");
  return is_blank(stage) ? "" : "9H";
}

std::string_view V_CAMPOS(std::string_view fields, std::string_view cid,
                          std::string_view start_date) {
  const std::string_view start = month_of(start_date);
  const bool blank = is_blank(fields);
  if (blank && start < "200807") return "9R";
  if (!blank && !EH_NUMERICO(without_blanks_around(fields))) return "9R";
  IndexScope cids(kCid);
  int64_t radiotherapy_fields = 0;
  const std::string_view current = current_competence();
  if (current >= "201607") {
    if (!valid_cid_record(cids, cid, current)) return "9R";
    radiotherapy_fields = val_int(cids.field("CAMPOS_RAD"));
  } else {
    SearchKey key;
    key.add(cid, 4);
    if (cids.seek(key.view())) radiotherapy_fields = val_int(cids.field("CAMPOS_RAD"));
  }
  const int64_t planned = val_int(fields);
  if (planned > 0 && start >= "200807" && planned > radiotherapy_fields) return "9O";
  if (planned == 0 && ((start >= "200807" && start <= "201104") || radiotherapy_fields > 0))
    return "9R";
  return "";
}

bool same_raas_patient(std::string_view cns_a, std::string_view cpf_a, std::string_view cns_b,
                       std::string_view cpf_b) {
  const bool card_a = !is_blank_or_zero(cns_a), card_b = !is_blank_or_zero(cns_b);
  if (card_a || card_b) return card_a && card_b && cns_a == cns_b;
  return !is_blank_or_zero(cpf_a) && cpf_a == cpf_b;
}

std::string_view V_RAS_DUPL() {
  xbase::Table* ras = kRas.table();
  if (ras == nullptr || ras->eof()) return "";
  const uint32_t here = ras->recno();
  const std::string cns = field_value(*ras, "RA_CNSPCT"), cpf = field_value(*ras, "RA_CPFPCT");
  const std::string before = field_value(*ras, "RA_INSRG") + field_value(*ras, "RA_CMP") +
                             field_value(*ras, "RA_UID");
  const std::string start = field_value(*ras, "RA_DTINIC");
  // A patient without a card may be stored with a blank or a zero one.
  std::vector<std::string> cards = {cns};
  if (is_blank_or_zero(cns))
    for (std::string other : {std::string(cns.size(), ' '), std::string(cns.size(), '0')})
      if (other != cns) cards.push_back(std::move(other));
  int same = 0;
  {
    IndexScope records(kRas);
    for (const std::string& card : cards) {
      SearchKey key;
      key.add(before).add(card).add(start);
      for (records.seek(key.view()); same < 2 && records.at_key(key.view()); records.skip())
        if (same_raas_patient(cns, cpf, records.field("RA_CNSPCT"), records.field("RA_CPFPCT")))
          ++same;
    }
    records.go_to(here);
  }
  return same > 1 ? "AS" : "";
}

std::string_view V_DTFIVAL(std::string_view start_date, std::string_view end_date,
                           std::string_view competence, std::string_view care_kind,
                           std::string_view apac_type, std::string_view main_procedure) {
  const bool apac = !is_blank(care_kind);
  if (!apac && is_blank(end_date)) return "";
  if (!FDATAOK(end_date)) return "22";
  if (end_date < start_date) return "20";
  const std::string_view start_month = month_of(start_date);
  const std::string_view end_month = month_of(end_date);
  competence = competence.substr(0, 6);
  const std::string_view result =
      apac ? apac_validity(start_month, end_month, competence, main_procedure)
           : raas_validity(start_month, end_month, competence, apac_type);
  if (result.empty() && begins_with(care_kind, "07") && DIFCMP(start_month, end_month) != 2)
    return "22";
  return result;
}

}  // namespace kav
