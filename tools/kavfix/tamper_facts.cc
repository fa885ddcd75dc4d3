#include "tamper_facts.h"

#include <functional>
#include <memory>
#include <optional>

#include "base/file_resolver.h"
#include "identifiers.h"
#include "store/catalog.h"
#include "xbase/table.h"

namespace kav::kavfix {

namespace {

std::string trimmed(std::string_view v) {
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  return std::string(v);
}

// Gives every row of the table of `alias` in `dir` that is not deleted to
// `row`, in record order, with a reader of its fields by name.
Status each_row(const std::string& dir, std::string_view alias,
                const std::function<void(const std::function<std::string(const char*)>&)>& row) {
  const std::string file = find_catalog_entry(alias)->table_file();
  const std::optional<std::string> path = resolve_path(dir + "/" + file);
  if (!path) return Status::NotFound(dir + ": " + file + " nao encontrado");
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(*path, &t));
  const auto field = [&](const char* name) {
    const int f = t->field_index(name);
    return f < 0 ? std::string() : trimmed(t->raw(f));
  };
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    KAV_RETURN_IF_ERROR(t->GoTo(r));
    if (!t->deleted()) row(field);
  }
  return t->Close();
}

}  // namespace

Status TamperFacts::Read(const std::string& dir, bool budget) {
  KAV_RETURN_IF_ERROR(each_row(dir, "CTR", [&](const auto& f) { open = f("CTR_MVM"); }));
  KAV_RETURN_IF_ERROR(each_row(dir, "SS", [&](const auto& f) { manager = f("SS_GESTAO"); }));
  if (open.size() != 6) return Status::Invalid(dir + ": S_CTR sem competencia aberta");
  KAV_RETURN_IF_ERROR(each_row(dir, "UPS", [&](const auto& f) {
    if (first_establishment.empty()) first_establishment = f("UPS_ID");
    establishments.insert(f("UPS_ID"));
    if (!f("UPS_MNT").empty()) named.insert(f("UPS_MNT"));
  }));
  KAV_RETURN_IF_ERROR(each_row(dir, "MNT", [&](const auto& f) {
    maintainers.insert(f("MNT_ID") + f("MNT_CGCFI") + f("MNT_CGCDV"));
  }));
  KAV_RETURN_IF_ERROR(each_row(dir, "PA", [&](const auto& f) { procedures.insert(f("PA_ID")); }));
  if (!budget) return Status::Ok();
  const std::string consultation_code = consultation();
  return each_row(dir, "IPU", [&](const auto& f) {
    if (f("IPU_CMP") != open) return;
    if (budgeted.empty()) budgeted = f("IPU_PA");
    if (f("IPU_PA") == consultation_code) consulted.insert(f("IPU_UID") + f("IPU_TPFIN"));
  });
}

std::string TamperFacts::consultation() const {
  return open <= "201106" ? "030101004" : "030101007";
}

std::string TamperFacts::Fresh(const std::string& prefix, size_t width,
                               const std::set<std::string>& known) {
  uint64_t& serial = serials_[prefix];
  for (;;) {
    const std::string code = prefix + digits(++serial, int(width - prefix.size()));
    if (!known.count(code)) return code;
  }
}

}  // namespace kav::kavfix
