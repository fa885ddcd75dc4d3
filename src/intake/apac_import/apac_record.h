// One work record of an APAC import (S_APAL): every field of the former
// layout at its width (the body, the continuation digit APA_CONT and ten
// procedure slots), then APA_CMP (the body line's competence; blank in the
// former layout) and the record's line number in the file. An APAC spans
// one or more records with continuation digits "1", "2", ..., each with a
// copy of the body.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "intake/apac_file/apac_layouts.h"
#include "intake/fixed_width/fixed_width.h"

namespace kav {

// The layout of a work record: the former layout's fields and APA_CMP.
const RecordLayout& apac_record_layout();

// The slots the import reads, found once.
struct ApacSlots {
  struct Procedure {
    Slot pa, cbo, qt, cnpj, nf, cidpr, cidse, equipe, unterc;
  };
  Slot uf, uid, num, cmp, dtinic, tpapac, nmpcn, varia, cont, srv, csf, strua, fntorc, emepar,
      semcpf;
  std::array<Procedure, kApacSlots> procedure;  // slot n at n - 1
  static const ApacSlots& get();
};

// A view of a work record.
class ApacRecord {
 public:
  explicit ApacRecord(const char* p = nullptr) : p_(p) {}
  std::string_view operator[](Slot s) const { return {p_ + s.offset, size_t(s.width)}; }
  std::string_view field(std::string_view name) const {
    return (*this)[apac_record_layout().slot(name)];
  }
  char continuation() const { return p_[ApacSlots::get().cont.offset]; }
  uint32_t line() const {
    uint32_t n;
    std::memcpy(&n, p_ + apac_record_layout().number_offset(), 4);
    return n;
  }
  const char* data() const { return p_; }

 private:
  const char* p_;
};

// A blank record of line `line`.
void clear_record(char* record, uint32_t line);

}  // namespace kav
