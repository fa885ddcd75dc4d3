// The situation of a production line (BPA-C in PRD, BPA-I in BPI, APAC in
// PAP): the occurrence texts of its verdict flags, or what a line without
// any shows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/table.h"

namespace kav {

// The kinds of line whose flags differ: BPA lines (PRD, BPI) and APAC
// procedure lines (PAP).
enum class LineKind { kBpa, kApac };

// The verdict flags of one line, by family in printing order. BPA lines:
// procedure ("PAM"), occupation ("ATI"), character of care ("CAR"), age
// ("FET"), CID ("CID", BPA-I lines only), quantity and budget ("QTD"),
// record data ("ERR"). APAC lines use the first four slots: "PAM", "ATI",
// "QTD", "ERR". A blank stands for a flag not set (or a line without the
// field).
struct LineFlags {
  static constexpr size_t kFamilies = 7;
  std::array<char, kFamilies> flag;
  LineKind kind = LineKind::kBpa;
};

// The flags of the current record of `alias` ("PRD", "BPI" or "PAP").
LineFlags read_line_flags(const xbase::Table& t, std::string_view alias);

// One text per flag with an occurrence, in family order. A line without
// any shows "SEM ERROS" while the competence is open (`open`), else the
// text of its budget flag ("APROVADO TOTALMENTE", ...).
std::vector<std::string> situation_texts(const LineFlags& flags, bool open);

// Whether the only-errors listings show the line: a flag with an
// occurrence other than the budget's verdicts (approval statuses, no
// budget, no unit value).
bool listed_as_error(const LineFlags& flags);

// Whether CTR_CRD says the competence is still open (not yet valued).
bool competence_open(std::string_view ctr_crd);

}  // namespace kav
