// Budget files of the budget-programming program for an installation: the
// budget file (records scrambled field by field, with valid check values)
// and its values file, for any number of establishments and procedures,
// with one record corrupted on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

struct BudgetProcedure {
  std::string code;          // 9 digits
  std::string financing = "2";  // financing type of the budget rows
  std::string level = "4";   // level of apuration
  int64_t unit_cents = 1000;
  int64_t quantity = -1;     // of every row of the procedure; -1: varied (budget_quantity)
};

struct BudgetFilesSpec {
  std::string competence;  // AAAAMM: the open competence the files are made for
  std::string name = "ORCAMENTO";  // the budget file is NAME.IMP
  std::vector<std::string> establishments;  // CNES codes
  std::vector<BudgetProcedure> procedures;
  std::string version = "03.10";       // of the budget program, in both headers
  std::string municipality = "355030";  // of the values file's rows
  uint64_t corrupt_line = 0;  // line (the first record is line 2) with a wrong check field
  bool crlf = true;           // line end CR LF, else LF
  bool values_file = true;    // write the values file too
};

// `n` establishment codes with valid check digits, from 1000001 on.
std::vector<std::string> synthetic_establishments(int n);
// `n` procedure codes of financing "2" and level "4" that are not aggregate
// codes (their last three digits are never "000"), with varied values.
std::vector<BudgetProcedure> synthetic_procedures(int n);

// Checks the options: competence, codes, counts, the corrupted line.
Status check_budget_spec(const BudgetFilesSpec& spec);

// Writes NAME.IMP into `folder` (and its values file: "Valores_" +
// competence + ".VTP" from 201208, NAME.VPA before), replacing them. One
// record per establishment and procedure, establishments outermost.
Status write_budget_files(const std::string& folder, const BudgetFilesSpec& spec);

// The budget quantity of establishment `e` and procedure `p` of the files.
int64_t budget_quantity(size_t e, size_t p);

// The establishments of the registry kit in `kit_folder` that have an
// outpatient agreement (those the registry derivation keeps), read from
// the kit's files.
Status kit_outpatient_establishments(const std::string& kit_folder, const std::string& competence,
                                     std::vector<std::string>* out);

// The demo's budget of `competence` in the installation `folder`, as
// IMPORTA/DEMO.IMP and its values file: every procedure of the demo's
// reference kit for each establishment with an outpatient agreement in its
// registry kit (TXTCNES/competence).
Status write_demo_budget(const std::string& folder, const std::string& competence);

}  // namespace kav::kavfix
