// What the synthetic APAC and RAAS files of an installation are made of
// besides their options: the folder's production basis, the state of the
// installation and the secretariat that keys and receives the files; and
// where such a file goes.
#pragma once

#include <string>

#include "base/status.h"
#include "production_basis.h"

namespace kav::kavfix {

struct ImportFileBasis {
  ProductionBasis basis;
  std::string unit;  // SS_UFIBGE
  std::string body_name, body_abbreviation, body_cnpj;
  char destination_kind = 'M';
};

// Reads the basis of the installation `dir` (whose tables must be free).
Status read_import_file_basis(const std::string& dir, ImportFileBasis* out);

// Reads only the secretariat's part (S_SS) of that basis.
Status read_import_file_secretariat(const std::string& dir, ImportFileBasis* out);

// Invalid when `basis` lacks what a file is made of: procedures and
// establishments, each with a professional.
Status check_import_file_basis(const ImportFileBasis& basis);

// A unit of another state than `unit`.
std::string foreign_unit(const std::string& unit);

// The file: `output` when given, else IMPORTA/<prefix><name>.<month of
// competence> of the folder (made when missing). A name of more than 15
// characters or of others than capitals, digits, "-" and "_" is refused.
Status import_file_path(const std::string& dir, const std::string& output,
                        const std::string& prefix, const std::string& name,
                        const std::string& competence, std::string* path);

}  // namespace kav::kavfix
