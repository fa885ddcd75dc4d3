// The control sums of a BPA file: the general sum that the header's control
// field holds, and the origin sums that the screening systems' files carry
// in their marker's three digits. Sums are reduced as they go, so a file of
// any size is summed exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "intake/bpa_file/bpa_header.h"

namespace kav {

class BpaControlSums {
 public:
  // `header` gives the origin label, the marker and the header competence.
  explicit BpaControlSums(const BpaHeader& header);

  // One line (never the header): its quantity and its 10-character
  // procedure code, read as whole numbers the way VAL does.
  void Add(std::string_view quantity, std::string_view procedure);

  // The term one line adds to the origin sum of a KETHRA or LORIAN file,
  // before any reduction: quantity + procedure + 7 (even quantity) or 2.
  static int64_t addition_term(std::string_view quantity, std::string_view procedure);

  // (S mod 1111) + 1111: the value the control field must hold.
  int general() const;
  // The origin sums after their reduction (C after its final adjustment).
  int a() const;
  int b() const;
  int c() const;

  // "" when the origin sums agree with the marker's number (always for
  // "BPA"), else the message naming the origin, e.g. "VALOR DO CAMPO
  // TULVENA DIFERE DO CALCULADO.".
  std::string origin_refusal() const;
  // The marker's number that makes the origin sums agree (0 for "BPA"):
  // what a writer of a file of this origin puts after the system letter.
  int matching_origin_number() const;

 private:
  BpaHeader header_;
  int64_t s_ = 0, a_ = 0, b_ = 0, c_ = 0;  // kept reduced
};

}  // namespace kav
