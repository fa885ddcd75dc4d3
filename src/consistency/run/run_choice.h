// What a consistency run checks: the establishments and instruments the
// operator chose on its parameter screen (the closing run checks all).
#pragma once

#include <string>

namespace kav {

struct RunChoice {
  std::string establishment;  // CNES in 7 digits; blank: every establishment
  // 'T' every instrument, or one alone: 'A' APAC, 'C' BPA-C, 'I' BPA-I,
  // 'R' RAAS.
  char instruments = 'T';
  std::string shipment;         // APAC: the one shipment (APA_RMS); blank: all
  bool only_unchecked = false;  // APAC: only those no run has checked yet

  bool checks(char instrument) const { return instruments == 'T' || instruments == instrument; }
};

}  // namespace kav
