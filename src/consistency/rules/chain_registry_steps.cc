// The chain's steps against the establishment registry: the services and
// classes, the conditioned rule 0001 and the habilitations.
#include <algorithm>
#include <string>

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/rules/chain_steps.h"

namespace kav {

namespace {

constexpr std::string_view kPsychiatricProcedure = "030103004";

bool is_raas(std::string_view program) { return program == "AD" || program == "PSI"; }

// 201305 and 201306 accepted services 107 and 123 whatever the registry said.
bool transition_service(std::string_view competence, std::string_view service) {
  return (competence == "201305" || competence == "201306") &&
         (service == "107" || service == "123");
}

// The class the registry keeps for a listed class of the psychiatric
// procedure ("12" there is "012").
std::string registry_class(std::string_view procedure, std::string_view service_class) {
  if (begins_with(procedure, kPsychiatricProcedure) && trim(service_class) == "12") return "012";
  return std::string(service_class);
}

// The service test of a RAAS row and, from 201208, of a BPA-I or APAC line
// that gives a service.
char service_and_class(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (transition_service(l.competence, l.service)) return '0';
  if (l.service.empty() || l.service_class.empty()) return 'b';
  std::string service_class = l.service_class;
  if (begins_with(l.procedure, kPsychiatricProcedure) && service_class == "012" &&
      l.competence >= "201312" && l.competence <= "201407")
    service_class = "12";
  const auto& listed = c.procedure.services;
  if (!listed.empty() &&
      std::find(listed.begin(), listed.end(),
                pad_right(l.service, 3) + pad_right(service_class, 3)) == listed.end())
    return '8';
  return c.establishment.has_service(l.service, registry_class(l.procedure, service_class))
             ? '0'
             : 'b';
}

bool holds_any(const ChainLine& c, std::initializer_list<std::string_view> habilitations) {
  for (std::string_view h : habilitations)
    if (c.establishment.holds(h, c.line.competence)) return true;
  return false;
}

// The mark of one required habilitation: 'O' held once in the competence,
// 'X' not held or held more than once, ' ' held only outside it.
char habilitation_mark(const ChainLine& c, std::string_view habilitation) {
  const std::string_view a = c.line.authorization;
  const bool programme_apac = !is_blank_or_zero(a) && fifth_digit(a) == "9" && !begins_with(a, "99");
  if (habilitation >= "3802" && habilitation <= "3806" && !programme_apac) return 'O';
  if (c.establishment.rows_of(habilitation) == 0) return 'X';
  const int valid = c.establishment.valid_rows_of(habilitation, c.line.competence);
  if (valid == 1) return 'O';
  return valid > 1 ? 'X' : ' ';
}

}  // namespace

char VRF_REG_CONDICIONADAS(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (!begins_with(l.origin, "BPI") || !c.procedure.has_rule("0001")) return '0';
  const bool counselling_service = l.service == "114" && l.service_class == "007";
  const bool habilitated = holds_any(c, {"0403", "0404", "0405"});
  if (l.competence >= "202207") return habilitated && !counselling_service ? 'a' : '0';
  if (l.competence >= "201306" && !counselling_service) return 'a';
  return habilitated ? '0' : 'a';
}

char VRF_SRV_PA(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (is_raas(l.program) || l.competence < "200809" || c.procedure.services.empty()) return '0';
  for (const std::string& listed : c.procedure.services) {
    const std::string_view service = std::string_view(listed).substr(0, 3);
    if (c.establishment.has_service(service,
                                    registry_class(l.procedure, std::string_view(listed).substr(3))))
      return '0';
  }
  return '3';
}

char VRF_SRV_RAS(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (!is_raas(l.program)) return '0';
  if (l.program == "AD" && l.competence == "201204") return '0';
  return service_and_class(c);
}

char CRIT_SRV_CSF(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (!begins_with(l.origin, "BPI") && !begins_with(l.origin, "APA")) return '0';
  if (l.service.empty() && l.service_class.empty()) return '0';
  if (transition_service(l.competence, l.service)) return '0';
  if (l.competence < "201208") return 'b';
  return service_and_class(c);
}

char VRF_REDFILAS(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (l.competence < "202309" || is_blank_or_zero(l.authorization)) return '0';
  int counted = 0;
  bool only_queue_programme = true;
  for (const RequiredHabilitation& h : c.procedure.habilitations) {
    if (c.establishment.rows_of(h.habilitation) == 0) continue;
    ++counted;
    if (h.habilitation != "2902") only_queue_programme = false;
  }
  if (!c.establishment.holds("2902", l.competence) || counted != 1 || !only_queue_programme)
    return '0';
  const std::string_view attribute = l.competence <= "202402" ? "051" : "052";
  if (!c.procedure.has_attribute(attribute)) return '0';
  return fifth_digit(l.authorization) == "6" ? '0' : 'h';
}

char VRF_PAHA(const ChainLine& c) {
  const auto& rows = c.procedure.habilitations;
  if (rows.empty()) return '0';
  for (size_t i = 0; i < rows.size();) {
    // A group: the rows of one non-blank group, or one row without group.
    size_t end = i + 1;
    if (!rows[i].group.empty())
      while (end < rows.size() && rows[end].group == rows[i].group) ++end;
    std::string marks;
    for (size_t k = i; k < end; ++k) {
      const char mark = habilitation_mark(c, rows[k].habilitation);
      if (mark != ' ') marks += mark;
    }
    if (!marks.empty() && marks.find('X') == std::string::npos) return '0';
    i = end;
  }
  return 'Y';
}

}  // namespace kav
