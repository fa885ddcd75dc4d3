#include "budget_files.h"

#include <algorithm>
#include <filesystem>

#include "base/competence.h"
#include "base/replacing_file.h"
#include "budget/budget_record.h"
#include "budget/values_file.h"

namespace kav::kavfix {

namespace {

std::string digits(uint64_t n, int width) {
  std::string s = std::to_string(n);
  if (int(s.size()) > width) s = s.substr(s.size() - size_t(width));
  return std::string(size_t(width) - s.size(), '0') + s;
}

bool all_digits(const std::string& s, size_t n) {
  return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}

// CNES check digit: modulo 11 of the six digits weighted 7 to 2.
std::string cnes_code(uint64_t n) {
  const std::string s = digits(n, 6);
  int sum = 0;
  for (int i = 0; i < 6; ++i) sum += (s[size_t(i)] - '0') * (7 - i);
  const int r = sum % 11;
  return s + char('0' + (r > 1 ? 11 - r : 0));
}

// A wrong check field: the right one moved, kept within 1111-2221.
std::string wrong_check(std::string_view record) {
  return std::to_string((budget_check_value(record) - 1111 + 1) % 1111 + 1111);
}

Status budget_text(const BudgetFilesSpec& spec, ReplacingFile* out) {
  const Scrambling s = budget_scrambling(spec.competence);
  const std::string eol = spec.crlf ? "\r\n" : "\n";
  std::string version = spec.version;
  version.resize(9, ' ');
  const std::string head = "FPO" + spec.competence + version + " ";
  KAV_RETURN_IF_ERROR(out->Append(scramble(s, head) + std::string(kBudgetLineWidth - head.size(), ' ') + eol));
  uint64_t line = 1;
  std::string record;
  for (size_t e = 0; e < spec.establishments.size(); ++e) {
    for (size_t p = 0; p < spec.procedures.size(); ++p) {
      const BudgetProcedure& proc = spec.procedures[p];
      BudgetRow row;
      row.competence = spec.competence;
      row.establishment = spec.establishments[e];
      row.procedure = proc.code;
      row.financing = proc.financing;
      row.level = proc.level;
      row.quantity = proc.quantity >= 0 ? proc.quantity : budget_quantity(e, p);
      row.unit_cents = proc.unit_cents;
      row.total_cents = row.quantity * proc.unit_cents;
      KAV_RETURN_IF_ERROR(format_budget_record(row, true, &record));
      if (++line == spec.corrupt_line) record.replace(kCheckedWidth, 4, wrong_check(record));
      KAV_RETURN_IF_ERROR(out->Append(scramble_budget_record(s, record) + eol));
    }
  }
  return Status::Ok();
}

// A values line of the current layout (from 201208) for procedure `p`.
std::string values_line(const BudgetFilesSpec& spec, const BudgetProcedure& p) {
  const int64_t part = p.unit_cents / 10;
  return spec.competence + p.code + "1" + spec.municipality + "0" + "2" + digits(uint64_t(part), 8) +
         digits(0, 8) + digits(uint64_t(part), 8) + "06" + "060000";
}

// A values line of the layout before 201208.
std::string old_values_line(const BudgetFilesSpec& spec, const BudgetProcedure& p) {
  return spec.competence + p.code + digits(uint64_t(p.unit_cents), 15) +
         digits(uint64_t(p.unit_cents / 10), 15) + digits(uint64_t(p.unit_cents - p.unit_cents / 10), 15);
}

Status values_text(const BudgetFilesSpec& spec, ReplacingFile* out) {
  const std::string eol = spec.crlf ? "\r\n" : "\n";
  const bool current = spec.competence >= "201208";
  if (current) {
    std::string version = spec.version;
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    version.resize(9, ' ');
    KAV_RETURN_IF_ERROR(out->Append(spec.competence + version + eol));
  }
  for (const BudgetProcedure& p : spec.procedures)
    KAV_RETURN_IF_ERROR(out->Append((current ? values_line(spec, p) : old_values_line(spec, p)) + eol));
  return Status::Ok();
}

Status write_file(const std::string& path, const BudgetFilesSpec& spec,
                  Status (*text)(const BudgetFilesSpec&, ReplacingFile*)) {
  ReplacingFile out(path);
  KAV_RETURN_IF_ERROR(out.Open());
  KAV_RETURN_IF_ERROR(text(spec, &out));
  return out.Commit();
}

}  // namespace

std::vector<std::string> synthetic_establishments(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(cnes_code(100000 + uint64_t(i)));
  return out;
}

std::vector<BudgetProcedure> synthetic_procedures(int n) {
  std::vector<BudgetProcedure> out;
  for (int i = 0; i < n; ++i) {
    const uint64_t number = 1000 * uint64_t(i / 999) + uint64_t(i % 999) + 1;
    out.push_back({"03" + digits(number, 7), "2", "4", 250 + int64_t(i % 97) * 135, -1});
  }
  return out;
}

int64_t budget_quantity(size_t e, size_t p) { return 1 + int64_t((e * 7 + p * 13) % 250); }

Status check_budget_spec(const BudgetFilesSpec& spec) {
  if (!Competence::parse(spec.competence))
    return Status::Invalid("competencia invalida: " + spec.competence + " (AAAAMM)");
  if (spec.name.empty() || spec.name.find('/') != std::string::npos)
    return Status::Invalid("nome de arquivo invalido: " + spec.name);
  for (const std::string& e : spec.establishments)
    if (!all_digits(e, 7)) return Status::Invalid("CNES deve ter 7 digitos: " + e);
  for (const BudgetProcedure& p : spec.procedures) {
    if (!all_digits(p.code, 9)) return Status::Invalid("procedimento deve ter 9 digitos: " + p.code);
    if (p.unit_cents < 0) return Status::Invalid("valor negativo: " + p.code);
  }
  if (!all_digits(spec.municipality, 6)) return Status::Invalid("municipio deve ter 6 digitos");
  const uint64_t records = uint64_t(spec.establishments.size()) * spec.procedures.size();
  if (spec.corrupt_line != 0 && (spec.corrupt_line < 2 || spec.corrupt_line > records + 1))
    return Status::Invalid("linha a corromper fora dos registros (2 a " + std::to_string(records + 1) + ")");
  return Status::Ok();
}

Status write_budget_files(const std::string& folder, const BudgetFilesSpec& spec) {
  KAV_RETURN_IF_ERROR(check_budget_spec(spec));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Status::IoError("pasta " + folder + " nao foi criada: " + ec.message());
  const std::string budget = folder + "/" + spec.name + ".IMP";
  KAV_RETURN_IF_ERROR(write_file(budget, spec, budget_text));
  if (!spec.values_file) return Status::Ok();
  return write_file(values_file_path(budget, spec.competence), spec, values_text);
}

}  // namespace kav::kavfix
