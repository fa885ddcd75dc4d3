#include "intake/apac_import/importa_apac_layout_novo.h"

#include <algorithm>

#include "base/trim.h"
#include "intake/apac_file/apac_layouts.h"
#include "intake/apac_file/variable_part.h"
#include "intake/apac_import/apac_body_marks.h"
#include "intake/apac_import/apac_record.h"

namespace kav {

namespace {

// A field of a line and where it goes in the work record.
struct Move {
  size_t from;  // 0-based in the line
  Slot to;
};

void fill(const std::vector<Move>& moves, std::string_view line, char* out) {
  for (const Move& m : moves)
    put_slot(out, m.to, m.from < line.size() ? line.substr(m.from, size_t(m.to.width)) : "");
}

Move move_of(const LineField& f, std::string_view name) {
  Slot s = apac_record_layout().slot(name);
  s.width = std::min(s.width, f.width);
  return {size_t(f.position - 1), s};
}

// The body's fields that the work record keeps (all but the main procedure).
const std::vector<Move>& body_moves() {
  static const std::vector<Move> moves = [] {
    std::vector<Move> out;
    for (const LineField& f : apac_body_fields())
      if (f.name != "APA_PRINC") out.push_back(move_of(f, f.name));
    return out;
  }();
  return moves;
}

// The procedure line's slot fields, into slot n.
const std::vector<Move>& slot_moves(int n) {
  static const std::vector<std::vector<Move>> moves = [] {
    std::vector<std::vector<Move>> out(kApacSlots);
    for (int k = 1; k <= kApacSlots; ++k)
      for (const LineField& f : apac_procedure_fields())
        if (std::find(std::begin(kSlotFamilies), std::end(kSlotFamilies), f.name) !=
            std::end(kSlotFamilies))
          out[size_t(k - 1)].push_back(move_of(f, slot_field(f.name, k)));
    return out;
  }();
  return moves[size_t(n - 1)];
}

std::string_view line_field(std::span<const LineField> fields, std::string_view line,
                            std::string_view name) {
  for (const LineField& f : fields)
    if (f.name == name) {
      const size_t from = size_t(f.position - 1);
      return from < line.size() ? line.substr(from, size_t(f.width)) : "";
    }
  return "";
}

std::string_view procedure_of(std::string_view line) {
  return line_field(apac_procedure_fields(), line, "PAP_PA");
}

}  // namespace

ApacAssembler::ApacAssembler(std::string open_competence, std::string installation_unit,
                             RecordSink records, FindingSink findings)
    : open_(std::move(open_competence)),
      unit_(std::move(installation_unit)),
      records_(std::move(records)),
      findings_(std::move(findings)),
      record_(2 * apac_record_layout().width()) {}

void ApacAssembler::Reset() {
  variable_.clear();
  procedures_.clear();
  procedure_lines_ = 0;
  terms_ = ApacControlSums();
  bodies_ = 0;
}

void ApacAssembler::Variable(std::string_view line) {
  if (variable_.empty()) variable_.assign(line.empty() ? " " : line);
}

void ApacAssembler::Procedure(std::string_view line, uint32_t number) {
  terms_.AddSlot(procedure_of(line), line_field(apac_procedure_fields(), line, "PAP_QT_P"));
  if (++procedure_lines_ <= kMaxProcedureLines + 1) procedures_.emplace_back(line, number);
}

ApacFinding ApacAssembler::Finding(ApacFindingKind kind, const char* record,
                                   std::string_view procedure, uint32_t line) const {
  const ApacSlots& s = ApacSlots::get();
  const ApacRecord r(record);
  return {kind,          std::string(r[s.cmp]), std::string(r[s.uf]),    std::string(r[s.num]),
          std::string(procedure), std::string(r[s.uid]), std::string(r[s.nmpcn]), line};
}

Status ApacAssembler::IncluiCorpoTemp(char* record, char* continuation) {
  const ApacSlots& s = ApacSlots::get();
  KAV_RETURN_IF_ERROR(records_(record));
  std::copy(record, record + apac_record_layout().width(), continuation);
  put_slot(continuation, s.cont, std::string(1, char(ApacRecord(record).continuation() + 1)));
  for (const ApacSlots::Procedure& p : s.procedure)
    for (const Slot slot : {p.pa, p.cbo, p.qt, p.cnpj, p.nf, p.cidpr, p.cidse, p.equipe, p.unterc})
      put_slot(continuation, slot, "");
  std::copy(continuation, continuation + apac_record_layout().width(), record);
  return Status::Ok();
}

Status ApacAssembler::Body(std::string_view line, uint32_t number, ApacControlSums* sums) {
  const ApacSlots& s = ApacSlots::get();
  char* record = record_.data();
  char* spare = record + apac_record_layout().width();
  clear_record(record, number);
  fill(body_moves(), line, record);
  correct_apac_body(record, open_, unit_);
  if (!variable_.empty())
    put_slot(record, s.varia,
             variable_part(variable_.substr(0, 2),
                           line_field(apac_variable_fields(), variable_, "APA_VARIA")));
  put_slot(record, s.cont, "1");
  if (bodies_++ > 0)
    KAV_RETURN_IF_ERROR(findings_(Finding(ApacFindingKind::kRepeatedApac, record, "", number)));
  sums->AddBody(ApacRecord(record)[s.num]);
  sums->Add(terms_);
  if (procedure_lines_ > kMaxProcedureLines)
    return findings_(Finding(ApacFindingKind::kTooManyLines, record, "", number));

  const std::string main(line_field(apac_body_fields(), line, "APA_PRINC"));
  // The main procedure's lines first, then the others in code order.
  std::vector<size_t> order;
  for (size_t i = 0; i < procedures_.size(); ++i)
    if (procedure_of(procedures_[i].first) == main) order.push_back(i);
  const size_t mains = order.size();
  for (size_t i = 0; i < procedures_.size(); ++i)
    if (procedure_of(procedures_[i].first) != main) order.push_back(i);

  int slot = 0;
  std::string_view previous;
  for (size_t k = 0; k < order.size(); ++k) {
    const auto& [text, at] = procedures_[order[k]];
    const std::string_view code = procedure_of(text);
    if (k == 0 && mains > 0) {
      put_slot(record, s.srv, line_field(apac_procedure_fields(), text, "AP_SRV"));
      put_slot(record, s.csf, line_field(apac_procedure_fields(), text, "AP_CSF"));
    } else if (k < mains) {
      KAV_RETURN_IF_ERROR(findings_(Finding(ApacFindingKind::kRepeatedMain, record, code, at)));
    } else if (k > mains && code == previous) {
      KAV_RETURN_IF_ERROR(
          findings_(Finding(ApacFindingKind::kRepeatedSecondary, record, code, at)));
    }
    previous = code;
    if (slot == kApacSlots) {
      KAV_RETURN_IF_ERROR(IncluiCorpoTemp(record, spare));
      slot = 0;
    }
    fill(slot_moves(++slot), text, record);
  }
  return records_(record);
}

}  // namespace kav
