// The professional rows of the establishments' own staff (INCLUI_XUPSPRF):
// a link of LFCES021 whose professional is in LFCES018 gives a row of
// XUPSPRF with the link's dates, or with the data of the team of LFCES038
// the professional serves in under the same link; a team row of other
// dates gives a row of its own.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "base/status.h"
#include "registry/derivation.h"

namespace kav {

// The order of the staged professional rows, written as the rows of the
// links are, for the look-ups of the services bought.
inline constexpr const char* kStagedProfessionalsTag = "XUPSPRF1";
inline constexpr const char* kStagedProfessionalsKey =
    "PRF_CNES + PRF_CBO + PRF_CNS + PRF_DTINI + PRF_DTFIM";

class LinkProfessionals {
 public:
  // Binds the tables and begins gathering the keys of the order.
  Status Bind(const Derivation& d);
  // Writes the order and attaches it.
  Status Finish();
  // Reads the team rows of `unit`; called as the links of a new unit begin.
  Status LoadTeams(std::string_view unit);
  // The rows of the current LFCES021 record `link` for the establishment
  // `code`.
  Status Add(const xbase::Table& link, std::string_view code);

 private:
  struct Team {
    std::string municipality, area, sequence, bond, not_sus, minimum, microarea, start, end, ine;
  };
  Status Append(const xbase::Table& link, std::string_view code, const Team& team,
                std::string_view name);

  const Derivation* d_ = nullptr;
  xbase::Table *teams_ = nullptr, *people_ = nullptr, *rows_ = nullptr;
  std::string order_path_;
  // The first team row of each professional and occupation of the unit.
  std::unordered_map<std::string, Team> unit_teams_;
  int t_prof_, t_cbo_, t_mun_, t_area_, t_seq_, t_vinc_, t_nsus_, t_min_, t_micro_, t_ini_, t_fim_,
      t_ine_;
  int p_name_;
  int l_prof_, l_cbo_, l_cns_, l_ini_, l_hours_;
  int r_cmp_, r_cnes_, r_mun_, r_area_, r_seq_, r_cns_, r_ini_, r_fim_, r_cbo_, r_vinc_, r_nsus_,
      r_min_, r_micro_, r_hours_, r_name_, r_ine_;
};

}  // namespace kav
