#include "intake/apac_import/apac_body_marks.h"

#include "base/trim.h"
#include "intake/apac_import/apac_record.h"

namespace kav {

namespace {

// "A" (a blank or "A" value) within the range, else "I".
void mark(char* record, Slot slot, bool in_range) {
  const std::string_view v = ApacRecord(record)[slot];
  if (!in_range) put_slot(record, slot, "I");
  else if (v == " " || v == "A") put_slot(record, slot, "A");
}

// The value as read within the range, else blank.
void keep(char* record, Slot slot, bool in_range) {
  if (!in_range) put_slot(record, slot, "");
}

}  // namespace

void correct_apac_body(char* record, std::string_view open, std::string_view unit) {
  const ApacSlots& s = ApacSlots::get();
  const ApacRecord r(record);
  if (r[s.tpapac] == "4" && is_blank(r[s.uf])) put_slot(record, s.uf, unit);
  const std::string_view start = r[s.dtinic].substr(0, 6);
  const auto from = [&](std::string_view first) { return open >= first && start >= first; };
  const auto up_to = [&](std::string_view last) { return open <= last && start <= last; };
  mark(record, s.strua, from("202412"));
  keep(record, s.fntorc, from("202510"));
  keep(record, s.emepar, from("202510") && up_to("202511"));
  mark(record, s.semcpf, from("202607"));
}

}  // namespace kav
