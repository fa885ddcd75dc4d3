// A line of a BPA file put together field by field, where the layout
// tables of the import place each field: the same tables write the files
// and read them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/bpa_layouts.h"
#include "production_catalogue.h"
#include "production_lines.h"

namespace kav::kavfix {

// The fields a line may have, each named as the layout tables name it.
enum BpaSlot {
  kSlotEstablishment,
  kSlotCompetence,
  kSlotProfessional,
  kSlotCbo,
  kSlotDate,
  kSlotSheet,
  kSlotSequence,
  kSlotProcedure,
  kSlotPatientCns,
  kSlotSex,
  kSlotMunicipality,
  kSlotCid,
  kSlotAge,
  kSlotQuantity,
  kSlotCare,
  kSlotAuthorization,
  kSlotOrigin,
  kSlotName,
  kSlotBirthDate,
  kSlotRace,
  kSlotEthnicGroup,
  kSlotNationality,
  kSlotService,
  kSlotServiceClass,
  kSlotTeam,
  kSlotSupplier,
  kSlotCep,
  kSlotStreetType,
  kSlotStreet,
  kSlotComplement,
  kSlotNumber,
  kSlotDistrict,
  kSlotDdd,
  kSlotPhone,
  kSlotEmail,
  kSlotIne,
  kSlotPatientCpf,
  kSlotHomeless,
  kSlotWithoutCpf,
  kSlotKind,
  kBpaSlots
};

class BpaLineComposer {
 public:
  // Lines of `kind` (BPA-C or BPA-I) in `layout`.
  BpaLineComposer(BpaLayout layout, LineKind kind);

  // A fresh line: blanks after the line type (or the kind letter of the
  // former layout).
  void Start();
  // Text fields go left-aligned and blank-padded; numbers right-aligned
  // with zeros. A field the layout lacks is left out; a longer value is cut.
  void Put(BpaSlot slot, std::string_view value);
  void PutNumber(BpaSlot slot, uint64_t value);
  // The field as it is in the line ("" when the layout lacks it).
  std::string_view Get(BpaSlot slot) const;
  // The field as `other` (a line of the same composer) has it.
  void CopyFrom(std::string_view other, BpaSlot slot);

  const std::string& line() const { return line_; }

 private:
  struct Place {
    size_t start = 0, width = 0;
  };
  std::array<Place, kBpaSlots> at_{};
  std::string type_;  // "02", "03" or "" (former)
  std::string kind_letter_;
  size_t width_ = 0;
  std::string line_;
};

// The line of a generated BPA-C or BPA-I line.
void compose(const BpaCLine& l, BpaLineComposer* c);
void compose(const BpaILine& l, BpaLineComposer* c);

}  // namespace kav::kavfix
