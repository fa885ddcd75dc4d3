// The control sums of an APAC file, which the header's control field holds.
// APA: every APAC body adds its number mod 1111, every filled procedure
// slot its procedure code mod 1111 and its quantity mod 1111; the result is
// (total mod 1111) + 1111. QJR: (bodies + filled slots + 1111) mod 10000.
// Both are kept reduced as they go, so a file of any size sums exactly.
#pragma once

#include <cstdint>
#include <string_view>

#include "intake/apac_file/apac_header.h"

namespace kav {

class ApacControlSums {
 public:
  // A work record of continuation "1": its APAC number, read as VAL does.
  void AddBody(std::string_view number);
  // One procedure slot: its 10-character code and 7-character quantity. A
  // slot whose code is blank adds its quantity to the APA sum but is not
  // counted as filled.
  void AddSlot(std::string_view procedure, std::string_view quantity);

  // Adds what another sum took (the slots of one APAC, once per body).
  void Add(const ApacControlSums& other);

  int apa() const;
  int qjr() const;
  // The value the control field must hold for a file of this origin.
  int expected(ApacOrigin origin) const { return origin == ApacOrigin::kQjr ? qjr() : apa(); }

 private:
  int64_t apa_ = 0, count_ = 0;  // kept reduced
};

}  // namespace kav
