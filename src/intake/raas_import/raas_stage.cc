#include "intake/raas_import/raas_stage.h"

#include "base/line_reader.h"

namespace kav {

RaasStage::RaasStage(const RaasHeader& header, const std::string& scratch)
    : header_(header), variant_(raas_variant(header.competence())) {
  size_t widest = 0;
  for (size_t t = 0; t < sorters_.size(); ++t) {
    const RaasLineType type = RaasLineType(t);
    const size_t key = key_width(type), entry = key + raas_work_layout(type).width();
    widest = std::max(widest, entry);
    sorters_[t] = std::make_unique<xbase::EntrySorter>(
        entry, key, scratch + "." + std::string(raas_type_code(type)), size_t(32) << 20);
  }
  entry_.resize(widest);
}

Status RaasStage::Take(RaasLineType type, std::string_view text, uint32_t number) {
  char* key = entry_.data();
  char* work = key + key_width(type);
  read_raas_line(type, variant_, text, number, work);
  const RaasWork w(work, raas_work_layout(type));
  if (is_record(type)) {
    raas_key(record_key_parts(w), key);
  } else {
    raas_key(action_key_parts(w), key);
    const std::string_view procedure = w[RaasActionSlots::get().procedure];
    std::copy(procedure.begin(), procedure.end(), key + kRaasKeyWidth);
  }
  for (int i = 0; i < 4; ++i) key[key_width(type) - 1 - size_t(i)] = char((number >> (8 * i)) & 0xFF);
  const std::string_view unit =
      w[is_record(type) ? RaasRecordSlots::get().unit : RaasActionSlots::get().unit];
  if (foreign_unit_.empty() && unit != home_unit_) foreign_unit_ = std::string(unit);
  return sorters_[size_t(type)]->Add(entry_.data());
}

Status RaasStage::Load(const std::string& path, std::string_view home_unit,
                       const std::function<void(uint64_t bytes)>& progress) {
  home_unit_ = std::string(home_unit);
  LineReader reader;
  KAV_RETURN_IF_ERROR(reader.Open(path));
  std::string_view text;
  uint64_t bytes = 0;
  if (reader.Next(&text)) bytes += text.size() + 2;  // the header
  while (reader.Next(&text)) {
    bytes += text.size() + 2;
    if (progress && reader.line_number() % 4096 == 0) progress(bytes);
    RaasLineType type;
    if (!raas_line_type(text, &type)) continue;
    if (lines_ == kMaxLines)
      return Status::Invalid("MAIS DE " + std::to_string(kMaxLines) + " LINHAS");
    KAV_RETURN_IF_ERROR(Take(type, text, static_cast<uint32_t>(reader.line_number())));
    ++lines_;
  }
  if (progress) progress(bytes);
  return reader.status();
}

Status RaasStage::Rewind(RaasLineType type) { return sorters_[size_t(type)]->Rewind(); }

Status RaasStage::Next(RaasLineType type, RaasStaged* line, bool* more) {
  const char* entry = nullptr;
  KAV_RETURN_IF_ERROR(sorters_[size_t(type)]->Next(&entry, more));
  if (*more) *line = {std::string_view(entry, key_width(type)), entry + key_width(type)};
  return Status::Ok();
}

}  // namespace kav
