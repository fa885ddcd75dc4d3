#include "import_file_basis.h"

#include <memory>
#include <optional>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "shell/toolkit/header.h"
#include "xbase/table.h"

namespace kav::kavfix {

Status read_import_file_basis(const std::string& dir, ImportFileBasis* in) {
  KAV_RETURN_IF_ERROR(read_production_basis(dir, &in->basis));
  return read_import_file_secretariat(dir, in);
}

Status check_import_file_basis(const ImportFileBasis& in) {
  bool staffed = !in.basis.establishments.empty();
  for (const BasisEstablishment& e : in.basis.establishments)
    staffed = staffed && !e.professionals.empty();
  if (!staffed || in.basis.procedures.empty())
    return Status::Invalid("base sem procedimentos ou estabelecimentos com profissionais");
  return Status::Ok();
}

Status read_import_file_secretariat(const std::string& dir, ImportFileBasis* in) {
  const std::optional<std::string> path = resolve_path(dir + "/S_SS.DBF");
  if (!path) return Status::Invalid(dir + " nao tem a tabela S_SS.DBF");
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(*path, &t));
  if (t->record_count() > 0) {
    KAV_RETURN_IF_ERROR(t->GoTo(1));
    const auto field = [&](const char* name) {
      const int i = t->field_index(name);
      return i < 0 ? std::string() : std::string(t->raw(i));
    };
    in->unit = field("SS_UFIBGE");
    in->body_name = field("SS_NM");
    in->body_abbreviation = field("SS_SIGL");
    in->body_cnpj = field("SS_CGC");
    in->destination_kind = field("SS_IN") == "E" ? 'E' : 'M';
  }
  KAV_RETURN_IF_ERROR(t->Close());
  if (in->unit.size() != 2 || in->unit.find_first_not_of("0123456789") != std::string::npos)
    return Status::Invalid(dir + ": S_SS.DBF sem a UF da instalacao (SS_UFIBGE)");
  return Status::Ok();
}

std::string foreign_unit(const std::string& unit) { return unit == "35" ? "33" : "35"; }

Status import_file_path(const std::string& dir, const std::string& output,
                        const std::string& prefix, const std::string& name,
                        const std::string& competence, std::string* path) {
  if (!output.empty()) {
    *path = output;
    return Status::Ok();
  }
  if (name.empty() || name.size() > 15 ||
      name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") != std::string::npos)
    return Status::Invalid("--nome: de 1 a 15 letras maiusculas, digitos, - ou _: " + name);
  std::string folder = resolve_or_same(dir + "/IMPORTA");
  if (!is_folder(folder)) KAV_RETURN_IF_ERROR(file_system().MakeFolder(folder));
  *path = folder + "/" + prefix + name + "." + month_abbreviation(competence);
  return Status::Ok();
}

}  // namespace kav::kavfix
