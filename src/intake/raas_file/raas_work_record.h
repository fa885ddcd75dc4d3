// A line of a RAAS file as the import holds it from the loading to the
// writing: every field of its work table at its width (the records of both
// instruments share one layout, the fields of the newest variants; so do the
// procedure lines), the instrument ("AD " or "PSI") in RA_INSRG or
// RAPA_INSRG, then the line's number in the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "intake/fixed_width/fixed_width.h"
#include "intake/raas_file/raas_layouts.h"

namespace kav {

// The layout of the records ("04", "15") or of the procedure lines ("05",
// "16"), by the type of a line: the fields of the newest variant of both
// instruments, then the instrument (RA_INSRG or RAPA_INSRG).
const RecordLayout& raas_work_layout(RaasLineType type);

// The slots the import reads, found once.
struct RaasRecordSlots {
  Slot type, unit, competence, cnes, cns, start, name, cpf, actions, check, instrument;
  static const RaasRecordSlots& get();
};
struct RaasActionSlots {
  Slot type, unit, competence, cnes, cns, start, procedure, cpf, quantity, check, instrument;
  static const RaasActionSlots& get();
};

// A view of a work record.
class RaasWork {
 public:
  RaasWork(const char* p, const RecordLayout& layout) : p_(p), layout_(&layout) {}
  std::string_view operator[](Slot s) const { return {p_ + s.offset, size_t(s.width)}; }
  std::string_view operator[](std::string_view name) const { return (*this)[layout_->slot(name)]; }
  uint32_t number() const {
    uint32_t n;
    std::memcpy(&n, p_ + layout_->number_offset(), 4);
    return n;
  }
  const char* data() const { return p_; }

 private:
  const char* p_;
  const RecordLayout* layout_;
};

// Fills a work record (raas_work_layout(type).width() bytes) from a line
// of `type` in its variant: a short line reads as blanks for what is
// missing, a long one is cut.
void read_raas_line(RaasLineType type, RaasVariant variant, std::string_view line, uint32_t number,
                    char* out);

}  // namespace kav
