#include "budget/budget_record.h"

#include "shell/common/cripta_position_scrambling.h"
#include "shell/common/embaralha_substitution.h"

namespace kav {

namespace {

// `value` as `width` zero-padded digits.
Status digits(int64_t value, int width, std::string* out) {
  std::string s = std::to_string(value);
  if (value < 0 || int(s.size()) > width)
    return Status::Invalid("valor " + s + " nao cabe em " + std::to_string(width) + " digitos");
  out->append(size_t(width) - s.size(), '0');
  out->append(s);
  return Status::Ok();
}

void text(std::string_view value, int width, std::string* out) {
  const size_t n = std::min(value.size(), size_t(width));
  out->append(value.substr(0, n));
  out->append(size_t(width) - n, ' ');
}

// Applies `f` to every field of `line` on its own; a field the line is
// too short for is taken as far as it goes and padded with blanks after.
template <typename F>
std::string per_field(std::string_view line, F f) {
  std::string out;
  out.reserve(kBudgetRecordWidth);
  for (const BudgetFieldSpan& s : kBudgetFieldSpans) {
    const size_t first = size_t(s.first - 1);
    std::string part = first < line.size() ? f(line.substr(first, size_t(s.width))) : std::string();
    part.resize(size_t(s.width), ' ');
    out += part;
  }
  return out;
}

}  // namespace

int budget_check_value(std::string_view record) {
  int sum = 0;
  for (const char c : record.substr(0, kCheckedWidth))
    if (c >= '0' && c <= '9') sum += c - '0';
  return sum % 1111 + 1111;
}

Scrambling budget_scrambling(std::string_view competence) {
  return competence >= "201408" ? Scrambling::kSubstitution : Scrambling::kShift;
}

std::string scramble(Scrambling s, std::string_view text) {
  return s == Scrambling::kSubstitution ? EMBARALHA(text) : CRIPTA(text);
}

std::string unscramble(Scrambling s, std::string_view text) {
  return s == Scrambling::kSubstitution ? DESEMBARALHA(text) : DECRIPTA(text);
}

std::string unscramble_budget_record(Scrambling s, std::string_view line) {
  if (s == Scrambling::kSubstitution) {
    // The substitution does not depend on the position: the fields, which
    // cover the record end to end, come out the same unscrambled together.
    std::string out = DESEMBARALHA(line.substr(0, std::min(line.size(), kBudgetRecordWidth)));
    out.resize(kBudgetRecordWidth, ' ');
    return out;
  }
  return per_field(line, [s](std::string_view field) { return unscramble(s, field); });
}

std::string scramble_budget_record(Scrambling s, std::string_view record) {
  return per_field(record, [s](std::string_view field) { return scramble(s, field); });
}

Status format_budget_record(const BudgetRow& row, bool whole, std::string* out) {
  std::string r;
  r.reserve(kBudgetRecordWidth);
  text(row.competence, 6, &r);
  text(row.establishment, 7, &r);
  text(row.procedure, 9, &r);
  text(row.financing, 1, &r);
  text(row.level, 1, &r);
  const int64_t budget[] = {row.quantity, row.unit_cents, row.total_cents};
  const int64_t production[] = {row.presented_quantity, row.presented_unit, row.presented_total,
                                row.approved_quantity,  row.approved_unit,  row.approved_total};
  for (int i = 0; i < 3; ++i)
    KAV_RETURN_IF_ERROR(digits(budget[i], kBudgetFieldSpans[int(BudgetField::kQuantity) + i].width, &r));
  if (whole) {
    for (int i = 0; i < 6; ++i)
      KAV_RETURN_IF_ERROR(
          digits(production[i], kBudgetFieldSpans[int(BudgetField::kPresentedQuantity) + i].width, &r));
    KAV_RETURN_IF_ERROR(digits(budget_check_value(r), 4, &r));
  }
  *out = std::move(r);
  return Status::Ok();
}

}  // namespace kav
