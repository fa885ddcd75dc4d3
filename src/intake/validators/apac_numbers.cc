#include "intake/validators/apac_numbers.h"

#include "base/begins_with.h"
#include "base/val.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "shell/toolkit/message.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kCfa("CFA", "CFAINICIAL + CFAAMINI");
const ReferenceIndex kFxapac("FXAPAC", "FX_INI+FX_FIM");
const ReferenceIndex kFxraas("FXRAAS", "FX_INI+FX_FIM");
const ReferenceIndex kCdn("CDN", "CDN_TB + CDN_IT");

char kind_digit(std::string_view number) { return number.size() > 4 ? number[4] : ' '; }

// The tests that refuse a number whatever its check digit ("50").
bool allowed_number(std::string_view number, std::string_view competence) {
  const std::string_view unit = text_part(number, 1, 2);
  const std::string_view year = text_part(number, 3, 2);
  const bool unit99 = unit == "99";
  switch (kind_digit(number)) {
    case '2':
      if (unit99) return false;
      break;
    case '4':
      if (!unit99) return false;
      break;
    case '6':
      if (unit99 || competence < "200809") return false;
      break;
    case '0':
      if (unit99 || competence < "202507" || competence > "202512") return false;
      break;
    case '7':
      break;
    case '8':
      if (unit != "35") return false;
      break;
    case '9':
      if (competence < "202510") return false;
      break;
    default:
      return false;
  }
  if (year > text_part(competence, 3, 2)) return false;
  if (unit99 && year >= "09" && !FAIXA_ELETIVA(number, competence)) return false;
  return true;
}

bool in_window(const IndexScope& cfa, std::string_view competence) {
  return competence >= cfa.field("CFAAMINI") && competence <= cfa.field("CFAAMFIN");
}

}  // namespace

std::string_view V_NUMAPAC(std::string_view number, std::string_view competence,
                           std::string_view apac_type) {
  const int64_t value = val_int(number);
  if (value <= 0) return "14";
  if (!allowed_number(number, competence)) return "50";
  if (number.size() < 13 || CALCDIG(static_cast<uint64_t>(value)) != number[12]) return "14";
  if (kind_digit(number) == '6' && !FAIXA_ELETIVA(number, competence)) return "50";
  if (competence >= "200809" && !begins_with(apac_type, "2") && !begins_with(apac_type, "4")) {
    const std::string_view number12 = number.substr(0, 12);
    if (in_processed_range(ProcessedRanges::kApac, number12)) return "NR";
    if (competence >= "201603" && in_processed_range(ProcessedRanges::kRaas, number12)) return "NR";
  }
  return "";
}

std::string_view NUMAPOK(std::string_view number12, std::string_view start_competence) {
  number12 = number12.substr(0, 12);
  const std::string_view competence = month_of(start_competence);
  IndexScope cfa(kCfa);
  if (cfa.seek(number12, true)) return in_window(cfa, competence) ? "" : "83";
  cfa.skip(-1);
  // An empty table, or a number below the first range: no range holds it.
  if (cfa.table() == nullptr || cfa.table()->eof() || cfa.table()->bof()) return "17";
  if (number12 < cfa.field("CFAINICIAL") || number12 > cfa.field("CFAFINAL")) return "17";
  return in_window(cfa, competence) ? "" : "83";
}

bool CRIT_NAPAC_SEM_DIGITO(std::string_view number) {
  if (val_int(number) <= 0) return false;
  if (begins_with(number, "00")) return true;
  const std::string_view competence = current_competence();
  if (!allowed_number(number, competence)) return false;
  if (kind_digit(number) == '6' && !FAIXA_ELETIVA(number, competence)) {
    MENSAGEM(ESPERE, "NUM.NAO PERM.NA FAIXA ELETIVA DO ESTADO, CONSULTE TAB.NACIONAIS");
    return false;
  }
  return true;
}

bool FAIXA_ELETIVA(std::string_view number, std::string_view competence) {
  const bool national = begins_with(number, "99");
  if (!national && competence >= "201201")
    return text_part(number, 1, 2) == current_field("SS", "SS_UFIBGE");
  const std::string_view owner = national ? std::string_view("99") : current_field("SS", "SS_UFSIGL");
  SearchKey group;
  group.add("56").add(owner, 2);
  const std::string_view number12 = number.substr(0, 12);
  IndexScope cdn(kCdn);
  for (cdn.seek(group.view()); cdn.at_key(group.view()); cdn.skip()) {
    const std::string_view range = cdn.field("CDN_DSCR");
    if (number12 >= text_part(range, 1, 12) && number12 <= text_part(range, 14, 12)) return true;
  }
  return false;
}

bool in_processed_range(ProcessedRanges table, std::string_view number12) {
  number12 = number12.substr(0, 12);
  IndexScope ranges(table == ProcessedRanges::kApac ? kFxapac : kFxraas);
  if (ranges.seek(number12, true)) return true;
  ranges.skip(-1);
  if (ranges.table() == nullptr || ranges.table()->eof() || ranges.table()->bof()) return false;
  return number12 >= ranges.field("FX_INI") && number12 <= ranges.field("FX_FIM");
}

}  // namespace kav
