#include "intake/bpa_import/bpa_stage.h"

#include <string_view>
#include <vector>

#include "base/line_reader.h"
#include "intake/bpa_file/tr_cod_cbo.h"

namespace kav {

namespace {

constexpr size_t kSheetKey = 1 + 7 + 6 + 3 + 2;
constexpr size_t kProfessionalKey = 1 + 7 + 6 + 15 + 6 + 3 + 2;

// The key of an order, built from the line's slots.
void key_of(StageOrder order, const char* line, char* key) {
  const WorkSlots& s = WorkSlots::get();
  static const std::vector<Slot> by_sheet = {s.tipo, s.ups, s.cmp, s.flh, s.seq};
  static const std::vector<Slot> by_professional = {s.tipo, s.ups, s.cmp, s.cnsme,
                                                    s.cbo,  s.flh, s.seq};
  const WorkLine l(line);
  for (const Slot p : order == StageOrder::kBySheet ? by_sheet : by_professional) {
    const std::string_view v = l[p];
    key = std::copy(v.begin(), v.end(), key);
  }
}

// The screening systems whose former files still carry former occupation
// codes in the two months after the change.
bool translates_occupations(const BpaHeader& h, std::string_view competence) {
  const bool system = h.label == "PRENATAL" || h.label == "TULVENA" || h.label == "BROSSEL";
  return h.layout == BpaLayout::kFormer && system &&
         (competence == "201108" || competence == "201109");
}

// The homeless and no-CPF marks: "A" (blank or "A") from their first
// competence on, for the open competence and the line's, else "I".
void mark_from(char* line, Slot slot, std::string_view first, std::string_view open,
               std::string_view competence) {
  const std::string_view v = WorkLine(line)[slot];
  if (open >= first && competence >= first) {
    if (v == " " || v == "A") put_slot(line, slot, "A");
  } else {
    put_slot(line, slot, "I");
  }
}

}  // namespace

BpaStage::BpaStage(const BpaHeader& header, std::string open_competence, const std::string& scratch)
    : header_(header),
      open_(std::move(open_competence)),
      entry_(kProfessionalKey + bpa_work_layout().width()),
      sums_(header),
      by_sheet_(kSheetKey + bpa_work_layout().width(), kSheetKey, scratch + ".C"),
      by_professional_(kProfessionalKey + bpa_work_layout().width(), kProfessionalKey,
                       scratch + ".I") {}

void BpaStage::Correct(char* line) const {
  const WorkSlots& s = WorkSlots::get();
  const WorkLine l(line);
  const std::string competence(l[s.cmp]);
  if (translates_occupations(header_, competence)) {
    const std::string former(l[s.cbo]);
    put_slot(line, s.cbo_ant, former);
    put_slot(line, s.cbo, TR_COD_CBO(former));
  }
  if (l.kind() != 'I') return;
  mark_from(line, s.strua, "202412", open_, competence);
  mark_from(line, s.semcpf, "202607", open_, competence);
  if (header_.layout == BpaLayout::kCurrent && l[s.org] == "QVT" && competence >= "201307" &&
      l[s.cbo] == "223410")
    put_slot(line, s.cbo, "223415");
}

Status BpaStage::Take(const char* line, const EachLine& each) {
  const WorkSlots& s = WorkSlots::get();
  const WorkLine l(line);
  sums_.Add(l[s.qt_p], l[s.pa]);
  if (each) KAV_RETURN_IF_ERROR(each(l, sums_));
  const size_t width = bpa_work_layout().width();
  std::vector<char>& entry = entry_;
  key_of(StageOrder::kBySheet, line, entry.data());
  std::copy(line, line + width, entry.data() + kSheetKey);
  KAV_RETURN_IF_ERROR(by_sheet_.Add(entry.data()));
  if (l.kind() == 'I') {
    key_of(StageOrder::kByProfessional, line, entry.data());
    std::copy(line, line + width, entry.data() + kProfessionalKey);
    KAV_RETURN_IF_ERROR(by_professional_.Add(entry.data()));
    ++individual_;
  }
  ++lines_;
  return Status::Ok();
}

Status BpaStage::Load(const std::string& path, const std::function<void(uint64_t bytes)>& progress,
                      const EachLine& each) {
  LineReader reader;
  KAV_RETURN_IF_ERROR(reader.Open(path));
  std::vector<char> line(bpa_work_layout().width());
  std::string_view text;
  uint64_t bytes = 0;
  if (header_.layout == BpaLayout::kFormer && reader.Next(&text)) bytes += text.size() + 2;
  while (reader.Next(&text)) {
    bytes += text.size() + 2;
    if (progress && reader.line_number() % 4096 == 0) progress(bytes);
    const uint32_t number = static_cast<uint32_t>(reader.line_number());
    if (read_work_line(header_.layout, text, number, line.data()) == 0) continue;
    if (lines_ == kMaxLines)
      return Status::Invalid("MAIS DE " + std::to_string(kMaxLines) + " LINHAS");
    Correct(line.data());
    KAV_RETURN_IF_ERROR(Take(line.data(), each));
  }
  if (progress) progress(bytes);
  return reader.status();
}

Status BpaStage::Rewind(StageOrder order) {
  return (order == StageOrder::kBySheet ? by_sheet_ : by_professional_).Rewind();
}

Status BpaStage::Next(StageOrder order, WorkLine* line, bool* more) {
  const bool sheet = order == StageOrder::kBySheet;
  const char* entry = nullptr;
  KAV_RETURN_IF_ERROR((sheet ? by_sheet_ : by_professional_).Next(&entry, more));
  if (*more) *line = WorkLine(entry + (sheet ? kSheetKey : kProfessionalKey));
  return Status::Ok();
}

}  // namespace kav
