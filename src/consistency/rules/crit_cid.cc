#include "consistency/rules/crit_cid.h"

#include <string>

#include "base/begins_with.h"
#include "base/trim.h"
#include "base/val.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kCidsOfProcedure("PACID", "PACID_CMP + PACID_PA + PACID_CID");

// What was found about the code; each has its verdict per context.
enum Situation {
  kPrincipalEmpty,
  kPrincipalEmptyOptional,  // a procedure that lists no CIDs, on a BPA-I line
  kAssociatedEmpty,
  kOtherEmpty,
  kUnknown,
  kFemaleOnly,
  kMaleOnly,
  kNotListed,
  kAccepted,
  kSituations
};

enum Context { kBody, kMedication, kHomeCare, kIndividual, kOther, kContexts };

constexpr std::string_view kVerdicts[kSituations][kContexts] = {
    // CORPO, MEDIC, AD, BPI, any other context
    {"43", "M", "1", "1", "1"},  // kPrincipalEmpty
    {"43", "M", "1", "0", "1"},  // kPrincipalEmptyOptional
    {"AV", "M", "1", "1", "1"},  // kAssociatedEmpty
    {"", "0", "0", "0", "0"},    // kOtherEmpty
    {"9Q", "M", "M", "3", "3"},  // kUnknown
    {"4C", "O", "O", "4", "4"},  // kFemaleOnly
    {"4B", "O", "O", "4", "4"},  // kMaleOnly
    {"9Q", "N", "N", "2", "2"},  // kNotListed
    {"", "0", "0", "0", "0"},    // kAccepted
};

Context context_of(std::string_view context) {
  if (begins_with(context, "CORPO")) return kBody;
  if (begins_with(context, "MEDIC")) return kMedication;
  if (begins_with(context, "AD")) return kHomeCare;
  if (begins_with(context, "BPI")) return kIndividual;
  return kOther;
}

// "0000" and "1111" stand for a CID not given.
bool empty_code(std::string_view code) { return code.empty() || code == "0000" || code == "1111"; }

Situation empty_situation(const ProcedureFacts& pa, std::string_view procedure,
                          std::string_view role) {
  if (begins_with(role, "PRINC"))
    return pa.has_cids || begins_with(procedure, "020302003") ? kPrincipalEmpty
                                                              : kPrincipalEmptyOptional;
  if (begins_with(role, "ASSOC") && begins_with(pa.requires_associated_cid, "S"))
    return kAssociatedEmpty;
  return kOtherEmpty;
}

// The row of the code that holds for the competence: from open competence
// 201607 the one whose validity contains it, before then the first.
const CidRow* cid_row(std::string_view code, std::string_view competence) {
  const std::vector<CidRow>& rows = RuleSession::current().cid(code);
  if (current_competence() < "201607") return rows.empty() ? nullptr : &rows.front();
  for (const CidRow& r : rows)
    if (competence >= r.first && competence <= r.last) return &r;
  return nullptr;
}

bool procedure_lists(std::string_view competence, std::string_view procedure,
                     std::string_view code) {
  SearchKey key;
  key.add(competence, 6).add(procedure, 9).add(code, 4);
  return reference_has(kCidsOfProcedure, key.view());
}

Situation situation_of(std::string_view code, std::string_view competence,
                       std::string_view procedure, std::string_view sex, std::string_view role,
                       bool force) {
  const ProcedureFacts& pa = RuleSession::current().procedure(competence, procedure);
  if (empty_code(code)) return empty_situation(pa, procedure, role);
  const CidRow* row = cid_row(code, competence);
  if (row == nullptr) return kUnknown;
  if (competence < "201805") {
    if (begins_with(row->sex_restriction, "3") && begins_with(sex, "M")) return kFemaleOnly;
    if (begins_with(row->sex_restriction, "1") && begins_with(sex, "F")) return kMaleOnly;
  }
  const bool tested = begins_with(pa.report_type, "01") || force || competence >= "200810";
  if (begins_with(role, "PRINC") && pa.has_cids && tested &&
      !procedure_lists(competence, procedure, code))
    return kNotListed;
  return kAccepted;
}

// Topographies accepted outside the neoplasm chapters.
constexpr std::string_view kTopographies[] = {"Q281", "Q282", "L910", "H110"};

bool neoplasm_topography(std::string_view code) {
  if (begins_with(code, "C") || begins_with(code, "D")) return true;
  for (std::string_view t : kTopographies)
    if (begins_with(code, t)) return true;
  return false;
}

}  // namespace

std::string_view CRIT_CID(std::string_view cid, std::string_view competence,
                          std::string_view procedure, std::string_view sex, std::string_view role,
                          std::string_view context, bool force) {
  RuleCall call;
  const std::string code = rtrim(cid);
  return kVerdicts[situation_of(code, competence, procedure, sex, role, force)]
                  [context_of(context)];
}

std::string_view VRF_CIDTOP(std::string_view cid, std::string_view competence,
                            std::string_view procedure, std::string_view sex,
                            std::string_view start_date, std::string_view attendance_type) {
  RuleCall call;
  const std::string_view verdict = CRIT_CID(cid, competence, procedure, sex, "SECUN", "CORPO");
  if (!verdict.empty()) return verdict;
  const std::string code = rtrim(cid);
  const std::string_view start = month_of(start_date);
  if (start >= "200807" && start < "201008" && !neoplasm_topography(code)) return "89";
  if (start >= "200807" && start <= "201104" && begins_with(attendance_type, "04")) {
    const CidRow* row = cid_row(code, competence);
    if (val_int(row ? row->radiation_fields : "") == 0) return "92";
  }
  return "";
}

}  // namespace kav
