// The chain's steps for a procedure row of an APAC: procedures that exclude
// each other in one APAC, compatibility with the APAC's main procedure and
// the patient's age at the start of the care.
#include <optional>

#include "base/begins_with.h"
#include "base/date.h"
#include "base/trim.h"
#include "consistency/rules/chain_steps.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kApacs("APA", "APA_NUM + APA_CMP");
const ReferenceIndex kApacRows("PAP", "PAP_NUM + PAP_CMP + PAP_SEQ");
const ReferenceIndex kPairs("PAPA", "PAPA_CMP + PAPA_TRAT + PAPA_PRINC + PAPA_SECUN");

// The APAC's header: the caller's, else the APA record, read without
// moving the caller's position in APA.
std::optional<ApacHeader> header_of(const RuleLine& l) {
  if (l.apac != nullptr) return *l.apac;
  xbase::Table* apa = open_reference("APA");
  if (apa == nullptr) return std::nullopt;
  TablePosition keep(*apa);
  IndexScope scope(kApacs);
  SearchKey key;
  key.add(l.authorization, 13).add(l.competence, 6);
  if (!scope.seek_exact(key.view())) return std::nullopt;
  return ApacHeader{rtrim(scope.field("APA_TPATEN")), rtrim(scope.field("APA_DTINIC")),
                    rtrim(scope.field("APA_DTNASC"))};
}

// Another row of the same APAC whose procedure the line's excludes ("98").
char exclusion_98(const ChainLine& c) {
  const auto& excluded = c.procedure.excludes_98;
  if (excluded.empty()) return '0';
  xbase::Table* pap = open_reference("PAP");
  if (pap == nullptr) return '0';
  TablePosition keep(*pap);
  IndexScope rows(kApacRows);
  SearchKey key;
  key.add(c.line.authorization, 13).add(c.line.competence, 6);
  const std::string_view own = std::string_view(c.line.procedure).substr(0, 9);
  for (rows.seek(key.view()); rows.at_key(key.view()); rows.skip()) {
    const std::string_view other = text_part(rows.field("PAP_PA"), 1, 9);
    if (other == own) continue;
    for (const std::string& e : excluded)
      if (other == e) return 'L';
  }
  return '0';
}

bool paired(std::string_view competence, std::string_view treatment, std::string_view principal,
            std::string_view secondary) {
  SearchKey key;
  key.add(competence, 6).add(treatment, 2).add(principal, 9).add(secondary, 9);
  return reference_has(kPairs, key.view());
}

// Groups of procedures (first four digits) that one APAC may not combine:
// a main procedure of `principal` with a row of `secondary`.
struct Incompatible {
  std::string_view principal, secondary;
};
const Incompatible kIncompatible[] = {
    {"0601", "0604"}, {"0604", "0601"}, {"0602", "0601"}, {"0602", "0604"}};

char compatibility(const ChainLine& c, const ApacHeader& header) {
  const RuleLine& l = c.line;
  const std::string_view own = std::string_view(l.procedure).substr(0, 9);
  const std::string_view principal = std::string_view(l.principal).substr(0, 9);
  if (principal.empty() || own == principal) return '0';
  for (const Incompatible& g : kIncompatible)
    if (begins_with(principal, g.principal) && begins_with(own, g.secondary)) return 'B';
  const bool plain_care = header.attendance_type != "01" && header.attendance_type != "06";
  if (!plain_care && !begins_with(principal, "09")) return '0';
  if (paired(l.competence, "01", principal, own) || paired(l.competence, "95", principal, own))
    return '0';
  return 'B';
}

// The patient's age in whole years at the start of the care: days / 365,
// truncated; none when either date is blank or not a date.
std::optional<int> age_at_start(const ApacHeader& header) {
  const std::optional<Date> birth = Date::parse(header.birth_date);
  const std::optional<Date> start = Date::parse(header.start_date);
  if (!birth || !start) return std::nullopt;
  return static_cast<int>(days_between(*birth, *start) / 365);
}

char age(const ChainLine& c, const ApacHeader& header) {
  const std::optional<int> years = age_at_start(header);
  if (!years) return '0';
  const ProcedureFacts& p = c.procedure;
  if (p.min_age != 999 && *years < p.min_age) return '6';
  if (p.max_age != 999 && *years > p.max_age) return '6';
  return '0';
}

}  // namespace

char apac_row_steps(const ChainLine& c) {
  if (const char found = exclusion_98(c); found != '0') return found;
  const std::optional<ApacHeader> header = header_of(c.line);
  if (!header) return '0';
  if (const char found = compatibility(c, *header); found != '0') return found;
  return age(c, *header);
}

}  // namespace kav
