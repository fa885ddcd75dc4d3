// The professional rows of the establishments' own staff (INCLUI_XUPSPRF):
// a link of LFCES021 whose professional is in LFCES018 gives a row of
// XUPSPRF with the link's dates, or with the data of the team of LFCES038
// the professional serves in under the same link; a team row of other
// dates gives a row of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "registry/derivation/derivation.h"
#include "registry/derivation/derivation_fields.h"

namespace kav {

// The order of the staged professional rows, written as the rows of the
// links are, for the look-ups of the services bought.
inline constexpr const char* kStagedProfessionalsTag = "XUPSPRF1";
inline constexpr const char* kStagedProfessionalsKey =
    "PRF_CNES + PRF_CBO + PRF_CNS + PRF_DTINI + PRF_DTFIM";

// What the rows of one LFCES021 link are made from.
struct StaffLink {
  std::string_view professional;  // PROF_ID
  std::string_view occupation;    // COD_CBO
  std::string_view card;          // COD_CNS
  std::string_view start;         // DT_INIATIV, DD/MM/AAAA
  int64_t hours = 0;              // CG_HORAAMB
};

// The names of LFCES018 by professional, as a seek on its order by
// PROF_ID finds them (the first record of an identifier), held in memory
// up to a number of professionals.
class ProfessionalNames {
 public:
  // Reads `people` in record order when it has no more than `most`
  // records; false in `*held` when it has more (nothing is kept).
  Status Load(xbase::Table& people, int id_field, int name_field, size_t name_width, size_t most,
              bool* held);
  // The name of the professional `id`; false when LFCES018 lacks it.
  bool Find(std::string_view id, std::string_view* name) const;
  void Clear();

 private:
  size_t Slot(std::string_view id) const;
  size_t id_width_ = 0, name_width_ = 0, entry_ = 0;
  std::string entries_;          // identifier and name, one after another
  std::vector<uint32_t> slots_;  // open addressing: entry number + 1, 0 free
};

class LinkProfessionals {
 public:
  // Binds the tables and begins gathering the keys of the order.
  Status Bind(const Derivation& d);
  // Writes the rows still held and the order, and attaches it; the names
  // held are let go first.
  Status Finish();
  // Reads the team rows of `unit`; called as the links of a new unit begin.
  Status LoadTeams(std::string_view unit);
  // The rows of the link for the establishment `code`.
  Status Add(const StaffLink& link, std::string_view code);

  // LFCES018 is held in memory up to this many professionals; beyond it
  // each link seeks its professional.
  static constexpr size_t kNamesHeld = 500000;

 private:
  struct Team {
    std::string municipality, area, sequence, bond, not_sus, minimum, microarea, start, end, ine;
  };
  // The name of the link's professional; false when LFCES018 lacks it.
  Status FindName(std::string_view id, std::string_view* name, bool* known);
  Status Append(const StaffLink& link, std::string_view code, const Team& team,
                std::string_view name);
  void Put(int field, std::string_view value);

  const Derivation* d_ = nullptr;
  xbase::Table *teams_ = nullptr, *people_ = nullptr, *rows_ = nullptr;
  std::string order_path_;
  ProfessionalNames names_;
  bool names_held_ = false;
  // The first team row of each professional and occupation of the unit.
  std::unordered_map<std::string, Team> unit_teams_;
  std::string team_key_;
  // Rows formatted whole, appended in batches; the one being formatted.
  std::optional<RowBatch> batch_;
  char* row_ = nullptr;
  int t_prof_, t_cbo_, t_mun_, t_area_, t_seq_, t_vinc_, t_nsus_, t_min_, t_micro_, t_ini_, t_fim_,
      t_ine_;
  int p_id_, p_name_;
  int r_cmp_, r_cnes_, r_mun_, r_area_, r_seq_, r_cns_, r_ini_, r_fim_, r_cbo_, r_vinc_, r_nsus_,
      r_min_, r_micro_, r_hours_, r_name_, r_ine_;
};

}  // namespace kav
