#include "intake/occurrences/error_windows.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/trim.h"
#include "intake/occurrences/occurrence_messages.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/line_list.h"
#include "store/fields.h"
#include "store/selected_table_guard.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr size_t kLineWidth = 70;

struct KeyField {
  const char* header;
  const char* line;
};

// Where a kind of record keeps its codes and its procedure lines.
struct ErrorRecord {
  const char* header_alias;
  const char* codes;        // two-character codes, one after the other
  const char* line_errors;  // "S" when a procedure line has a flag
  const char* lines_alias;
  const char* lines_order;  // catalog key of the order that starts with `key`
  std::vector<KeyField> key;
  const char* label;  // before the line's identification
  const char* label_field;
  const char* flag_prefix;  // of the line's flag fields
  const char* no_lines;
};

const ErrorRecord kApac{"APA",
                        "APA_FLER",
                        "APA_INERPP",
                        "PAP",
                        "PAP_NUM + PAP_CMP + PAP_SEQ",
                        {{"APA_NUM", "PAP_NUM"}, {"APA_CMP", "PAP_CMP"}},
                        "Seq.:",
                        "PAP_SEQ",
                        "PAP_",
                        "-> APAC sem cobranca"};

const ErrorRecord kRaas{"RAS",
                        "RA_FLER",
                        "RA_INERPP",
                        "RAPA",
                        "RAPA_INSRG+RAPA_CMP+RAPA_UID+RAPA_CNSPC+RAPA_DTINI",
                        {{"RA_INSRG", "RAPA_INSRG"},
                         {"RA_CMP", "RAPA_CMP"},
                         {"RA_UID", "RAPA_UID"},
                         {"RA_CNSPCT", "RAPA_CNSPC"},
                         {"RA_DTINIC", "RAPA_DTINI"}},
                        "Proc.:",
                        "RAPA_PA",
                        "RAPA_",
                        "-> sem acoes"};

// Flag fields of a procedure line and the message family of each.
struct Family {
  const char* flag;
  const char* prefix;
};
constexpr Family kFamilies[] = {
    {"FLPA", "PAM"}, {"FLEMA", "ATI"}, {"FLQT", "QTD"}, {"FLER", "ERR"}};

// The table of `alias`; a table already open keeps its order and record.
xbase::Table* opened(const char* alias) {
  if (store().table(alias) == nullptr && !USAR(alias)) return nullptr;
  return store().table(alias);
}

// Puts a table back on its order and record when it goes out of scope.
class PositionGuard {
 public:
  explicit PositionGuard(xbase::Table* t) : t_(t), order_(t->order()), recno_(t->recno()) {}
  ~PositionGuard() {
    end_on_failure(t_->SetOrder(order_));
    end_on_failure(t_->GoTo(recno_));
  }
  PositionGuard(const PositionGuard&) = delete;
  PositionGuard& operator=(const PositionGuard&) = delete;

 private:
  xbase::Table* t_;
  int order_;
  uint32_t recno_;
};

bool has_errors(const ErrorRecord& k, const xbase::Table& header) {
  const std::string codes = field_value(header, k.codes);
  return codes.find_first_not_of(' ') != std::string::npos ||
         field_value(header, k.line_errors) == "S";
}

void add_code_lines(const ErrorRecord& k, const xbase::Table& header,
                    std::vector<std::string>* out) {
  const std::string codes = field_value(header, k.codes);
  for (size_t i = 0; i + 2 <= codes.size(); i += 2) {
    const std::string_view code = std::string_view(codes).substr(i, 2);
    if (code != "  ") out->push_back(fit("Corpo   - " + FMSGAPA(code), kLineWidth));
  }
}

std::string line_key(const ErrorRecord& k, const xbase::Table& t, bool header) {
  std::string key;
  for (const KeyField& f : k.key) key += field_value(t, header ? f.header : f.line);
  return key;
}

void add_procedure_lines(const ErrorRecord& k, const xbase::Table& header,
                         std::vector<std::string>* out) {
  xbase::Table* lines = opened(k.lines_alias);
  if (lines == nullptr) return;
  PositionGuard keep(lines);
  if (!select_order(k.lines_alias, k.lines_order)) return;
  const std::string key = line_key(k, header, true);
  end_on_failure(lines->Seek(key));
  bool any = false;
  for (; !lines->eof() && line_key(k, *lines, false) == key; end_on_failure(lines->Skip(1))) {
    any = true;
    const std::string label = k.label + field_value(*lines, k.label_field) + " - ";
    for (const Family& f : kFamilies) {
      const std::string flag = field_value(*lines, std::string(k.flag_prefix) + f.flag);
      if (flag != "0") out->push_back(fit(label + FMSGBPA(f.prefix + flag), kLineWidth));
    }
  }
  if (!any) out->push_back(fit(k.no_lines, kLineWidth));
}

// Answers whether the current record of the header table has errors and
// puts the lines of its window in `out`.
bool read_errors(const ErrorRecord& k, std::vector<std::string>* out) {
  SelectedTableGuard selected;
  const xbase::Table* header = opened(k.header_alias);
  if (header == nullptr || !has_errors(k, *header)) return false;
  add_code_lines(k, *header, out);
  if (field_value(*header, k.line_errors) == "S") add_procedure_lines(k, *header, out);
  return true;
}

void browse_lines(const std::vector<std::string>& lines) {
  const std::string title = "  M e n s a g e m  ";
  const size_t left = (kLineWidth - title.size()) / 2;
  browse_line_list({5, 3, 21, 76, 0, 5, 4, 20, 73},
                   std::string(left, '-') + title + std::string(kLineWidth - left - title.size(), '-'),
                   int(kLineWidth), lines);
}

bool show_errors(const ErrorRecord& k) {
  std::vector<std::string> lines;
  if (!read_errors(k, &lines)) return false;
  if (!lines.empty()) browse_lines(lines);
  return true;
}

}  // namespace

bool STEMERRO() { return show_errors(kApac); }
bool STEMRASERRO() { return show_errors(kRaas); }

}  // namespace kav
