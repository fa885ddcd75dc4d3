#include "intake/apac_screen/raas_occurrence.h"

#include "base/latin1.h"
#include "base/trim.h"

namespace kav {

std::string raas_occurrence_line(const RaasFinding& f, std::string_view competence) {
  const std::string c = fit(competence, 6), d = fit(f.start, 8);
  const std::string date = d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4);
  return printable(fit(f.cnes, 7) + " " + c.substr(4, 2) + "/" + c.substr(0, 4) + " " + date + " " +
                   fit(f.cns, 15) + " " + fit(f.name, 30) + " " + fit(f.cpf, 11) + " " + f.text);
}

}  // namespace kav
