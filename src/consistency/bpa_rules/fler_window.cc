// The competence window of a BPA line: the open competence and the three
// before it, with two older allowances.
#include <algorithm>
#include <optional>

#include "base/begins_with.h"
#include "base/competence.h"
#include "consistency/bpa_rules/fler_checks.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"

namespace kav {

namespace {

constexpr int kMonthsBack = 3;
constexpr int kSixMonthsBack = 5;  // for procedures with PA_6MESES "S"

// Cytology and mammography of 01/2015, presented in 05/2015.
constexpr std::string_view kScreening[] = {"020301001", "020302008", "020301007", "020301008",
                                           "020302002", "020403003", "020301004", "020302006",
                                           "020302007", "020403018"};

}  // namespace

bool late_screening(std::string_view competence, std::string_view procedure,
                    std::string_view open) {
  return competence == "201501" && open == "201505" &&
         std::any_of(std::begin(kScreening), std::end(kScreening),
                     [&](std::string_view p) { return begins_with(procedure, p); });
}

bool six_months_allowed(std::string_view procedure, std::string_view open) {
  return open >= "201107" &&
         begins_with(RuleSession::current().procedure(open, procedure).six_months, "S");
}

std::string_view competence_window(const FlerLine& l) {
  const std::string_view open_text = current_competence();
  const std::optional<Competence> line = Competence::parse(l.competence);
  const std::optional<Competence> open = Competence::parse(open_text);
  if (!line || !open) return "1";
  const int back = months_between(*line, *open);
  if (back < 0) return "2";
  if (back <= kMonthsBack || late_screening(l.competence, l.procedure, open_text)) return "0";
  return back <= kSixMonthsBack && six_months_allowed(l.procedure, open_text) ? "0" : "1";
}

}  // namespace kav
