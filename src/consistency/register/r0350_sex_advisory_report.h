// The report of the sex advisories of a consistency run (R0350_SEXO): every
// row of ADVERTENCIA_SEXO in its index order, offered only when there is
// one.
#pragma once

namespace kav {

enum class SexAdvisoryReport {
  kNothing,  // no advisory: nothing offered
  kPrinted,
  kRefused,    // the operator gave up the output (told)
  kCancelled,  // Esc during the listing
  kFailed,     // the report could not be written (told)
};

SexAdvisoryReport print_sex_advisories();

}  // namespace kav
