#include "intake/bpa_import/work_line.h"

#include <algorithm>

#include "intake/bpa_file/bpa_layouts.h"

namespace kav {

namespace {

// A field of a file's layout and where it goes in the work line.
struct Move {
  size_t from;  // 0-based in the line
  Slot to;
};

std::vector<Move> moves(std::span<const LineField> fields) {
  std::vector<Move> out;
  for (const LineField& f : fields) {
    Slot s = bpa_work_layout().slot(f.name);
    s.width = std::min(s.width, f.width);
    out.push_back({size_t(f.position - 1), s});
  }
  return out;
}

void fill(const std::vector<Move>& moves, std::string_view line, char* out) {
  for (const Move& m : moves) {
    const std::string_view part = m.from < line.size() ? line.substr(m.from, m.to.width) : "";
    put_slot(out, m.to, part);
  }
}

}  // namespace

const RecordLayout& bpa_work_layout() {
  static const RecordLayout layout({former_fields()}, {{"CBO_ANT", 6}});
  return layout;
}

const WorkSlots& WorkSlots::get() {
  static const WorkSlots s = [] {
    const RecordLayout& l = bpa_work_layout();
    WorkSlots w;
    const struct {
      Slot WorkSlots::*slot;
      std::string_view name;
    } names[] = {{&WorkSlots::ups, "PRDL_UPS"},      {&WorkSlots::cmp, "PRDL_CMP"},
                 {&WorkSlots::cnsme, "PRDL_CNSME"},  {&WorkSlots::cbo, "PRDL_CBO"},
                 {&WorkSlots::dtate, "PRDL_DTATE"},  {&WorkSlots::flh, "PRDL_FLH"},
                 {&WorkSlots::seq, "PRDL_SEQ"},      {&WorkSlots::pa, "PRDL_PA"},
                 {&WorkSlots::cnspa, "PRDL_CNSPA"},  {&WorkSlots::sexo, "PRDL_SEXO"},
                 {&WorkSlots::ibge, "PRDL_IBGE"},    {&WorkSlots::cid, "PRDL_CID"},
                 {&WorkSlots::idade, "PRDL_IDADE"},  {&WorkSlots::qt_p, "PRDL_QT_P"},
                 {&WorkSlots::caten, "PRDL_CATEN"},  {&WorkSlots::naut, "PRDL_NAUT"},
                 {&WorkSlots::org, "PRDL_ORG"},      {&WorkSlots::nmpac, "PRDL_NMPAC"},
                 {&WorkSlots::dtnas, "PRDL_DTNAS"},  {&WorkSlots::tipo, "PRDL_TIPO"},
                 {&WorkSlots::raca, "PRDL_RACA"},    {&WorkSlots::etnia, "PRDL_ETNIA"},
                 {&WorkSlots::nacio, "PRDL_NACIO"},  {&WorkSlots::srv, "PRDL_SRV"},
                 {&WorkSlots::csf, "PRDL_CSF"},      {&WorkSlots::equip, "PRDL_EQUIP"},
                 {&WorkSlots::cnpj, "PRDL_CNPJ"},    {&WorkSlots::ceppcn, "BPI_CEPPCN"},
                 {&WorkSlots::cdlogr, "BPI_CDLOGR"}, {&WorkSlots::logpcn, "BPI_LOGPCN"},
                 {&WorkSlots::cplpcn, "BPI_CPLPCN"}, {&WorkSlots::numpcn, "BPI_NUMPCN"},
                 {&WorkSlots::bairro, "BPI_BAIRRO"}, {&WorkSlots::ddd, "BPI_DDD"},
                 {&WorkSlots::tel, "BPI_TEL"},       {&WorkSlots::email, "BPI_EMAIL"},
                 {&WorkSlots::ine, "BPI_INE"},       {&WorkSlots::cpfpc, "PRDL_CPFPC"},
                 {&WorkSlots::strua, "BPI_STRUA"},   {&WorkSlots::semcpf, "BPI_SEMCPF"},
                 {&WorkSlots::cbo_ant, "CBO_ANT"}};
    for (const auto& n : names) w.*n.slot = l.slot(n.name);
    return w;
  }();
  return s;
}

char read_work_line(BpaLayout layout, std::string_view line, uint32_t number, char* out) {
  static const std::vector<Move> c = moves(bpa_c_fields()), i = moves(bpa_i_fields()),
                                 former = moves(former_fields());
  const RecordLayout& l = bpa_work_layout();
  std::memset(out, ' ', l.number_offset());
  std::memcpy(out + l.number_offset(), &number, 4);
  const Slot tipo = WorkSlots::get().tipo;
  if (layout == BpaLayout::kFormer) {
    fill(former, line, out);
    const char kind = out[tipo.offset];
    return kind == 'C' || kind == 'I' ? kind : 0;
  }
  const std::string_view type = line.substr(0, 2);
  const char kind = type == "02" ? 'C' : type == "03" ? 'I' : 0;
  if (kind == 0) return 0;
  fill(kind == 'C' ? c : i, line, out);
  out[tipo.offset] = kind;
  return kind;
}

}  // namespace kav
