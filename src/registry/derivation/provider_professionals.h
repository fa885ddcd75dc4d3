// The professional rows an establishment gets with a service it buys: those
// of a national provider from the contracted professionals' file
// (IMPORTA_PROFTERC), or copies of a local provider's own rows
// (ALTERA_XUPSPRF). Neither is made for a provider that is the
// establishment itself, nor when the provider, establishment or occupation
// is blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "registry/derivation/derivation.h"

namespace kav {

// A professional of profterc.
struct ContractedProfessional {
  std::string provider;  // COD_CNES
  std::string cns, occupation, origin;
  int64_t hours = 0;       // CG_HORAAMB
  std::string start, end;  // DT_INIATIV, DT_FIMATIV (AAAAMMDD)
};

// Serving in `competence`: outpatient hours, started by then and not ended
// before; a blank end date is still open.
bool serving(const ContractedProfessional& p, const std::string& competence);

class ProviderProfessionals {
 public:
  // Binds the staged professional rows in their order XUPSPRF1.
  Status Bind(const Derivation& d);

  // IMPORTA_PROFTERC: the serving professionals of `group` (the provider's
  // rows of one occupation) that the establishment `code` does not have
  // yet, for the service `service`.
  Status ImportContracted(std::string_view provider, std::string_view code,
                          std::string_view occupation, std::string_view service,
                          const std::vector<ContractedProfessional>& group);
  // ALTERA_XUPSPRF: copies of the local provider's rows of the occupation.
  Status CopyLocal(std::string_view provider, std::string_view code, std::string_view occupation,
                   std::string_view service);

 private:
  const Derivation* d_ = nullptr;
  xbase::Table* rows_ = nullptr;
  int cmp_, cnes_, cns_, ini_, fim_, cbo_, vinc_, hours_, srvter_, tercei_, name_, ine_;
};

}  // namespace kav
