// One line of a BPA file as the import holds it from the loading to the
// writing: every field of the work table (the fields of the former layout,
// which hold both kinds of line, and CBO_ANT, the occupation before its
// translation) at its width, followed by the line's number in the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "intake/bpa_file/bpa_header.h"
#include "intake/fixed_width/fixed_width.h"

namespace kav {

// The layout of a work line: the former layout's fields and CBO_ANT.
const RecordLayout& bpa_work_layout();

// The slots the import reads, found once.
struct WorkSlots {
  Slot ups, cmp, cnsme, cbo, dtate, flh, seq, pa, cnspa, sexo, ibge, cid, idade, qt_p, caten, naut,
      org, nmpac, dtnas, tipo, raca, etnia, nacio, srv, csf, equip, cnpj, ceppcn, cdlogr, logpcn,
      cplpcn, numpcn, bairro, ddd, tel, email, ine, cpfpc, strua, semcpf, cbo_ant;
  static const WorkSlots& get();
};

// A view of a work line.
class WorkLine {
 public:
  explicit WorkLine(const char* p) : p_(p) {}
  std::string_view operator[](Slot s) const { return {p_ + s.offset, size_t(s.width)}; }
  uint32_t number() const {
    uint32_t n;
    std::memcpy(&n, p_ + bpa_work_layout().number_offset(), 4);
    return n;
  }
  char kind() const { return p_[WorkSlots::get().tipo.offset]; }  // 'C' or 'I'
  const char* data() const { return p_; }

 private:
  const char* p_;
};

// Fills a work line from one line of a file: the fields of its layout
// (a short line reads as blanks for what is missing, a long one is cut).
// `kind` is 'C' or 'I' for the current layout; the former layout's line
// says its own. Answers the kind, or 0 for a line of no kind the import
// takes (another line type, or a former line whose PRDL_TIPO is neither).
char read_work_line(BpaLayout layout, std::string_view line, uint32_t number, char* out);

}  // namespace kav
