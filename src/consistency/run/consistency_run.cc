#include "consistency/run/consistency_run.h"

#include <memory>
#include <vector>

#include "consistency/apac_quotas/apac_quotas.h"
#include "consistency/apac_rules/apac_phase.h"
#include "consistency/bpa_rules/bpa_phases.h"
#include "consistency/bpa_rules/patient_quantities.h"
#include "consistency/raas_rules/raas_phase.h"
#include "consistency/register/occurrence_register.h"
#include "consistency/register/sex_advisory_table.h"
#include "consistency/rules/verdict.h"
#include "consistency/table_checks/table_checks.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

// The tables the run reads and writes, opened before anything is written.
constexpr const char* kRunTables[] = {"CTR",         "UPS",    "UPSPRF", "EMU",    "SRV",
                                      "EQUIPE",      "MNT",    "UPSHA",  "IPU",    "VPA",
                                      "APA",         "PAP",    "PRD",    "BPI",    "RAS",
                                      "RAPA",        "PRDHST", "BPIHST", "DPG",    "CNSQTD",
                                      "APCNES_TERC", "FORNEC", "PA",     "PACBO",  "PASRV",
                                      "PACID",       "PAPA",   "PAHA",   "PAIN",   "PADET",
                                      "PAREGR",      "CID",    "CD",     "CDN",    "CFA",
                                      "CADMUN",      "SS",     "PRFIRR", "FXAPAC", "FXRAAS"};
constexpr const char* kCepFrom = "201303";

Status open_run_tables(const std::string& open_competence) {
  std::vector<const char*> aliases(std::begin(kRunTables), std::end(kRunTables));
  if (open_competence >= kCepFrom) aliases.push_back("CEP");
  for (const char* alias : aliases)
    if (!USAR(alias)) return Status::IoError(std::string("tabela ") + alias + " nao abriu");
  return Status::Ok();
}

// Everything the phases wrote, work tables included, out to the files.
Status flush_run_tables() { return store().workspace().FlushAll(); }

// FOR_TMP blank in every supplier: the APAC phase marks those it finds.
Status blank_found_suppliers() {
  xbase::Table* t = open_reference("FORNEC");
  if (t == nullptr) return Status::IoError("tabela FORNEC nao abriu");
  const int mark = t->field_index("FOR_TMP");
  if (mark < 0) return Status::Ok();
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    KAV_RETURN_IF_ERROR(t->GoTo(r));
    if (t->raw(mark) != " ") KAV_RETURN_IF_ERROR(t->put(mark, ""));
  }
  return t->Flush();
}

Status empty_table(const char* alias) {
  xbase::Table* t = open_reference(alias);
  if (t == nullptr) return Status::IoError(std::string("tabela ") + alias + " nao abriu");
  return t->Zap();
}

class Run {
 public:
  Run(const RunChoice& choice, const RunHooks& hooks, std::string open)
      : choice_(choice), hooks_(hooks), open_(std::move(open)) {}

  Status Phases() {
    KAV_RETURN_IF_ERROR(OccurrenceRegister::Create(&register_));
    KAV_RETURN_IF_ERROR(create_sex_advisory_table());
    KAV_RETURN_IF_ERROR(registry_phase(Checks()));
    if (choice_.checks('A')) KAV_RETURN_IF_ERROR(Apacs());
    if (choice_.checks('C')) KAV_RETURN_IF_ERROR(BpaC());
    if (choice_.checks('I')) KAV_RETURN_IF_ERROR(BpaI());
    KAV_RETURN_IF_ERROR(payment_difference_phase(Checks()));
    KAV_RETURN_IF_ERROR(occupation_phase(Checks()));
    KAV_RETURN_IF_ERROR(PatientLimits());
    if (choice_.checks('R')) KAV_RETURN_IF_ERROR(Raas());
    return register_->Finish();
  }

  bool grave() const { return register_ != nullptr && register_->grave(); }

 private:
  void Step(const std::string& title) const {
    if (hooks_.step) hooks_.step(title);
  }
  void Progress(uint64_t done, uint64_t total, const std::string& record) const {
    if (hooks_.progress) hooks_.progress(done, total, record);
  }
  static void Offer(const std::function<void()>& report) {
    if (report) report();
  }

  // The progress of a phase that tells the establishment in hand.
  std::function<void(uint64_t, uint64_t, const std::string&)> ByEstablishment() const {
    return [this](uint64_t done, uint64_t total, const std::string& uid) {
      Progress(done, total, "CNES " + uid);
    };
  }

  TableChecks Checks() const { return {open_, register_.get(), hooks_.step, hooks_.progress}; }

  // The per-patient and contracted rows are this run's from the first
  // phase that adds to them.
  Status FreshPatientRows() {
    if (patient_rows_fresh_) return Status::Ok();
    patient_rows_fresh_ = true;
    KAV_RETURN_IF_ERROR(empty_table("CNSQTD"));
    return empty_table("APCNES_TERC");
  }

  Status Apacs() {
    Step("FASE 2/8 - CONSISTENCIA APAC");
    KAV_RETURN_IF_ERROR(FreshPatientRows());
    KAV_RETURN_IF_ERROR(create_quota_tables());
    ApacPhase phase;
    phase.open_competence = open_;
    phase.establishment = choice_.establishment;
    phase.shipment = choice_.shipment;
    phase.only_unchecked = choice_.only_unchecked;
    phase.occurrences = register_.get();
    phase.progress = [this](uint64_t done, uint64_t total, const std::string& record) {
      Progress(done, total, record);
    };
    uint64_t checked = 0;
    KAV_RETURN_IF_ERROR(apac_phase(phase, &checked));
    if (checked == 0 && choice_.instruments == 'A' && hooks_.notice)
      hooks_.notice("...NENHUMA APAC PARA PROCESSAR...");
    KAV_RETURN_IF_ERROR(register_->Flush());
    KAV_RETURN_IF_ERROR(flush_run_tables());
    QuotaPhase quotas;
    quotas.open_competence = open_;
    std::string current;
    quotas.progress = [this, current](const std::string& title, uint64_t done,
                                      uint64_t total) mutable {
      if (title != current) Step(current = title);
      Progress(done, total, "");
    };
    KAV_RETURN_IF_ERROR(lmc_quota(quotas));
    Offer(hooks_.lmc_report);
    KAV_RETURN_IF_ERROR(trastuzumab_quota(quotas));
    Offer(hooks_.trastuzumab_report);
    return Status::Ok();
  }

  BpaPhase Bpa() {
    BpaPhase phase;
    phase.open_competence = open_;
    phase.establishment = choice_.establishment;
    phase.occurrences = register_.get();
    phase.progress = ByEstablishment();
    return phase;
  }

  Status BpaC() {
    Step("FASE 3/8 - CONSISTENCIA BPA-C");
    return bpa_c_phase(Bpa());
  }

  Status BpaI() {
    Step("FASE 4/8 - CONSISTENCIA BPA-I");
    KAV_RETURN_IF_ERROR(FreshPatientRows());
    KAV_RETURN_IF_ERROR(bpa_i_phase(Bpa()));
    Offer(hooks_.sex_report);
    return Status::Ok();
  }

  Status PatientLimits() {
    PatientLimitsPhase phase;
    phase.open_competence = open_;
    phase.occurrences = register_.get();
    phase.step = hooks_.step;
    phase.progress = [this](uint64_t done, uint64_t total) { Progress(done, total, ""); };
    return patient_limits_phase(phase);
  }

  Status Raas() {
    Step("FASE 8/8 - VERIFICANDO RAAS");
    RaasPhase phase;
    phase.open_competence = open_;
    phase.establishment = choice_.establishment;
    phase.occurrences = register_.get();
    phase.progress = ByEstablishment();
    return raas_phase(phase);
  }

  const RunChoice& choice_;
  const RunHooks& hooks_;
  const std::string open_;
  std::unique_ptr<OccurrenceRegister> register_;
  bool patient_rows_fresh_ = false;
};

uint64_t rows_of_register() {
  xbase::Table* t = nullptr;
  if (!open_run_table(consiste_table(), &t).ok() || t == nullptr) return 0;
  return t->record_count();
}

}  // namespace

Status run_consistency(const RunChoice& choice, const RunHooks& hooks, RunOutcome* outcome) {
  *outcome = RunOutcome();
  if (control_field("CTR", "CTR_CRD") != "A")
    return Status::Invalid("O VALOR BRUTO JA FOI PROCESSADO.");
  const std::string open = control_field("CTR", "CTR_MVM");
  set_current_competence(open);
  KAV_RETURN_IF_ERROR(open_run_tables(open));
  if (!set_control_field("CTR", "CTR_CONS", "N"))
    return Status::IoError("tabela CTR nao pode ser gravada");
  KAV_RETURN_IF_ERROR(blank_found_suppliers());
  Run run(choice, hooks, open);
  const Status done = run.Phases();
  NERRO_67 = -1;
  KAV_RETURN_IF_ERROR(done);
  KAV_RETURN_IF_ERROR(flush_run_tables());
  outcome->findings = rows_of_register();
  outcome->grave = run.grave();
  if (!set_control_field("CTR", "CTR_CONS", outcome->grave ? "N" : "S"))
    return Status::IoError("tabela CTR nao pode ser gravada");
  return Status::Ok();
}

}  // namespace kav
