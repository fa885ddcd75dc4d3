// Simultaneous home-care episodes of one patient: a RAAS "AD" whose period
// overlaps another home-care episode of the same patient.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xbase/table.h"

namespace kav {

// The home-care records (RAS, program "AD") of patients without a card, by
// CPF: read once for a walk over many records, which must not add or
// remove RAS records meanwhile.
class CardlessHomeCare {
 public:
  // The record numbers of the home-care records of the CPF.
  const std::vector<uint32_t>& of(std::string_view cpf);

 private:
  void Read();

  bool read_ = false;
  std::unordered_map<std::string, std::vector<uint32_t>> by_cpf_;
};

// "67" when the current RAS record, of program "AD", overlaps
// (DTSIMULTANEAS) another home-care record of its patient (the card, or
// without a card the CPF; a patient with neither is not tested). The
// record itself and the records of its episode (same establishment and
// start date) of other competences are left out. A blank end of the
// record in hand stands for "99999999"; another record with a blank end
// and another start date ends where the next record of its episode with
// an end says, or at "99999999". RAS keeps its order and record.
// `cardless` (made for the call when null) finds patients without a card.
std::string_view V_JATEMAD(const xbase::Table& ras, CardlessHomeCare* cardless = nullptr);

}  // namespace kav
