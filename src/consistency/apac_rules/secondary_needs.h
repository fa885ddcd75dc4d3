// What an APAC's principal procedure asks of its secondary rows (rule
// "0011", the "95" pairs, attributes "056", "057", "061", "062" and "067"
// to "070") and of its patient (attribute "058", the CPF), and which of
// those needs the rows left unmet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "consistency/apac_rules/apac_record.h"

namespace kav {

// A need left unmet: the flag it puts on the principal row, in its
// procedure field ('P', PAP_FLPA) or error field ('E', PAP_FLER), and the
// occurrence: its code and, when the code table has none, its message.
struct UnmetNeed {
  char field;
  char flag;
  std::string code;
  std::string message;  // empty: the code table's text
};

class SecondaryNeeds {
 public:
  // The needs of the APAC's principal; `first_origin` is the origin of its
  // first procedure row.
  SecondaryNeeds(const ApacRecord& a, std::string_view first_origin);

  // A secondary row (a procedure, 10 characters, other than the principal).
  void Count(std::string_view procedure);

  // The patient's CPF is required and missing.
  bool cpf_missing() const { return cpf_required_ && !cpf_given_; }
  // The needs left unmet after the rows, in the order they are marked.
  std::vector<UnmetNeed> Unmet() const;

 private:
  const ApacRecord& a_;
  bool rule_0011_ = false, has_061_ = false, has_062_ = false, has_056_ = false, has_057_ = false;
  bool has_067_ = false, has_068_ = false, has_069_ = false, has_070_ = false;
  bool cpf_required_ = false, cpf_given_ = false;
  bool counts_95_ = false;
  std::vector<std::string> pairs_95_;
  int secondaries_ = 0, found_95_ = 0;
  bool mandatory_ = false, second_ = false;
  bool met_056_ = false, met_057_ = false, met_061_ = false, met_062_ = false;
  bool waiting_0203020081_ = false;
  bool met_067_ = false, met_068_ = false, met_069_ = false, met_070_ = false;
};

}  // namespace kav
