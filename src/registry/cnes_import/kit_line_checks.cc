#include "registry/cnes_import/kit_line_checks.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "base/line_reader.h"
#include "registry/cnes_import/cnes_kit_layouts.h"

namespace kav {

namespace {

std::string line_text(uint64_t n) { return "LINHA " + std::to_string(n); }

// The last position of `field` in the layout of `file`.
Status field_end(std::string_view file, const std::string& competence, std::string_view field,
                 size_t* end) {
  KitLayout layout;
  KAV_RETURN_IF_ERROR(kit_layout(file, competence, &layout));
  for (const KitField& f : layout.fields) {
    if (f.name == field) {
      *end = size_t(f.last);
      return Status::Ok();
    }
  }
  return Status::NotFound("campo " + std::string(field) + " fora do leiaute de " +
                          std::string(file));
}

// Calls `check` with the body of every line after the header (the line
// without its last `trailer` characters) and its number; a file without
// such lines is refused.
Status check_lines(const std::string& path, size_t trailer, size_t least,
                   const std::function<Status(std::string_view, uint64_t)>& check) {
  LineReader reader;
  Status st = reader.Open(path);
  if (!st.ok()) return Status::IoError("Erro de abertura : " + st.message());
  std::string_view line;
  reader.Next(&line);  // the header
  while (reader.Next(&line)) {
    const uint64_t n = reader.line_number();
    if (line.find('\0') != std::string_view::npos) {
      return Status::Corrupt(line_text(n) + " COM BYTES NULOS");
    }
    const std::string_view body = line.substr(0, line.size() - std::min(line.size(), trailer));
    if (body.size() < least) return Status::Corrupt(line_text(n) + " INCOMPLETA");
    KAV_RETURN_IF_ERROR(check(body, n));
  }
  if (!reader.status().ok()) return reader.status();
  if (reader.line_number() < 2) return Status::Corrupt("NENHUMA LINHA DE DADOS");
  return Status::Ok();
}

}  // namespace

bool is_cnes_code(std::string_view code) {
  return code.size() == 7 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Status check_establishment_lines(const std::string& path, const std::string& competence) {
  size_t end = 0;
  KAV_RETURN_IF_ERROR(field_end("LFCES004", competence, "CNES", &end));
  return check_lines(path, kKitTrailerSize, end,
                     [](std::string_view, uint64_t) { return Status::Ok(); });
}

Status check_profterc_lines(const std::string& path, const std::string& competence) {
  size_t end = 0;
  KAV_RETURN_IF_ERROR(field_end("profterc", competence, "COD_CBO", &end));
  return check_lines(path, 0, end, [](std::string_view body, uint64_t n) {
    if (is_cnes_code(body.substr(0, 7))) return Status::Ok();  // COD_CNES 1-7
    return Status::Corrupt(line_text(n) + " COM CNES INVALIDO");
  });
}

}  // namespace kav
