#include "intake/raas_file/raas_work_record.h"

#include <algorithm>
#include <array>

namespace kav {

namespace {

constexpr size_t kTypes = 4, kVariants = 4;

// A field of a line and where it goes in the work record.
struct Move {
  size_t from;  // 0-based in the line
  Slot to;
};

std::vector<Move> moves_of(RaasLineType type, RaasVariant variant) {
  const RecordLayout& layout = raas_work_layout(type);
  std::vector<Move> out;
  for (const LineField& f : raas_fields(type, variant))
    out.push_back({size_t(f.position - 1), layout.slot(f.name)});
  return out;
}

}  // namespace

const RecordLayout& raas_work_layout(RaasLineType type) {
  static const RecordLayout records({raas_fields(RaasLineType::kHomeRecord, RaasVariant::k202610),
                                     raas_fields(RaasLineType::kPsiRecord, RaasVariant::k202610)},
                                    {{"RA_INSRG", 3}});
  static const RecordLayout actions({raas_fields(RaasLineType::kHomeAction, RaasVariant::k202610),
                                     raas_fields(RaasLineType::kPsiAction, RaasVariant::k202610)},
                                    {{"RAPA_INSRG", 3}});
  return is_record(type) ? records : actions;
}

const RaasRecordSlots& RaasRecordSlots::get() {
  static const RaasRecordSlots s = [] {
    const RecordLayout& l = raas_work_layout(RaasLineType::kHomeRecord);
    return RaasRecordSlots{l.slot("RA_TIPO"),  l.slot("RA_UF"),     l.slot("RA_CMP"),
                           l.slot("RA_UID"),   l.slot("RA_CNSPCT"), l.slot("RA_DTINIC"),
                           l.slot("RA_NMPCN"), l.slot("RA_CPFPCT"), l.slot("RA_QTACAO"),
                           l.slot("RA_CHKSU"), l.slot("RA_INSRG")};
  }();
  return s;
}

const RaasActionSlots& RaasActionSlots::get() {
  static const RaasActionSlots s = [] {
    const RecordLayout& l = raas_work_layout(RaasLineType::kHomeAction);
    return RaasActionSlots{l.slot("RAPA_TIPO"),  l.slot("RAPA_UF"),    l.slot("RAPA_CMP"),
                           l.slot("RAPA_UID"),   l.slot("RAPA_CNSPC"), l.slot("RAPA_DTINI"),
                           l.slot("RAPA_PA"),    l.slot("RAPA_CPFPC"), l.slot("RAPA_QT_P"),
                           l.slot("RAPA_CHKSU"), l.slot("RAPA_INSRG")};
  }();
  return s;
}

void read_raas_line(RaasLineType type, RaasVariant variant, std::string_view line, uint32_t number,
                    char* out) {
  static const auto moves = [] {
    std::array<std::array<std::vector<Move>, kVariants>, kTypes> m;
    for (size_t t = 0; t < kTypes; ++t)
      for (size_t v = 0; v < kVariants; ++v) m[t][v] = moves_of(RaasLineType(t), RaasVariant(v));
    return m;
  }();
  const RecordLayout& layout = raas_work_layout(type);
  std::memset(out, ' ', layout.number_offset());
  std::memcpy(out + layout.number_offset(), &number, 4);
  for (const Move& m : moves[size_t(type)][size_t(variant)]) {
    const std::string_view part = m.from < line.size() ? line.substr(m.from, m.to.width) : "";
    put_slot(out, m.to, part);
  }
  put_slot(out,
           is_record(type) ? RaasRecordSlots::get().instrument : RaasActionSlots::get().instrument,
           raas_instrument(type));
}

}  // namespace kav
