#include "production_writer.h"

#include <memory>
#include <string_view>

#include "base/file_resolver.h"
#include "base/file_set_replacement.h"
#include "base/folder_lock.h"
#include "production_apac.h"
#include "production_basis.h"
#include "production_raas.h"
#include "production_stamps.h"
#include "state_table_writer.h"
#include "store/catalog.h"
#include "xbase/table.h"

namespace kav::kavfix {

namespace {

const std::vector<std::string_view> kTables = {"PRD", "BPI", "BPIHST", "PRDHST"};
const std::vector<std::string_view> kApacTables = {"APA", "PAP"};
const std::vector<std::string_view> kRaasTables = {"RAS", "RAPA"};

// The APAC and RAAS production of a run, null where none is asked.
struct CareProduction {
  std::unique_ptr<ApacProduction> apac;
  std::unique_ptr<RaasProduction> raas;

  // The tables the run replaces.
  std::vector<std::string_view> tables() const {
    std::vector<std::string_view> out = kTables;
    if (apac) out.insert(out.end(), kApacTables.begin(), kApacTables.end());
    if (raas) out.insert(out.end(), kRaasTables.begin(), kRaasTables.end());
    return out;
  }
};

constexpr const char* kBpacColumns =
    "PRD_UID, PRD_CMP, PRD_FLH, PRD_SEQ, PRD_PA, PRD_CBO, PRD_IDADE, PRD_QT_P, PRD_MVM, PRD_ORG, "
    "PRD_TPFIN, PRD_RMS, PRD_FLPA, PRD_FLCBO, PRD_FLCA, PRD_FLIDA, PRD_FLQT, PRD_FLER";
constexpr const char* kBpaiColumns =
    "BPI_UID, BPI_CMP, BPI_CNSMED, BPI_CBO, BPI_FLH, BPI_SEQ, BPI_PA, BPI_CPFPCT, BPI_CNSPAC, "
    "BPI_NMPAC, BPI_DTNASC, BPI_SEXO, BPI_IBGE, BPI_DTATEN, BPI_CID, BPI_CATEN, BPI_NAUT, "
    "BPI_QT_P, BPI_QT_A, BPI_IDADE, BPI_MVM, BPI_ORG, BPI_TPFIN, BPI_RMS, BPI_FLPA, BPI_FLCID, "
    "BPI_FLCBO, BPI_FLCA, BPI_FLIDA, BPI_FLQT, BPI_FLER, BPI_RACA, BPI_ETNIA, BPI_NACIO, BPI_SRV, "
    "BPI_CSF, BPI_EQUIPE, BPI_CNPJ, BPI_CEPPCN, BPI_CDLOGR, BPI_LOGPCN, BPI_CPLPCN, BPI_NUMPCN, "
    "BPI_BAIRRO, BPI_DDD, BPI_TEL, BPI_EMAIL, BPI_INE, BPI_STRUA, BPI_SEMCPF";
constexpr const char* kKeyColumns = "PRD_CMP, PRD_UID, PRD_PA, PRD_INSRG";

// Tables of at least this many rows are reported every quarter too.
constexpr uint64_t kReportedRows = 100000;

using Row = std::vector<std::string>;
using Rows = std::function<Status(const std::function<Status(const Row&)>&)>;

// Writes the table of `alias` into `folder` from `rows`, `total` of them.
Status write_table(const std::string& folder, std::string_view alias, const char* columns,
                   uint64_t total, const ProductionProgress& progress, const Rows& rows) {
  std::unique_ptr<StateTableWriter> w;
  KAV_RETURN_IF_ERROR(StateTableWriter::Create(folder, alias, columns, &w));
  const uint64_t quarter = total >= kReportedRows ? total / 4 : 0;
  KAV_RETURN_IF_ERROR(rows([&](const Row& row) {
    KAV_RETURN_IF_ERROR(w->Add(row));
    if (progress && quarter > 0 && w->rows() % quarter == 0 && w->rows() < 4 * quarter)
      progress(w->file(), w->rows(), total);
    return Status::Ok();
  }));
  KAV_RETURN_IF_ERROR(w->Finish());
  if (progress) progress(w->file(), total, total);
  return Status::Ok();
}

// The flags a line is written with: the import's "0" for the lines of the
// open movement, those of a line the budget approved in the history.
Row bpai_row(const BpaILine& l, bool approved) {
  const std::string quantity = std::to_string(l.quantity);
  return {l.establishment,
          l.competence,
          l.professional,
          l.cbo,
          l.sheet,
          l.sequence,
          l.procedure,
          l.patient_cpf,
          l.patient_cns,
          l.name,
          l.birth_date,
          l.sex,
          l.municipality,
          l.date,
          l.cid,
          l.care,
          l.authorization,
          quantity,
          approved ? quantity : "0",
          std::to_string(l.age),
          l.movement,
          l.origin,
          l.financing,
          l.batch,
          "0",
          "0",
          "0",
          "0",
          "0",
          approved ? "K" : "0",
          "0",
          l.race,
          l.ethnic_group,
          l.nationality,
          l.service,
          l.service_class,
          l.team,
          l.supplier,
          l.cep,
          l.street_type,
          l.street,
          l.complement,
          l.number,
          l.district,
          l.ddd,
          l.phone,
          l.email,
          l.ine,
          l.homeless,
          l.without_cpf};
}

// Writes the headers of `records` into the table of `header`, then their
// rows into that of `rows`.
template <typename Records>
Status write_care(const std::string& folder, const Records& records, std::string_view header,
                  const char* header_columns, std::string_view rows, const char* row_columns,
                  const ProductionProgress& progress) {
  KAV_RETURN_IF_ERROR(
      write_table(folder, header, header_columns, records.count(), progress, [&](auto add) {
        return records.each([&](const CareRecord& r) { return add(r.header); });
      }));
  return write_table(folder, rows, row_columns, records.row_count(), progress, [&](auto add) {
    return records.each([&](const CareRecord& r) {
      for (const Row& row : r.rows) KAV_RETURN_IF_ERROR(add(row));
      return Status::Ok();
    });
  });
}

Status write_tables(const std::string& folder, const ProductionGenerator& g,
                    const CareProduction& care, const ProductionProgress& progress) {
  if (care.apac)
    KAV_RETURN_IF_ERROR(
        write_care(folder, *care.apac, "APA", kApaColumns, "PAP", kPapColumns, progress));
  if (care.raas)
    KAV_RETURN_IF_ERROR(
        write_care(folder, *care.raas, "RAS", kRasColumns, "RAPA", kRapaColumns, progress));
  const ProductionOptions& o = g.options();
  KAV_RETURN_IF_ERROR(write_table(folder, "PRD", kBpacColumns, o.bpac, progress, [&](auto add) {
    return g.bpac([&](const BpaCLine& l) {
      return add({l.establishment, l.competence, l.sheet, l.sequence, l.procedure, l.cbo,
                  std::to_string(l.age), std::to_string(l.quantity), l.movement, l.origin,
                  l.financing, l.batch, "0", "0", "0", "0", "0", "0"});
    });
  }));
  KAV_RETURN_IF_ERROR(write_table(folder, "BPI", kBpaiColumns, o.bpai, progress, [&](auto add) {
    return g.bpai([&](const BpaILine& l) { return add(bpai_row(l, false)); });
  }));
  KAV_RETURN_IF_ERROR(
      write_table(folder, "BPIHST", kBpaiColumns, o.history, progress, [&](auto add) {
        return g.history([&](const BpaILine& l) { return add(bpai_row(l, true)); });
      }));
  return write_table(folder, "PRDHST", kKeyColumns, g.history_key_count(), progress, [&](auto add) {
    return g.history_keys([&](const HistoryKey& k) {
      return add({k.competence, k.establishment, k.procedure, k.instrument});
    });
  });
}

// Refuses a folder whose production tables of `tables` hold rows.
Status refuse_filled(const std::string& dir, const std::vector<std::string_view>& tables) {
  for (const std::string_view alias : tables) {
    const std::string file = find_catalog_entry(alias)->table_file();
    const std::optional<std::string> path = resolve_path(dir + "/" + file);
    if (!path) continue;
    std::unique_ptr<xbase::Table> t;
    KAV_RETURN_IF_ERROR(xbase::Table::Open(*path, &t));
    const uint32_t rows = t->record_count();
    KAV_RETURN_IF_ERROR(t->Close());
    if (rows > 0)
      return Status::Invalid(dir + ": " + file + " ja tem " + std::to_string(rows) +
                             " registros; use --force para substituir a producao");
  }
  return Status::Ok();
}

}  // namespace

Status make_production(const std::string& dir, const ProductionOptions& options, bool force,
                       const ProductionProgress& progress, ProductionReport* report) {
  if (!resolve_path(dir + "/S_CTR.DBF"))
    return Status::Invalid(dir + " nao e uma instalacao do kav32 (sem S_CTR.DBF)");
  std::unique_ptr<FolderLock> lock;
  KAV_RETURN_IF_ERROR(FolderLock::Take(dir, &lock));
  // The new files of an earlier run cut short are put in place (complete)
  // or discarded before the tables are looked at.
  const std::string set_name = xbase::Table::replacement_set(dir + "/S_PRD.DBF");
  LeftReplacement left;
  KAV_RETURN_IF_ERROR(finish_file_set(dir, set_name, &left));
  ProductionBasis basis;
  KAV_RETURN_IF_ERROR(read_production_basis(dir, &basis));
  std::unique_ptr<ProductionGenerator> g;
  KAV_RETURN_IF_ERROR(ProductionGenerator::Create(basis, options, &g));
  const CarePlan plan(basis, options.seed);
  CareProduction care;
  KAV_RETURN_IF_ERROR(ApacProduction::Create(plan, options.apac, options.apac_history,
                                             options.care_faults, &care.apac));
  KAV_RETURN_IF_ERROR(RaasProduction::Create(plan, options.raas, options.raas_history,
                                             options.care_faults, &care.raas));
  const std::vector<std::string_view> tables = care.tables();
  if (!force) KAV_RETURN_IF_ERROR(refuse_filled(dir, tables));
  FileSetReplacement set(dir, set_name);
  KAV_RETURN_IF_ERROR(set.Begin());
  KAV_RETURN_IF_ERROR(write_tables(set.folder(), *g, care, progress));
  KAV_RETURN_IF_ERROR(stamp_new_tables(dir, set.folder(), tables));
  KAV_RETURN_IF_ERROR(set.Commit());
  if (report != nullptr) {
    *report = {basis.competence, g->earlier(),    options.bpac,
               options.bpai,     options.history, g->history_key_count()};
    report->apac = care.apac ? care.apac->count() : 0;
    report->apac_rows = care.apac ? care.apac->row_count() : 0;
    report->raas = care.raas ? care.raas->count() : 0;
    report->raas_rows = care.raas ? care.raas->row_count() : 0;
  }
  return Status::Ok();
}

}  // namespace kav::kavfix
