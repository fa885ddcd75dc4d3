#include "intake/apac_import/apac_stage.h"

#include <algorithm>
#include <string_view>

#include "base/line_reader.h"
#include "base/val.h"
#include "intake/apac_file/apac_layouts.h"
#include "intake/apac_import/apac_body_marks.h"
#include "intake/apac_import/importa_apac_layout_novo.h"

namespace kav {

namespace {

// The records' order: unit, APAC number, continuation digit.
constexpr size_t kRecordKey = 2 + 13 + 1;
constexpr size_t kApacKey = 2 + 13;

// The current layout's lines gathered by APAC: competence and number, the
// rank of the line (variable parts, procedure lines, bodies) and, for a
// procedure line, its code; then the line, padded, and its number.
constexpr size_t kLineKey = 6 + 13 + 1 + 10;
constexpr size_t kLineWidth = kApacBodyWidth;
constexpr size_t kLineEntry = kLineKey + kLineWidth + 4;
constexpr size_t kApacOfLine = 6 + 13;

constexpr uint64_t kLargestQuantity = 999999;

void record_key(const char* record, char* key) {
  const ApacSlots& s = ApacSlots::get();
  const ApacRecord r(record);
  for (const Slot p : {s.uf, s.num, s.cont}) {
    const std::string_view v = r[p];
    key = std::copy(v.begin(), v.end(), key);
  }
}

// A line of no content (a last empty line, an end-of-file mark).
bool is_empty_line(std::string_view line) {
  return line.find_first_not_of(" \x1a") == std::string_view::npos;
}

// Reads the file's lines after the first bytes of the header's line.
Status each_line(const std::string& path, const std::function<void(uint64_t)>& progress,
                 const std::function<Status(std::string_view, uint32_t)>& take) {
  LineReader reader(ApacStage::kLineLimit);
  KAV_RETURN_IF_ERROR(reader.Open(path));
  std::string_view text;
  uint64_t bytes = 0;
  if (reader.Next(&text)) bytes += text.size() + 2;  // the header
  while (reader.Next(&text)) {
    bytes += text.size() + 2;
    if (progress && reader.line_number() % 4096 == 0) progress(bytes);
    if (reader.line_number() > ApacStage::kMaxLines + 1)
      return Status::Invalid("MAIS DE " + std::to_string(ApacStage::kMaxLines) + " LINHAS");
    KAV_RETURN_IF_ERROR(take(text, uint32_t(reader.line_number())));
  }
  if (progress) progress(bytes);
  return reader.status();
}

}  // namespace

ApacStage::ApacStage(const ApacFileHeader& header, std::string open_competence,
                     std::string installation_unit, const std::string& scratch)
    : header_(header),
      open_(std::move(open_competence)),
      unit_(std::move(installation_unit)),
      scratch_(scratch),
      records_(kRecordKey + apac_record_layout().width(), kRecordKey, scratch + ".R"),
      entry_(kRecordKey + apac_record_layout().width()) {}

Status ApacStage::AddRecord(const char* record) {
  const ApacSlots& s = ApacSlots::get();
  units_.emplace(ApacRecord(record)[s.uf]);
  record_key(record, entry_.data());
  std::copy(record, record + apac_record_layout().width(), entry_.data() + kRecordKey);
  return records_.Add(entry_.data());
}

Status ApacStage::AddFinding(ApacFinding finding) {
  if (findings_.size() == kMaxFindings)
    return Status::Invalid("MAIS DE " + std::to_string(kMaxFindings) + " OCORRENCIAS");
  findings_.push_back(std::move(finding));
  return Status::Ok();
}

Status ApacStage::LoadFormer(const std::string& path,
                             const std::function<void(uint64_t)>& progress) {
  static const std::vector<std::pair<size_t, Slot>> moves = [] {
    std::vector<std::pair<size_t, Slot>> out;
    for (const LineField& f : apac_former_fields())
      out.emplace_back(size_t(f.position - 1), apac_record_layout().slot(f.name));
    return out;
  }();
  const ApacSlots& s = ApacSlots::get();
  std::vector<char> record(apac_record_layout().width());
  return each_line(path, progress, [&](std::string_view text, uint32_t number) {
    if (is_empty_line(text)) return Status::Ok();
    ++lines_;
    clear_record(record.data(), number);
    for (const auto& [from, to] : moves)
      put_slot(record.data(), to, from < text.size() ? text.substr(from, size_t(to.width)) : "");
    correct_apac_body(record.data(), open_, unit_);
    const ApacRecord r(record.data());
    if (r.continuation() == '1') sums_.AddBody(r[s.num]);
    for (const ApacSlots::Procedure& p : s.procedure) sums_.AddSlot(r[p.pa], r[p.qt]);
    return AddRecord(record.data());
  });
}

Status ApacStage::LoadCurrent(const std::string& path,
                              const std::function<void(uint64_t)>& progress) {
  xbase::EntrySorter lines(kLineEntry, kLineKey, scratch_ + ".L");
  std::vector<char> entry(kLineEntry);
  const LineField& code_field =
      *std::find_if(apac_procedure_fields().begin(), apac_procedure_fields().end(),
                    [](const LineField& f) { return f.name == "PAP_PA"; });
  KAV_RETURN_IF_ERROR(each_line(path, progress, [&](std::string_view text, uint32_t number) {
    const std::string_view type = text.substr(0, 2);
    char rank;
    if (type == "14") rank = '2';
    else if (type == "13") rank = '1';
    else if (is_apac_variable_type(type)) rank = '0';
    else return Status::Ok();
    if (rank != '0') ++lines_;
    std::fill(entry.begin(), entry.end(), ' ');
    // Competence and number lie alike in every line type.
    const std::string_view apac = text.substr(2, std::min<size_t>(kApacOfLine, text.size() - 2));
    std::copy(apac.begin(), apac.end(), entry.begin());
    entry[kApacOfLine] = rank;
    if (rank == '1' && text.size() > size_t(code_field.position - 1)) {
      const std::string_view code =
          text.substr(size_t(code_field.position - 1), size_t(code_field.width));
      std::copy(code.begin(), code.end(), entry.begin() + kApacOfLine + 1);
    }
    const std::string_view kept = text.substr(0, kLineWidth);
    std::copy(kept.begin(), kept.end(), entry.begin() + kLineKey);
    std::memcpy(entry.data() + kLineKey + kLineWidth, &number, 4);
    return lines.Add(entry.data());
  }));

  ApacAssembler assembler(
      open_, unit_, [this](const char* record) { return AddRecord(record); },
      [this](ApacFinding f) { return AddFinding(std::move(f)); });
  KAV_RETURN_IF_ERROR(lines.Rewind(true));
  std::string apac;
  for (;;) {
    const char* e = nullptr;
    bool more = false;
    KAV_RETURN_IF_ERROR(lines.Next(&e, &more));
    if (!more) break;
    if (apac.compare(0, std::string::npos, e, kApacOfLine) != 0) {
      apac.assign(e, kApacOfLine);
      assembler.Reset();
    }
    std::string_view line(e + kLineKey, kLineWidth);
    line = line.substr(0, line.find_last_not_of(' ') + 1);
    uint32_t number;
    std::memcpy(&number, e + kLineKey + kLineWidth, 4);
    switch (e[kApacOfLine]) {
      case '0':
        assembler.Variable(line);
        break;
      case '1':
        assembler.Procedure(line, number);
        break;
      default:
        KAV_RETURN_IF_ERROR(assembler.Body(line, number, &sums_));
        break;
    }
  }
  return Status::Ok();
}

Status ApacStage::Load(const std::string& path, const std::function<void(uint64_t)>& progress) {
  KAV_RETURN_IF_ERROR(header_.layout == ApacLayout::kFormer ? LoadFormer(path, progress)
                                                            : LoadCurrent(path, progress));
  return Screen();
}

Status ApacStage::Screen() {
  const ApacSlots& s = ApacSlots::get();
  KAV_RETURN_IF_ERROR(records_.Rewind());
  std::string apac;
  bool bad = false;
  for (;;) {
    const char* e = nullptr;
    bool more = false;
    KAV_RETURN_IF_ERROR(records_.Next(&e, &more));
    if (!more) break;
    if (apac.compare(0, std::string::npos, e, kApacKey) != 0) {
      apac.assign(e, kApacKey);
      bad = false;
    }
    const ApacRecord r(e + kRecordKey);
    const auto finding = [&](ApacFindingKind kind, std::string_view procedure) {
      return AddFinding({kind, std::string(r[s.cmp]), std::string(r[s.uf]), std::string(r[s.num]),
                         std::string(procedure), std::string(r[s.uid]), std::string(r[s.nmpcn]),
                         r.line()});
    };
    const char c = r.continuation();
    if (!bad && (c < '1' || c > '9')) {
      bad = true;
      drops_.emplace(apac, c);  // this record and those after it
      KAV_RETURN_IF_ERROR(finding(ApacFindingKind::kBadContinuation, ""));
    }
    for (const ApacSlots::Procedure& p : s.procedure)
      if (val_int(r[p.qt]) > int64_t(kLargestQuantity)) {
        drops_[apac] = 0;
        KAV_RETURN_IF_ERROR(finding(ApacFindingKind::kQuantityTooLong, r[p.pa]));
      }
  }
  std::stable_sort(findings_.begin(), findings_.end(), finding_before);
  findings_.erase(std::unique(findings_.begin(), findings_.end(), same_finding), findings_.end());
  // The loader's findings drop their APAC whole.
  for (const ApacFinding& f : findings_)
    if (f.kind != ApacFindingKind::kBadContinuation) drops_[f.unit + f.number] = 0;
  return Status::Ok();
}

bool ApacStage::Dropped(const ApacRecord& record) const {
  const ApacSlots& s = ApacSlots::get();
  const auto d = drops_.find(std::string(record[s.uf]) + std::string(record[s.num]));
  if (d == drops_.end()) return false;
  return d->second == 0 ||
         static_cast<unsigned char>(record.continuation()) >= static_cast<unsigned char>(d->second);
}

Status ApacStage::Rewind() { return records_.Rewind(); }

Status ApacStage::Next(ApacRecord* record, bool* more) {
  for (;;) {
    const char* e = nullptr;
    KAV_RETURN_IF_ERROR(records_.Next(&e, more));
    if (!*more) return Status::Ok();
    *record = ApacRecord(e + kRecordKey);
    if (!Dropped(*record)) return Status::Ok();
  }
}

}  // namespace kav
