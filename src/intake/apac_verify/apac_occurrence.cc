#include "intake/apac_verify/apac_occurrence.h"

#include "base/latin1.h"
#include "base/trim.h"

namespace kav {

namespace {

// The report columns (0-based) of the line's parts and their widths; the
// line itself starts at column 1.
constexpr int kFirstColumn = 1;
struct Column {
  int at;
  size_t width;
};
constexpr Column kCnes{3, 7}, kCompetence{12, 7}, kNumber{21, 13}, kPatient{36, 30}, kText{67, 0};

void place(std::string* line, Column c, std::string_view value) {
  line->resize(size_t(c.at - kFirstColumn), ' ');
  *line += c.width == 0 ? std::string(value) : fit(value, c.width);
}

}  // namespace

std::string apac_occurrence_line(const ApacOccurrence& o, std::string_view competence) {
  const std::string month = competence.size() >= 6 ? std::string(competence.substr(4, 2)) + "/" +
                                                         std::string(competence.substr(0, 4))
                                                   : std::string(competence);
  std::string line;
  place(&line, kCnes, o.cnes);
  place(&line, kCompetence, month);
  place(&line, kNumber, o.number);
  place(&line, kPatient, o.patient);
  place(&line, kText, o.text);
  return printable(line);
}

}  // namespace kav
