#include "consistency/rules/patient_cpf_index.h"

#include <algorithm>
#include <cstring>

#include "base/file_system.h"
#include "base/trim.h"
#include "consistency/rules/chain_steps.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr std::string_view kTables[] = {"BPI", "BPIHST"};

void make_key(std::string_view cpf, std::string_view procedure, std::string_view competence,
              char* out) {
  SearchKey key;
  key.add(cpf, 11).add(procedure, 10).add(competence, 6);
  std::memcpy(out, key.view().data(), 27);
}

bool key_less(const char* a, const char* b) { return std::memcmp(a, b, 27) < 0; }

}  // namespace

void PatientCpfIndex::add_table(uint8_t which) {
  xbase::Table* t = open_reference(kTables[which]);
  if (t == nullptr) return;
  const int cpf = t->field_index("BPI_CPFPCT");
  const int procedure = t->field_index("BPI_PA");
  const int competence = t->field_index("BPI_CMP");
  if (cpf < 0 || procedure < 0 || competence < 0) return;
  const Status st = walk_records(*t, [&](Walk*) {
    if (!is_blank_or_zero(t->raw(cpf))) {
      Entry e;
      make_key(t->raw(cpf), t->raw(procedure), t->raw(competence), e.key);
      e.table = which;
      e.record = t->recno();
      entries_.push_back(e);
    }
    return Status::Ok();
  });
  if (!st.ok())
    store().ui().end_program("ERRO NO ARQUIVO " + base_name(t->path()) + ": " + st.message() +
                             " - RESTAURE A ULTIMA COPIA DE SEGURANCA");
}

void PatientCpfIndex::build() {
  built_ = true;
  for (uint8_t which = 0; which < 2; ++which) add_table(which);
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return key_less(a.key, b.key); });
}

std::vector<IndexedLine> PatientCpfIndex::find(std::string_view cpf, std::string_view procedure,
                                               std::string_view competence) {
  if (!built_) build();
  Entry wanted;
  make_key(cpf, procedure, competence, wanted.key);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), wanted,
                             [](const Entry& a, const Entry& b) { return key_less(a.key, b.key); });
  std::vector<IndexedLine> out;
  for (; it != entries_.end() && std::memcmp(it->key, wanted.key, 27) == 0; ++it)
    out.push_back({kTables[it->table], it->record});
  return out;
}

}  // namespace kav
