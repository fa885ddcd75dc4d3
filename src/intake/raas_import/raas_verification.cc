#include "intake/raas_import/raas_verification.h"

#include <vector>

#include "base/trim.h"
#include "base/val.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kStored("RAS", "RA_INSRG+RA_CMP+RA_UID+RA_CNSPCT+RA_DTINIC");

constexpr std::string_view kRepeated = "DOCUMENTO REPETIDO NA REMESSA-TODAS SERAO ELIMINADAS";
constexpr std::string_view kProcessed = "DOCUMENTO JA PROCESSADO";
constexpr std::string_view kStructure = "ERRO DE ESTRUTURA INTERNA DO ARQUIVO! GERE NOVAMENTE.";
constexpr std::string_view kCount = "ACOES NAO ENCONTRADAS OU EM DUPLICIDADE!";
constexpr std::string_view kWithoutRecord = "ACAO SEM REGISTRO NA REMESSA-SERA ELIMINADA";

constexpr uint64_t kProgressEvery = 1024;

RaasLineType actions_of(RaasLineType record) {
  return record == RaasLineType::kHomeRecord ? RaasLineType::kHomeAction : RaasLineType::kPsiAction;
}

std::string_view record_part(std::string_view key) { return key.substr(0, kRaasKeyWidth); }

// The declared number of procedure lines: a number only when the field
// holds digits and blanks alone, else 0 (not compared).
int64_t declared_actions(std::string_view field) {
  if (field.find_first_not_of(" 0123456789") != std::string_view::npos) return 0;
  return val_int(field);
}

RaasFinding finding_of(std::string_view text, const RaasWork& record) {
  const RaasRecordSlots& s = RaasRecordSlots::get();
  return {std::string(text),           std::string(record[s.instrument]),
          std::string(record[s.cnes]), std::string(record[s.start]),
          std::string(record[s.cns]),  std::string(record[s.name]),
          std::string(record[s.cpf]),  record.number()};
}

RaasFinding finding_of_action(std::string_view text, const RaasWork& line) {
  const RaasActionSlots& s = RaasActionSlots::get();
  return {std::string(text),         std::string(line[s.instrument]),
          std::string(line[s.cnes]), std::string(line[s.start]),
          std::string(line[s.cns]),  std::string(),
          std::string(line[s.cpf]),  line.number()};
}

}  // namespace

// The progress of one part.
struct RaasVerification::Part {
  int number;
  uint64_t total, done = 0;
};

bool raas_stored(std::string_view instrument, const RaasKeyParts& key) {
  SearchKey k;
  k.add(instrument, 3).add(key.competence, 6).add(key.cnes, 7).add(key.cns, 15).add(key.start, 8);
  IndexScope ras(kStored);
  if (!is_blank_or_zero(key.cns)) return ras.seek_exact(k.view());
  const std::string cpf = pad_right(key.cpf, 11);
  for (ras.seek(k.view()); ras.at_key(k.view()); ras.skip())
    if (pad_right(ras.field("RA_CPFPCT"), 11) == cpf) return true;
  return false;
}

RaasVerification::RaasVerification(RaasStage* stage, const RaasHeader& header)
    : stage_(stage),
      competence_(header.competence()),
      checks_{RaasCheck(RaasLineType::kHomeRecord, competence_),
              RaasCheck(RaasLineType::kHomeAction, competence_),
              RaasCheck(RaasLineType::kPsiRecord, competence_),
              RaasCheck(RaasLineType::kPsiAction, competence_)} {}

bool RaasVerification::dropped(RaasLineType record_type, std::string_view key) const {
  const auto& set = dropped_[record_type == RaasLineType::kHomeRecord ? 0 : 1];
  return set.count(std::string(record_part(key))) != 0;
}

bool RaasVerification::Report(RaasFinding f, bool* abandoned) {
  ++irregular_;
  if ((*sink_)(f)) return true;
  *abandoned = true;
  return false;
}

std::string_view RaasVerification::RecordFinding(RaasLineType type, const RaasWork& record,
                                                 uint64_t actions, std::string_view* listed) {
  const RaasRecordSlots& s = RaasRecordSlots::get();
  if (raas_stored(raas_instrument(type), record_key_parts(record))) return kProcessed;
  *listed = establishments_.of(record[s.cnes]);
  if (!checks_[size_t(type)].agrees(record.data())) return kStructure;
  const int64_t declared = declared_actions(record[s.actions]);
  if (declared > 0 && uint64_t(declared) != actions) return kCount;
  return "";
}

bool RaasVerification::Advance(Part& part, uint64_t lines, bool* abandoned) {
  const uint64_t before = part.done / kProgressEvery;
  part.done += lines;
  if (part.done / kProgressEvery == before || (*progress_)(part.number, part.done, part.total))
    return true;
  *abandoned = true;
  return false;
}

Status RaasVerification::Records(RaasLineType type, Part& part, bool* abandoned) {
  const RaasLineType action_type = actions_of(type);
  const RecordLayout& layout = raas_work_layout(type);
  auto& dropped = dropped_[type == RaasLineType::kHomeRecord ? 0 : 1];
  KAV_RETURN_IF_ERROR(stage_->Rewind(type));
  KAV_RETURN_IF_ERROR(stage_->Rewind(action_type));
  RaasStaged r, a;
  bool more = false, action_more = false;
  KAV_RETURN_IF_ERROR(stage_->Next(type, &r, &more));
  KAV_RETURN_IF_ERROR(stage_->Next(action_type, &a, &action_more));
  std::vector<char> head(layout.width());
  while (more) {
    const std::string key(record_part(r.key));
    std::copy(r.work, r.work + layout.width(), head.begin());
    uint64_t records = 0;
    do {
      ++records;
      KAV_RETURN_IF_ERROR(stage_->Next(type, &r, &more));
    } while (more && record_part(r.key) == key);
    uint64_t actions = 0;
    while (action_more && record_part(a.key) <= key) {
      if (record_part(a.key) == key) ++actions;
      KAV_RETURN_IF_ERROR(stage_->Next(action_type, &a, &action_more));
    }
    const RaasWork record(head.data(), layout);
    std::string_view text = kRepeated, listed;
    if (records == 1) text = RecordFinding(type, record, actions, &listed);
    if (!listed.empty()) {
      RaasFinding f = finding_of(listed, record);
      f.drops = false;
      if (!Report(std::move(f), abandoned)) return Status::Ok();
    }
    if (!text.empty()) {
      dropped.insert(key);
      if (!Report(finding_of(text, record), abandoned)) return Status::Ok();
    }
    read_ += records;
    if (!Advance(part, records, abandoned)) return Status::Ok();
  }
  if (!(*progress_)(part.number, part.done, part.total)) *abandoned = true;
  return Status::Ok();
}

Status RaasVerification::Actions(RaasLineType type, Part& part, bool* abandoned) {
  const RaasLineType record_type =
      type == RaasLineType::kHomeAction ? RaasLineType::kHomeRecord : RaasLineType::kPsiRecord;
  const RecordLayout& layout = raas_work_layout(type);
  const RecordLayout& record_layout = raas_work_layout(record_type);
  auto& dropped = dropped_[record_type == RaasLineType::kHomeRecord ? 0 : 1];
  KAV_RETURN_IF_ERROR(stage_->Rewind(type));
  KAV_RETURN_IF_ERROR(stage_->Rewind(record_type));
  RaasStaged a, r;
  bool more = false, record_more = false;
  KAV_RETURN_IF_ERROR(stage_->Next(record_type, &r, &record_more));
  std::string orphan;  // the last key listed without its record
  KAV_RETURN_IF_ERROR(stage_->Next(type, &a, &more));
  while (more) {
    const std::string_view key = record_part(a.key);
    while (record_more && record_part(r.key) < key)
      KAV_RETURN_IF_ERROR(stage_->Next(record_type, &r, &record_more));
    const bool has_record = record_more && record_part(r.key) == key;
    const RaasWork line(a.work, layout);
    if (!checks_[size_t(type)].agrees(a.work)) {
      dropped.insert(std::string(key));
      const RaasFinding f = has_record ? finding_of(kStructure, RaasWork(r.work, record_layout))
                                       : finding_of_action(kStructure, line);
      if (!Report(f, abandoned)) return Status::Ok();
    } else if (!has_record && key != orphan) {
      orphan = std::string(key);
      if (!Report(finding_of_action(kWithoutRecord, line), abandoned)) return Status::Ok();
    }
    ++read_;
    if (!Advance(part, 1, abandoned)) return Status::Ok();
    KAV_RETURN_IF_ERROR(stage_->Next(type, &a, &more));
  }
  if (!(*progress_)(part.number, part.done, part.total)) *abandoned = true;
  return Status::Ok();
}

Status RaasVerification::Run(const Sink& sink, const Progress& progress, bool* abandoned) {
  *abandoned = false;
  sink_ = &sink;
  progress_ = &progress;
  const RaasLineType order[] = {RaasLineType::kHomeRecord, RaasLineType::kHomeAction,
                                RaasLineType::kPsiRecord, RaasLineType::kPsiAction};
  for (int i = 0; i < 4 && !*abandoned; ++i) {
    Part part{i + 1, stage_->count(order[i])};
    KAV_RETURN_IF_ERROR(is_record(order[i]) ? Records(order[i], part, abandoned)
                                            : Actions(order[i], part, abandoned));
  }
  return Status::Ok();
}

}  // namespace kav
