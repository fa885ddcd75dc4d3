#include "base/competence.h"
#include "installation.h"
#include "reference_kit.h"
#include "state_writer.h"

namespace kav::kavfix {

namespace {

// The APAC numbers the state was granted (S_CFA): those of its own unit
// and of the kind "2" in each year of the twelve months before the open
// competence and of the open one, for start months from the first of
// those twelve to a year after the open competence.
TableRows granted_apac_numbers(const StateModel& m) {
  const Competence open = *Competence::parse(m.options.competence);
  const std::string from = open.add_months(-12)->text(), to = open.add_months(12)->text();
  TableRows t{"S_CFA", "CFAINICIAL, CFAFINAL, CFAAMINI, CFAAMFIN", {}};
  for (const std::string& year : {from.substr(2, 2), m.options.competence.substr(2, 2)}) {
    const std::string row =
        m.uf_code + year + "20000000|" + m.uf_code + year + "29999999|" + from + "|" + to;
    if (t.rows.empty() || t.rows.back() != row) t.rows.push_back(row);
  }
  return t;
}

}  // namespace

Status write_state_tables(const std::string& folder, const StateModel& m,
                          const StateProgress& progress) {
  KAV_RETURN_IF_ERROR(
      write_kit(folder, m.options.competence, state_kit_tables(m), [&](const TableRows& t) {
        if (progress) progress(std::string(t.file) + ".DBF", t.rows.size());
      }));
  KAV_RETURN_IF_ERROR(write_state_registry(folder, m, progress));
  KAV_RETURN_IF_ERROR(write_table(folder, granted_apac_numbers(m)));
  return write_state_budget(folder, m, progress);
}

Status make_state(const std::string& dir, const StateModel& m, bool force,
                  const StateProgress& progress) {
  InstallSpec spec;
  spec.uf = m.options.uf;
  spec.state = true;
  spec.competence = m.options.competence;
  // As after a registry import with the mapping version the kit asks for.
  spec.mapping_version = kDemoMappingVersion;
  KAV_RETURN_IF_ERROR(complete_spec(&spec));
  return install(dir, spec, force, [&](const std::string& folder) {
    return write_state_tables(folder, m, progress);
  });
}

}  // namespace kav::kavfix
