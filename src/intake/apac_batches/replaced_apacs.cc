#include "intake/apac_batches/replaced_apacs.h"

#include <cstdio>
#include <string>

#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kApacsByMovement("APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM");
const ReferenceIndex kApacsByNumber("APA", "APA_NUM + APA_CMP");
const ReferenceIndex kLinesByApac("PAP", "PAP_NUM + PAP_CMP + PAP_SEQ");

// The PAP lines of each (number, competence), of `movement` only when it
// is given.
Status add_lines(const std::vector<std::pair<std::string, std::string>>& apacs,
                 std::string_view movement, ReplacedBatch* out) {
  if (apacs.empty()) return Status::Ok();
  IndexScope lines(kLinesByApac);
  if (lines.table() == nullptr) return Status::NotFound("S_PAP nao pode ser aberta");
  for (const auto& [number, cmp] : apacs) {
    SearchKey key;
    key.add(number, 13).add(cmp, 6);
    for (lines.seek(key.view()); lines.at_key(key.view()); lines.skip())
      if (movement.empty() || lines.field("PAP_MVM") == movement)
        out->lines.push_back(lines.table()->recno());
  }
  return Status::Ok();
}

}  // namespace

Status APAGAREMES(std::string_view movement, std::string_view competence, int batch,
                  std::string_view generated, ReplacedBatch* out) {
  *out = {};
  if (batch < 0 || batch > 9999) return Status::Invalid("remessa fora de 0000-9999");
  char rms[8];
  std::snprintf(rms, sizeof rms, "%04d", batch);
  IndexScope apacs(kApacsByMovement);
  if (apacs.table() == nullptr) return Status::NotFound("S_APA nao pode ser aberta");
  SearchKey by_movement;
  by_movement.add(movement, 6);
  std::vector<std::pair<std::string, std::string>> numbers;  // number, competence
  for (apacs.seek(by_movement.view()); apacs.at_key(by_movement.view()); apacs.skip()) {
    if (apacs.field("APA_CMP") != competence || apacs.field("APA_RMS") != rms ||
        apacs.field("APA_DTGER") != generated)
      continue;
    out->apacs.push_back(apacs.table()->recno());
    numbers.emplace_back(apacs.field("APA_NUM"), apacs.field("APA_CMP"));
  }
  return add_lines(numbers, movement, out);
}

Status stored_apacs_replaced(const std::vector<std::string>& numbers, std::string_view competence,
                             ReplacedBatch* out) {
  *out = {};
  IndexScope apacs(kApacsByNumber);
  if (apacs.table() == nullptr) return Status::NotFound("S_APA nao pode ser aberta");
  std::vector<std::pair<std::string, std::string>> all;
  for (const std::string& number : numbers) {
    SearchKey key;
    key.add(number, 13).add(competence, 6);
    for (apacs.seek(key.view()); apacs.at_key(key.view()); apacs.skip())
      out->apacs.push_back(apacs.table()->recno());
    all.emplace_back(number, std::string(competence));
  }
  return add_lines(all, "", out);
}

}  // namespace kav
