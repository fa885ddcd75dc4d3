// The BPA-I lines of patients known by their CPF, by CPF, procedure and
// competence: the temporary index with which the "97" exclusion finds the
// other lines of a patient who has no CNS. It is built from one pass over
// BPI and BPIHST on its first use in a session; a line found through it is
// read again to confirm it still holds the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav {

struct IndexedLine {
  std::string_view table;  // "BPI" or "BPIHST"
  uint32_t record;
};

class PatientCpfIndex {
 public:
  // The lines of `cpf` (11), `procedure` (10) and `competence` (6).
  std::vector<IndexedLine> find(std::string_view cpf, std::string_view procedure,
                                std::string_view competence);

 private:
  struct Entry {
    char key[27];  // CPF + procedure + competence
    uint8_t table;
    uint32_t record;
  };
  void build();
  void add_table(uint8_t which);

  bool built_ = false;
  std::vector<Entry> entries_;
};

}  // namespace kav
