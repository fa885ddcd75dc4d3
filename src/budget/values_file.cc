#include "budget/values_file.h"

#include <span>
#include <string>
#include <vector>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/line_reader.h"
#include "base/replacing_file.h"
#include "base/trim.h"
#include "base/val.h"
#include "budget/budget_replacement.h"
#include "budget/budget_work_tables.h"
#include "budget/input_file.h"
#include "budget/procedure_facts.h"
#include "store/table_numbers.h"
#include "budget/zembra_version.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/message.h"
#include "store/fields.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

// The two layouts of the file's lines, field widths in order; both begin
// with the competence and the procedure.
enum Column { kCmp, kPa, kIdentifier, kMun, kZeroFlag, kType, kStateCents, kHospitalCents,
              kProfessionalCents, kFinancing, kRubric };
constexpr int kCurrentWidths[] = {6, 9, 1, 6, 1, 1, 8, 8, 8, 2, 6};
enum OldColumn { kOldCmp, kOldPa, kOldTotalCents, kOldProfessionalCents, kOldOutpatientCents };
constexpr int kOldWidths[] = {6, 9, 15, 15, 15};
constexpr int kCurrentAmounts[] = {kStateCents, kHospitalCents, kProfessionalCents};
constexpr int kOldAmounts[] = {kOldTotalCents, kOldProfessionalCents, kOldOutpatientCents};

template <size_t N>
constexpr size_t layout_width(const int (&widths)[N]) {
  size_t n = 0;
  for (const int w : widths) n += size_t(w);
  return n;
}
constexpr size_t kCurrentWidth = layout_width(kCurrentWidths);  // 56
constexpr size_t kOldWidth = layout_width(kOldWidths);          // 60

// A line longer than its layout is refused on its own; one past this is no
// values line at all, and the file is refused.
constexpr size_t kValuesLineLimit = 256;

// An amount is digits, with blanks around them; all blank is zero.
bool is_amount(std::string_view field) {
  const size_t b = field.find_first_not_of(' ');
  if (b == std::string_view::npos) return true;
  const std::string_view digits = field.substr(b, field.find_last_not_of(' ') - b + 1);
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Why a line cut into `c` cannot be staged, or "" when it can.
std::string refusal(std::string_view line, size_t width, const std::vector<std::string>& c,
                    std::span<const int> amounts) {
  for (const char ch : line)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return "COM CARACTERE DE CONTROLE";
  if (line.size() > width && !is_blank(line.substr(width)))
    return "COM MAIS DE " + std::to_string(width) + " CARACTERES";
  for (const int a : amounts)
    if (!is_amount(c[size_t(a)])) return "COM VALOR NAO NUMERICO";
  return "";
}

// The line cut into its fields; fields beyond a short line are blank.
template <size_t N>
std::vector<std::string> columns(std::string_view line, const int (&widths)[N]) {
  std::vector<std::string> out;
  size_t at = 0;
  for (const int w : widths) {
    std::string f(at < line.size() ? line.substr(at, size_t(w)) : std::string_view());
    f.resize(size_t(w), ' ');
    out.push_back(std::move(f));
    at += size_t(w);
  }
  return out;
}

constexpr std::string_view kCurrentFrom = "201208";
bool current_layout(std::string_view open_competence) { return open_competence >= kCurrentFrom; }

// A row of the value table, in the fields of S_VPAL.
struct ValueRow {
  std::string pa, cmp, mun, type, financing, rubric;
  int64_t professional = 0, outpatient = 0, hospital = 0, total = 0;
  bool merge = false;
};

Status stage(xbase::Table& t, const ValueRow& r, std::string_view movement) {
  KAV_RETURN_IF_ERROR(t.Append());
  const std::pair<const char*, std::string_view> texts[] = {
      {"VPAL_PA", r.pa},   {"VPAL_CMP", r.cmp},        {"VPAL_MUN", r.mun},
      {"VPAL_TIPO", r.type}, {"VPAL_CTF", r.financing}, {"VPAL_RUB", r.rubric},
      {"VPAL_MVM", movement}, {"VPAL_MERGE", r.merge ? "S" : ""}};
  for (const auto& [name, value] : texts) KAV_RETURN_IF_ERROR(put_value(t, name, value));
  const std::pair<const char*, int64_t> money[] = {{"VPAL_SP", r.professional},
                                                   {"VPAL_SA", r.outpatient},
                                                   {"VPAL_SH", r.hospital},
                                                   {"VPAL_TOTAL", r.total}};
  for (const auto& [name, cents] : money) {
    int f = 0;
    KAV_RETURN_IF_ERROR(field_index(t, name, &f));
    KAV_RETURN_IF_ERROR(put_scaled(t, f, cents, 2));
  }
  return Status::Ok();
}

// The rubric as the value table keeps it: a rubric of a financing alone
// ("xx0000") keeps its first two characters; a blank one takes the
// financing code.
std::string rubric_of(const std::string& rubric, const std::string& financing) {
  if (is_blank(rubric)) return financing;
  if (rubric.compare(2, 4, "0000") == 0) return rubric.substr(0, 2);
  return rubric;
}

// Lines of competences 201207 to 201211 of type "1" are merged into the
// value table when the open competence is 201212.
bool merged_line(std::string_view open, const std::vector<std::string>& c) {
  return open == "201212" && c[kType] == "1" && c[kCmp] >= "201207" && c[kCmp] <= "201211";
}

ValueRow current_row(const std::vector<std::string>& c, std::string_view open,
                     const ProcedureFacts& facts) {
  ValueRow r;
  r.pa = c[kPa];
  r.cmp = c[kCmp];
  r.mun = c[kMun];
  r.type = c[kType];
  r.financing = c[kFinancing];
  r.rubric = rubric_of(c[kRubric], c[kFinancing]);
  r.outpatient = val_int(c[kStateCents]);
  r.hospital = val_int(c[kHospitalCents]);
  r.professional = val_int(c[kProfessionalCents]);
  r.total = facts.total_cents;
  r.merge = merged_line(open, c);
  return r;
}

ValueRow old_row(const std::vector<std::string>& c) {
  ValueRow r;
  r.pa = c[kOldPa];
  r.cmp = c[kOldCmp];
  r.total = val_int(c[kOldTotalCents]);
  r.professional = val_int(c[kOldProfessionalCents]);
  r.outpatient = val_int(c[kOldOutpatientCents]);
  return r;
}

class ValuesReading {
 public:
  ValuesReading(const std::string& values_path, const std::string& budget_path,
                std::string_view open, std::vector<RefusedLine>* refused)
      : values_(values_path), budget_(budget_path), open_(open), refused_(*refused),
        lines_(kValuesLineLimit) {}

  ValuesStage Run() {
    if (Status st = lines_.Open(values_); !st.ok()) return Failed("ERRO DE ABERTURA", st);
    std::string_view first;
    const bool has_first = lines_.Next(&first);
    if (!lines_.status().ok()) return Failed("ERRO DE LEITURA", lines_.status());
    if (current_layout(open_)) {
      if (!HeaderAccepted(has_first ? first : std::string_view())) return ValuesStage::kRefused;
      std::string_view second;
      if (!lines_.Next(&second)) return Ended();
      return Load(second);
    }
    if (!has_first) return Ended();
    return Load(first);
  }

 private:
  bool HeaderAccepted(std::string_view header) {
    const auto c = columns(header, kCurrentWidths);
    if (c[kCmp] != open_) {
      MENSAGEM2({"ARQUIVO " + budget_ + ", NAO POSSUI O MOVIMENTO ATUAL!",
                 "UTILIZE A VERSAO MAIS ATUAL DO ZEMBRA...", "VERIFIQUE A CMP. E GERE-O NOVAMENTE!"});
      return false;
    }
    if (!zembra_version_at_least(c[kPa].substr(0, 4), kMinimumZembraVersion)) {
      MENSAGEM2({"ARQUIVO " + values_ + ", NAO FOI GERADO PELO ZEMBRA. VERSAO " +
                     std::string(kMinimumZembraVersion),
                 "UTILIZE A VERSAO MAIS ATUAL DO ZEMBRA. E GERE-O NOVAMENTE!"});
      return false;
    }
    return true;
  }

  // Loads the lines from `first` on when `first` is of the open competence.
  ValuesStage Load(std::string_view first) {
    if (first.substr(0, 6) != open_) return Ended();
    xbase::Table* t = store().table(vpal_table().alias);
    if (t == nullptr) return Broken(Status::NotFound("S_VPAL nao aberta"));
    if (Status st = t->Zap(); !st.ok()) return Broken(st);
    std::string_view line = first;
    do {
      if (Status st = Take(*t, line); !st.ok()) return Broken(st);
    } while (lines_.Next(&line));
    if (!lines_.status().ok()) return Failed("ERRO DE LEITURA", lines_.status());
    if (Status st = t->Flush(); !st.ok()) return Broken(st);
    return ValuesStage::kStaged;
  }

  // Stages a line, or keeps why it is refused; a line of blanks or the
  // end-of-file mark carries nothing.
  Status Take(xbase::Table& t, std::string_view line) {
    if (is_end_mark(line)) return Status::Ok();
    const bool current = current_layout(open_);
    const auto c = current ? columns(line, kCurrentWidths) : columns(line, kOldWidths);
    const std::string why = current ? refusal(line, kCurrentWidth, c, kCurrentAmounts)
                                    : refusal(line, kOldWidth, c, kOldAmounts);
    if (!why.empty()) {
      refused_.push_back({base_name(values_), lines_.line_number(), c[kCmp], c[kPa], why});
      return Status::Ok();
    }
    if (!current) return stage(t, old_row(c), open_);
    ProcedureFacts facts;
    if (!find_procedure(c[kPa], c[kCmp], &facts)) return Status::Ok();
    return stage(t, current_row(c, open_, facts), open_);
  }

  ValuesStage Ended() {
    if (!lines_.status().ok()) return Failed("ERRO DE LEITURA", lines_.status());
    return ValuesStage::kNothing;
  }

  ValuesStage Failed(const char* what, const Status& st) {
    MENSAGEM(ESPERE, file_failure(values_, what, st));
    return ValuesStage::kRefused;
  }

  ValuesStage Broken(const Status& st) {
    MENSAGEM(ESPERE, "ERRO NA TABELA S_VPAL : " + st.message());
    return ValuesStage::kRefused;
  }

  const std::string& values_;
  const std::string& budget_;
  std::string_view open_;
  std::vector<RefusedLine>& refused_;
  LineReader lines_;
};

// ---- Commit ----------------------------------------------------------------

// The VPA field of each S_VPAL field (the same suffix).
std::string vpa_name(const xbase::Field& f) { return "VPA_" + f.def.name.substr(5); }

Status copy_row(const xbase::Table& from, xbase::Table& to) {
  for (size_t i = 0; i < from.fields().size(); ++i) {
    const int f = to.field_index(vpa_name(from.fields()[i]));
    if (f >= 0) KAV_RETURN_IF_ERROR(to.put_raw(f, from.raw(int(i))));
  }
  return Status::Ok();
}

// Deletes the rows that the staged ones replace.
Status delete_replaced(xbase::Table& vpa, std::string_view open) {
  const int cmp = vpa.field_index("VPA_CMP"), mvm = vpa.field_index("VPA_MVM");
  const bool by_movement = current_layout(open);
  KAV_RETURN_IF_ERROR(vpa.GoTop());
  while (!vpa.eof()) {
    if (vpa.raw(cmp) == open || (by_movement && vpa.raw(mvm) == open))
      KAV_RETURN_IF_ERROR(vpa.Delete());
    KAV_RETURN_IF_ERROR(vpa.Skip());
  }
  return Status::Ok();
}

// A row to merge: kept when made in an earlier movement, made when
// missing; its supplements, when all zero, come from the staged row with
// the total of the catalogue plus the state supplement.
Status merge_row(const xbase::Table& staged, xbase::Table& vpa, std::string_view open) {
  const auto raw = [&](const char* name) { return staged.raw(staged.field_index(name)); };
  const auto staged_cents = [&](const std::string& name) {
    return get_scaled(staged, staged.field_index("VPAL_" + name), 2);
  };
  const char* kSupplements[] = {"SP", "SA", "SH"};
  SearchKey key;
  key.add(raw("VPAL_CMP")).add(raw("VPAL_PA")).add(raw("VPAL_MUN")).add(raw("VPAL_TIPO"));
  KAV_RETURN_IF_ERROR(vpa.Seek(key.view()));
  if (vpa.found()) {
    const std::string_view made = vpa.raw(vpa.field_index("VPA_MVM"));
    if (!is_blank(made) && made < open) return Status::Ok();
  } else {
    KAV_RETURN_IF_ERROR(vpa.Append());
    KAV_RETURN_IF_ERROR(copy_row(staged, vpa));
    for (const char* s : kSupplements)
      KAV_RETURN_IF_ERROR(put_scaled(vpa, vpa.field_index(std::string("VPA_") + s), 0, 2));
  }
  for (const char* s : kSupplements)
    if (get_scaled(vpa, vpa.field_index(std::string("VPA_") + s), 2) != 0) return Status::Ok();
  for (const char* s : kSupplements)
    KAV_RETURN_IF_ERROR(put_scaled(vpa, vpa.field_index(std::string("VPA_") + s), staged_cents(s), 2));
  // The staged total is the catalogue's.
  return put_scaled(vpa, vpa.field_index("VPA_TOTAL"), staged_cents("TOTAL") + staged_cents("SA"), 2);
}

Status commit(xbase::Table& staged, xbase::Table& vpa, std::string_view open) {
  KAV_RETURN_IF_ERROR(delete_replaced(vpa, open));
  const int merge = staged.field_index("VPAL_MERGE");
  for (int pass = 0; pass < 2; ++pass) {
    KAV_RETURN_IF_ERROR(staged.GoTop());
    while (!staged.eof()) {
      const bool merged = staged.raw(merge) == "S";
      if (merged && pass == 1) {
        KAV_RETURN_IF_ERROR(merge_row(staged, vpa, open));
      } else if (!merged && pass == 0) {
        KAV_RETURN_IF_ERROR(vpa.Append());
        KAV_RETURN_IF_ERROR(copy_row(staged, vpa));
      }
      KAV_RETURN_IF_ERROR(staged.Skip());
    }
  }
  return vpa.Flush();
}

}  // namespace

std::string values_file_path(const std::string& budget_path, std::string_view open_competence) {
  if (current_layout(open_competence))
    return folder_of(budget_path) + "/Valores_" + std::string(open_competence) + ".VTP";
  return with_extension(budget_path, "VPA");
}

ValuesStage IMPORTA_VPA_ZEMBRA(const std::string& values_path, const std::string& budget_path,
                               std::string_view open_competence, std::vector<RefusedLine>* refused) {
  return ValuesReading(values_path, budget_path, open_competence, refused).Run();
}

bool commit_staged_values(std::string_view open_competence) {
  xbase::Table* staged = store().table(vpal_table().alias);
  if (staged == nullptr || !USAR("VPA")) return false;
  // The value table in use, copied with its indexes into the new set, takes
  // the staged rows there.
  xbase::Table* vpa = store().table("VPA");
  end_on_failure(vpa->Flush());
  const NewTableFiles files = new_table_files("VPA");
  end_on_failure(copy_file(vpa->path(), store().path(files.table)));
  for (int order = 1; order <= vpa->index_count(); ++order) {
    const std::string& index = vpa->index(order).path();
    end_on_failure(copy_file(index, store().path(std::string(kNewBudgetFolder) + "/" + base_name(index))));
  }
  end_on_failure(store().use_work_table(files.table, kNewValuesAlias));
  xbase::Table* fresh = store().table(kNewValuesAlias);
  for (int order = 1; order <= vpa->index_count(); ++order)
    end_on_failure(fresh->AttachIndex(
        store().path(std::string(kNewBudgetFolder) + "/" + base_name(vpa->index(order).path()))));
  end_on_failure(fresh->SetOrder(vpa->order()));
  end_on_failure(commit(*staged, *fresh, open_competence));
  end_on_failure(store().workspace().Close(kNewValuesAlias));
  return true;
}

}  // namespace kav
