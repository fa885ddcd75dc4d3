#include "intake/apac_import/apac_record.h"


namespace kav {

const RecordLayout& apac_record_layout() {
  static const RecordLayout layout({apac_former_fields()}, {{"APA_CMP", 6}});
  return layout;
}

const ApacSlots& ApacSlots::get() {
  static const ApacSlots s = [] {
    const RecordLayout& l = apac_record_layout();
    ApacSlots w;
    const struct {
      Slot ApacSlots::*slot;
      std::string_view name;
    } body[] = {{&ApacSlots::uf, "APA_UF"},         {&ApacSlots::uid, "APA_UID"},
                {&ApacSlots::num, "APA_NUM"},       {&ApacSlots::cmp, "APA_CMP"},
                {&ApacSlots::dtinic, "APA_DTINIC"}, {&ApacSlots::tpapac, "APA_TPAPAC"},
                {&ApacSlots::nmpcn, "APA_NMPCN"},   {&ApacSlots::varia, "APA_VARIA"},
                {&ApacSlots::cont, "APA_CONT"},     {&ApacSlots::srv, "AP_SRV"},
                {&ApacSlots::csf, "AP_CSF"},        {&ApacSlots::strua, "APA_STRUA"},
                {&ApacSlots::fntorc, "APA_FNTORC"}, {&ApacSlots::emepar, "APA_EMEPAR"},
                {&ApacSlots::semcpf, "APA_SEMCPF"}};
    for (const auto& b : body) w.*b.slot = l.slot(b.name);
    for (int n = 1; n <= kApacSlots; ++n) {
      Procedure& p = w.procedure[size_t(n - 1)];
      Slot* family[] = {&p.pa,    &p.cbo,   &p.qt,     &p.cnpj,  &p.nf,
                        &p.cidpr, &p.cidse, &p.equipe, &p.unterc};
      for (size_t i = 0; i < std::size(kSlotFamilies); ++i)
        *family[i] = l.slot(slot_field(kSlotFamilies[i], n));
    }
    return w;
  }();
  return s;
}

void clear_record(char* record, uint32_t line) {
  const RecordLayout& l = apac_record_layout();
  std::memset(record, ' ', l.number_offset());
  std::memcpy(record + l.number_offset(), &line, 4);
}

}  // namespace kav
