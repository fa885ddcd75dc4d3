// What the steps of the registry derivation share: the run, the kit's
// establishments as the first step found them, the replacement the new
// registry is written into, and the work tables of the competence folder.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "registry/cnes_import/cnes_import_run.h"
#include "registry/derivation/registry_replacement.h"
#include "xbase/table.h"

namespace kav {

// An establishment the derivation keeps in the registry.
struct KeptEstablishment {
  std::string code;          // CNES code
  std::string municipality;  // IBGE code, 6 digits
};

// The establishments of the kit by unit (UNIDADE_ID), all of them and the
// ones kept.
class KitUnits {
 public:
  void add(const std::string& unit, const std::string& code) { codes_[unit] = code; }
  void keep(const std::string& unit, const KeptEstablishment& e);
  // The code of a unit of the kit; null when the kit has no such unit.
  const std::string* code(const std::string& unit) const;
  // Every unit of the kit, in ascending order.
  std::vector<std::string> sorted_units() const;
  // The establishment of a unit, or with a code, that is kept; null when not.
  const KeptEstablishment* kept_unit(const std::string& unit) const;
  const KeptEstablishment* kept_code(std::string_view code) const;

 private:
  std::unordered_map<std::string, std::string> codes_;
  std::unordered_map<std::string, KeptEstablishment> kept_;         // by unit
  std::unordered_map<std::string, KeptEstablishment> kept_codes_;   // by code
};

struct Derivation {
  Derivation(const CnesImportRun& r, const RegistryReplacement& rep);

  const CnesImportRun& run;
  const RegistryReplacement& replacement;
  std::string competence;  // CTR_MVM
  std::string kit_type;    // character 25 of the kit header
  KitUnits units;
  // The municipalities of the kit's NFCES005 (state + municipality codes).
  std::set<std::string> municipalities;
  // The condition of management the kit gives the installation's
  // municipality; "" when it does not list it.
  std::string condition;
};

// An open work table of the run (a loaded kit file or a staging table).
Status work_table(std::string_view name, xbase::Table** out);

// Builds the index `tag`.NTX of the open work table `t` in the competence
// folder and attaches it.
Status add_order(const Derivation& d, xbase::Table& t, std::string_view tag,
                 std::string_view key);
// Makes the attached index `tag`.NTX the current order of `t`.
Status use_order(xbase::Table& t, std::string_view tag);

// Positions `t` (in its current order) on the first record whose key
// begins with `key`; *found tells whether there is one.
Status seek(xbase::Table& t, std::string_view key, bool* found);

// Visits the records whose key (in the current order) begins with `key`.
Status for_each_match(xbase::Table& t, std::string_view key, const std::function<Status()>& visit);

class StepProgress;

// Visits every record in the current order, counting each in the progress
// line of `label`, or in `progress`.
Status for_each_row(xbase::Table& t, const std::string& label, const std::function<Status()>& visit);
Status for_each_row(xbase::Table& t, StepProgress& progress, const std::function<Status()>& visit);

}  // namespace kav
