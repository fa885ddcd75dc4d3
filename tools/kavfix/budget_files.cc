#include "budget_files.h"

#include <algorithm>
#include <filesystem>

#include "base/competence.h"
#include "base/file_resolver.h"
#include "base/money.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "budget/budget_record.h"
#include "budget/values_file.h"
#include "reference_kit.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry_kit.h"
#include "store/financing_type.h"

namespace kav::kavfix {

namespace {

bool all_digits(const std::string& s, size_t n) {
  return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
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

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(trim(text.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

// The body lines of a registry kit file (header left out), each cut into
// the named fields of its layout.
Status kit_rows(const std::string& folder, const std::string& file, const std::string& competence,
                const std::vector<std::string>& fields, std::vector<std::vector<std::string>>* out) {
  KitLayout layout;
  KAV_RETURN_IF_ERROR(kit_layout(file, competence, &layout));
  const auto path = resolve_path(folder + "/" + file + ".txt");
  if (!path) return Status::NotFound("arquivo do kit nao encontrado: " + file);
  std::string text;
  KAV_RETURN_IF_ERROR(read_file(*path, &text));
  std::vector<const KitField*> found;
  for (const std::string& name : fields) {
    found.push_back(find_kit_field(layout, name));
    if (found.back() == nullptr) return Status::Invalid(file + " sem o campo " + name);
  }
  std::vector<std::string> lines = text_lines(text);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::vector<std::string> row;
    for (const KitField* f : found)
      row.push_back(line.size() >= size_t(f->first)
                        ? trim(std::string_view(line).substr(size_t(f->first - 1), size_t(f->width())))
                        : "");
    out->push_back(std::move(row));
  }
  return Status::Ok();
}

// The level of apuration a code stands for: a group, subgroup or form of
// organisation by its trailing zeros, else a procedure.
const char* level_of(std::string_view code) {
  if (code.size() == 9 && code.substr(2) == "0000000") return "1";
  if (code.size() == 9 && code.substr(4) == "00000") return "2";
  if (code.size() == 9 && code.substr(6) == "000") return "3";
  return "4";
}

// Every procedure of the demo's reference kit, at its catalogue value.
Status demo_procedures(const std::string& competence, std::vector<BudgetProcedure>* out) {
  for (const TableRows& t : demo_kit_tables(competence)) {
    if (t.file != "S_PA") continue;
    const std::vector<std::string> columns = split(t.columns, ',');
    const auto at = [&](const char* name) {
      return size_t(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    for (const std::string& row : t.rows) {
      const std::vector<std::string> v = split(row, '|');
      int64_t cents = 0;
      if (v.size() <= std::max({at("PA_ID"), at("PA_TOTAL"), at("PA_CTF")}) ||
          !parse_money(v[at("PA_TOTAL")], &cents).ok())
        return Status::Invalid("linha do S_PA do kit: " + row);
      const std::string& code = v[at("PA_ID")];
      out->push_back({code, TIPO_FINANC(v[at("PA_CTF")]), level_of(code), cents, -1});
    }
  }
  return Status::Ok();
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

Status kit_outpatient_establishments(const std::string& kit_folder, const std::string& competence,
                                     std::vector<std::string>* out) {
  std::vector<std::vector<std::string>> units, agreements;
  KAV_RETURN_IF_ERROR(kit_rows(kit_folder, "LFCES004", competence, {"UNIDADE_ID", "CNES"}, &units));
  KAV_RETURN_IF_ERROR(
      kit_rows(kit_folder, "NFCES073", competence, {"UNIDADE_ID", "AMBULATORI"}, &agreements));
  for (const auto& u : units)
    for (const auto& a : agreements)
      if (a[0] == u[0] && a[1] == "1") out->push_back(u[1]);
  return Status::Ok();
}

Status write_demo_budget(const std::string& folder, const std::string& competence) {
  BudgetFilesSpec spec;
  spec.competence = competence;
  spec.name = "DEMO";
  KAV_RETURN_IF_ERROR(
      kit_outpatient_establishments(folder + "/TXTCNES/" + competence, competence, &spec.establishments));
  KAV_RETURN_IF_ERROR(demo_procedures(competence, &spec.procedures));
  return write_budget_files(folder + "/IMPORTA", spec);
}

}  // namespace kav::kavfix
