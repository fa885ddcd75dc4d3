#include "consistency/register/occurrence_register.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/trim.h"
#include "intake/occurrences/occurrence_messages.h"

namespace kav {

namespace {

// The fields of CONSISTE in the order of Occurrence's members.
constexpr int kOccurrenceFields = 15;

std::array<std::string_view, kOccurrenceFields> values_of(const Occurrence& o) {
  return {o.uid,    o.cmp,    o.tipo,   o.apac,     o.folha,      o.seq,     o.procedim, o.cbo,
          o.cnsmed, o.cnspct, o.dtinic, o.cod_erro, o.descr_erro, o.erro_67, o.equipe};
}

// `text` cut or padded with blanks to `width`.
std::string fixed(std::string_view text, size_t width) {
  return pad_right(text.substr(0, std::min(text.size(), width)), width);
}

}  // namespace

const RunTable& consiste_table() {
  static const RunTable t = {
      "CONSISTE",
      "UID C 7, CMP C 6, TIPO C 1, APAC C 13, FOLHA C 3, SEQ C 2, PROCEDIM C 10, CBO C 6, "
      "CNSMED C 15, CNSPCT C 15, DTINIC C 8, COD_ERRO C 4, DESCR_ERRO C 80, ERRO_67 C 100, "
      "EQUIPE C 12",
      "UID + CMP + TIPO + APAC + FOLHA + SEQ + PROCEDIM + CBO + CNSMED + COD_ERRO + CNSPCT + "
      "DTINIC",
      true};
  return t;
}

const RunTable& tot_cons_table() {
  static const RunTable t = {"TOT_CONS",
                             "GRUPO C 3, COD_ERRO C 4, DESCR_ERRO C 80, QTD_TOTAL N 10 0",
                             "GRUPO + COD_ERRO", true};
  return t;
}

Status OccurrenceRegister::Create(std::unique_ptr<OccurrenceRegister>* out) {
  xbase::Table* findings = nullptr;
  xbase::Table* totals = nullptr;
  KAV_RETURN_IF_ERROR(create_run_table(consiste_table(), RunIndex::kAtLoadEnd, &findings));
  KAV_RETURN_IF_ERROR(create_run_table(tot_cons_table(), RunIndex::kKept, &totals));
  out->reset(new OccurrenceRegister(findings, totals));
  return Status::Ok();
}

OccurrenceRegister::OccurrenceRegister(xbase::Table* findings, xbase::Table* totals)
    : findings_(findings),
      totals_(totals),
      row_(size_t(findings->record_length()), ' '),
      layout_(findings->fields()),
      total_count_field_(totals->field_index("QTD_TOTAL")) {}

Status OccurrenceRegister::Add(const Occurrence& o) {
  if (finished_) return Status::Invalid("registro de ocorrencias ja encerrado");
  const auto values = values_of(o);
  for (int i = 0; i < kOccurrenceFields; ++i) {
    const xbase::Field& f = layout_[size_t(i)];
    const size_t width = size_t(f.def.width);
    const size_t n = std::min(values[size_t(i)].size(), width);
    char* at = row_.data() + f.offset;
    std::memcpy(at, values[size_t(i)].data(), n);
    std::memset(at + n, ' ', width - n);
  }
  return findings_->AppendRecords(row_);
}

Status OccurrenceRegister::INCLUI_TOTAIS(std::string_view group, std::string_view code,
                                         std::string_view text) {
  if (finished_) return Status::Invalid("registro de ocorrencias ja encerrado");
  const OccurrenceGroup* g = find_occurrence_group(group);
  if (g == nullptr)
    return Status::Invalid("grupo de ocorrencia desconhecido: " + std::string(group));
  std::string key = fixed(group, 3) + fixed(code, 4);
  auto found = counted_.find(key);
  if (found == counted_.end()) {
    Total added;
    KAV_RETURN_IF_ERROR(AppendTotal(group, code, text, &added));
    found = counted_.emplace(std::move(key), added).first;
  }
  ++found->second.count;
  found->second.written = false;
  grave_ = grave_ || g->blocks;
  return Status::Ok();
}

Status OccurrenceRegister::AppendTotal(std::string_view group, std::string_view code,
                                       std::string_view text, Total* total) {
  std::string row = " " + fixed(group, 3) + fixed(code, 4) + fixed(text, 80) + pad_left("0", 10);
  KAV_RETURN_IF_ERROR(totals_->AppendRecords(row));
  total->recno = totals_->recno();
  return Status::Ok();
}

Status OccurrenceRegister::AddCounted(const Occurrence& o, std::string_view group) {
  KAV_RETURN_IF_ERROR(Add(o));
  return INCLUI_TOTAIS(group, o.cod_erro, o.descr_erro);
}

Status OccurrenceRegister::AddFlags(const Occurrence& line, std::initializer_list<Flag> flags,
                                    std::string_view group) {
  for (const Flag& flag : flags) {
    if (flag.value == '0') continue;
    const std::string code = flag_code(flag.field, flag.value);
    if (code.empty())
      return Status::Invalid("campo de indicador desconhecido: " + std::string(flag.field));
    const std::string text = FMSGBPA(code);
    Occurrence o = line;
    o.cod_erro = code;
    o.descr_erro = text;
    KAV_RETURN_IF_ERROR(AddCounted(o, group));
  }
  return Status::Ok();
}

Status OccurrenceRegister::AddCodes(const Occurrence& record, std::string_view codes,
                                    std::string_view group) {
  for (size_t at = 0; at < codes.size(); at += 2) {
    const std::string_view code = codes.substr(at, 2);
    if (is_blank(code)) continue;
    const std::string text = FMSGAPA(code);
    Occurrence o = record;
    o.cod_erro = code;
    o.descr_erro = text;
    KAV_RETURN_IF_ERROR(AddCounted(o, group));
  }
  return Status::Ok();
}

Status OccurrenceRegister::Flush() {
  for (auto& [key, total] : counted_) {
    if (total.written) continue;
    KAV_RETURN_IF_ERROR(totals_->GoTo(total.recno));
    KAV_RETURN_IF_ERROR(totals_->put(total_count_field_, std::to_string(total.count)));
    total.written = true;
  }
  KAV_RETURN_IF_ERROR(totals_->Flush());
  return findings_->Flush();
}

Status OccurrenceRegister::Finish() {
  if (finished_) return Status::Ok();
  KAV_RETURN_IF_ERROR(Flush());
  KAV_RETURN_IF_ERROR(end_run_table_load(consiste_table(), findings_));
  finished_ = true;
  KAV_RETURN_IF_ERROR(findings_->Flush());
  KAV_RETURN_IF_ERROR(findings_->GoTop());
  return totals_->GoTop();
}

}  // namespace kav
