#include "consistency/bpa_rules/bpa_phase_walk.h"

#include "base/trim.h"
#include "store/record_walk.h"

namespace kav {

namespace {

// Lines of movements before this one are stale.
constexpr std::string_view kFirstMovement = "200801";

}  // namespace

std::string field_text(const xbase::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  return i < 0 || t.eof() ? std::string() : rtrim(t.raw(i));
}

Status walk_bpa_lines(const BpaPhase& phase, std::string_view alias, std::string_view uid_field,
                      std::string_view mvm_field,
                      const std::function<Status(xbase::Table&)>& judge) {
  xbase::Table* t = open_reference(alias);
  if (t == nullptr) return Status::IoError("tabela " + std::string(alias) + " nao abriu");
  const uint64_t total = t->record_count();
  uint64_t done = 0;
  return walk_records(*t, [&](Walk*) -> Status {
    ++done;
    if (!phase.establishment.empty() && field_text(*t, uid_field) != phase.establishment)
      return Status::Ok();
    if (phase.progress) phase.progress(done, total, field_text(*t, uid_field));
    if (field_text(*t, mvm_field) < kFirstMovement) return t->Delete();
    return judge(*t);
  });
}

bool has_line(const ReferenceIndex& index, std::string_view key) {
  xbase::Table* t = index.table();
  if (t == nullptr) return false;
  TablePosition keep(*t);
  IndexScope scope(index);
  return scope.seek(key) && scope.at_key(key);
}

}  // namespace kav
