// What the kinds of tampering look up in an installation before they choose
// and change rows: the open competence, the registry's establishments and
// maintainers, the procedures of the kit, what the open competence's budget
// holds, and codes that none of those tables knows.
#pragma once

#include <map>
#include <set>
#include <string>

#include "base/status.h"

namespace kav::kavfix {

struct TamperFacts {
  std::string open;                      // CTR_MVM
  std::string manager;                   // SS_GESTAO
  std::set<std::string> establishments;  // UPS_ID
  std::string first_establishment;       // of S_UPS in record order
  std::set<std::string> named;           // UPS_MNT, the maintainers establishments name
  std::set<std::string> maintainers;     // MNT_ID + MNT_CGCFI + MNT_CGCDV
  std::set<std::string> procedures;      // PA_ID
  // Of the open competence's budget (read only when asked): the procedure
  // of its first row, and the establishment and financing type of every
  // row of a consultation.
  std::string budgeted;
  std::set<std::string> consulted;
  // Establishment and financing type pairs already taken by a change.
  std::set<std::string> taken;

  // Reads them from the installation `dir`; the budget's too when `budget`.
  Status Read(const std::string& dir, bool budget);

  // The consultation procedure of the open competence (the one the budget
  // check takes for a consultation).
  std::string consultation() const;

  // A code `prefix` + digits, `width` characters in all, in none of `known`
  // and never given before: the same calls give the same codes.
  std::string Fresh(const std::string& prefix, size_t width, const std::set<std::string>& known);

 private:
  std::map<std::string, uint64_t> serials_;
};

}  // namespace kav::kavfix
