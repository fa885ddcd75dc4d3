#include "consistency/apac_rules/secondary_needs.h"

#include <algorithm>
#include <initializer_list>

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/rules/rule_session.h"

namespace kav {

namespace {

bool one_of(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Attribute 058 (the patient's CPF) is asked of APACs keyed by the
// establishment (origin "APA") of these number kinds and start months.
bool cpf_asked(const ApacRecord& a) {
  const std::string_view m = a.start_month();
  const char k = a.number_kind();
  return (m >= "202504" && (k == '7' || k == '9')) ||
         (m >= "202504" && m <= "202511" && k == '0') || m >= "202607";
}

}  // namespace

SecondaryNeeds::SecondaryNeeds(const ApacRecord& a, std::string_view first_origin) : a_(a) {
  const ProcedureFacts& p = RuleSession::current().procedure(a.competence, a.principal);
  const std::string_view c = a.competence;
  rule_0011_ = c >= "202407" && p.has_rule("0011");
  has_061_ = c >= "202604" && p.has_attribute("061");
  has_062_ = c >= "202604" && p.has_attribute("062");
  if (c >= "202607") {
    has_067_ = p.has_attribute("067");
    has_068_ = p.has_attribute("068");
    has_069_ = p.has_attribute("069");
    has_070_ = p.has_attribute("070");
  }
  if (c >= "202501" && begins_with(p.requires_secondaries, "S")) {
    counts_95_ = true;
    pairs_95_ = p.required_95;
  }
  if (a.start_month() >= "202504") {
    has_056_ = p.has_attribute("056");
    has_057_ = p.has_attribute("057");
  }
  cpf_required_ = p.has_attribute("058") && first_origin == "APA" && cpf_asked(a);
  cpf_given_ = !is_blank_or_zero(a.cpf) || a.race == "05" ||
               (a.start_month() >= "202607" && a.without_cpf == "S");
}

void SecondaryNeeds::Count(std::string_view procedure) {
  ++secondaries_;
  if (one_of(procedure, {"0301010072", "0301010307"})) mandatory_ = true;
  else second_ = true;
  const std::string_view code9 = procedure.substr(0, std::min<size_t>(9, procedure.size()));
  if (counts_95_ && std::find(pairs_95_.begin(), pairs_95_.end(), code9) != pairs_95_.end())
    ++found_95_;
  met_061_ = met_061_ || one_of(procedure, {"0204030030", "0205020097"});
  met_062_ = met_062_ || one_of(procedure, {"0211040029", "0201010666"});
  if (procedure == "0201010666") waiting_0203020081_ = true;
  if (procedure == "0203020081") waiting_0203020081_ = false;
  met_067_ = met_067_ || one_of(procedure, {"0201010631", "0206010079"});
  met_068_ = met_068_ || one_of(procedure, {"0202080250", "0202080137", "0203020030"});
  met_069_ = met_069_ || begins_with(procedure, "0206") || begins_with(procedure, "0209");
  met_070_ = met_070_ || one_of(procedure, {"0206030037", "0201010224"});
  met_056_ = met_056_ || begins_with(procedure, "0206");
  met_057_ = met_057_ || begins_with(procedure, "0207");
}

std::vector<UnmetNeed> SecondaryNeeds::Unmet() const {
  std::vector<UnmetNeed> out;
  if (has_056_ && !met_056_) out.push_back({'P', 's', "ERRs", ""});
  if (has_057_ && !met_057_) out.push_back({'P', 't', "ERRt", ""});
  if (counts_95_ && found_95_ != static_cast<int>(pairs_95_.size()))
    out.push_back({'E', 'o', "ERRo", ""});
  if (rule_0011_ && (!mandatory_ || secondaries_ < 2 || !second_))
    out.push_back({'E', 'y', "ERRy", ""});
  const std::string principal = a_.principal;
  // Attributes 061 and 062: one occurrence, the last letter's.
  std::vector<UnmetNeed> pairs;
  if (has_061_ && !met_061_)
    pairs.push_back(
        {'E', 'c', "ERRc",
         "PROC.PRINC.(" + principal + ") EXIGE AO MENOS 1 PROC.SEC. (0204030030 OU 0205020097)."});
  if (has_062_ && !met_062_)
    pairs.push_back(
        {'E', 'd', "ERRd",
         "PROC.PRINC.(" + principal + ") EXIGE AO MENOS 1 PROC.SEC. (0211040029 OU 0201010666)."});
  else if (has_062_ && waiting_0203020081_)
    pairs.push_back(
        {'E', 'e', "ERRe",
         "PROC.PRINC. (" + principal + ") COM PROC.SEC.(0201010666) EXIGE O 0203020081)."});
  // Attributes 067 to 070: one occurrence "ERRM", the last one's message.
  std::vector<UnmetNeed> mandatory;
  if (has_067_ && !met_067_)
    mandatory.push_back(
        {'E', 'b', "ERRM", "PROC.PRINC.EXIGE 2 PROC.SEC. UM OBRIG. 0201010631 OU 0206010079"});
  if (has_068_ && !met_068_)
    mandatory.push_back(
        {'E', 'c', "ERRM",
         "PROC.PRINC.EXIGE 2 PROC.SEC. UM OBRIG. 0202080250, 0202080137 ou 0203020030"});
  if (has_069_ && !met_069_)
    mandatory.push_back(
        {'E', 'd', "ERRM", "PROC.PRINC.EXIGE 2 PROC.SEC. UM OBRIG. 0206 E/OU 0209"});
  if (has_070_ && !met_070_)
    mandatory.push_back(
        {'E', 'e', "ERRM", "PROC.PRINC.EXIGE 2 PROC.SEC. UM OBRIG. 0206030037 OU 0201010224"});
  for (std::vector<UnmetNeed>* group : {&pairs, &mandatory})
    if (!group->empty()) out.push_back(group->back());
  return out;
}

}  // namespace kav
