// The findings of the registry derivation, written to ERROS of the
// competence folder for the operator.
#pragma once

#include <string_view>

#include "base/status.h"
#include "xbase/table.h"

namespace kav {

class Findings {
 public:
  // Binds the open ERROS.
  static Status Open(Findings* out);
  // A finding `code` about the establishment (or maintainer) `ups` of
  // `municipality`; one already written is not repeated.
  Status Add(std::string_view code, std::string_view ups, std::string_view municipality,
             std::string_view message);

 private:
  xbase::Table* erros_ = nullptr;
  int municipio_ = 0, ups_ = 0, ordem_ = 0, erro_ = 0;
};

}  // namespace kav
