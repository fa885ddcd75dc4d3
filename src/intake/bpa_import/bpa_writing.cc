#include "intake/bpa_import/bpa_writing.h"

#include <cstdio>
#include <span>
#include <unordered_set>

#include "base/trim.h"
#include "base/val.h"
#include "consistency/bpa_rules/crit_equipe.h"
#include "consistency/bpa_rules/crit_fler.h"
#include "consistency/rules/credit_assignment.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/crit_cid.h"
#include "consistency/rules/crit_idade.h"
#include "consistency/rules/crit_pa.h"
#include "consistency/rules/crit_qt.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/patient_checks.h"
#include "store/financing_type.h"
#include "store/table_numbers.h"

namespace kav {

namespace {

// A field of the table filled straight from a slot of the work line.
struct Copy {
  std::string_view field;
  Slot WorkSlots::*slot;
};

const Copy kConsolidated[] = {{"PRD_UID", &WorkSlots::ups}, {"PRD_CMP", &WorkSlots::cmp},
                              {"PRD_FLH", &WorkSlots::flh}, {"PRD_SEQ", &WorkSlots::seq},
                              {"PRD_PA", &WorkSlots::pa},   {"PRD_CBO", &WorkSlots::cbo},
                              {"PRD_ORG", &WorkSlots::org}};

const Copy kIndividual[] = {{"BPI_UID", &WorkSlots::ups},       {"BPI_CMP", &WorkSlots::cmp},
                            {"BPI_CNSMED", &WorkSlots::cnsme},  {"BPI_CBO", &WorkSlots::cbo},
                            {"BPI_FLH", &WorkSlots::flh},       {"BPI_SEQ", &WorkSlots::seq},
                            {"BPI_PA", &WorkSlots::pa},         {"BPI_CPFPCT", &WorkSlots::cpfpc},
                            {"BPI_CNSPAC", &WorkSlots::cnspa},  {"BPI_NMPAC", &WorkSlots::nmpac},
                            {"BPI_DTNASC", &WorkSlots::dtnas},  {"BPI_SEXO", &WorkSlots::sexo},
                            {"BPI_IBGE", &WorkSlots::ibge},     {"BPI_DTATEN", &WorkSlots::dtate},
                            {"BPI_CID", &WorkSlots::cid},       {"BPI_CATEN", &WorkSlots::caten},
                            {"BPI_NAUT", &WorkSlots::naut},     {"BPI_ORG", &WorkSlots::org},
                            {"BPI_RACA", &WorkSlots::raca},     {"BPI_ETNIA", &WorkSlots::etnia},
                            {"BPI_NACIO", &WorkSlots::nacio},   {"BPI_SRV", &WorkSlots::srv},
                            {"BPI_CSF", &WorkSlots::csf},       {"BPI_EQUIPE", &WorkSlots::equip},
                            {"BPI_CNPJ", &WorkSlots::cnpj},     {"BPI_CEPPCN", &WorkSlots::ceppcn},
                            {"BPI_CDLOGR", &WorkSlots::cdlogr}, {"BPI_LOGPCN", &WorkSlots::logpcn},
                            {"BPI_CPLPCN", &WorkSlots::cplpcn}, {"BPI_NUMPCN", &WorkSlots::numpcn},
                            {"BPI_BAIRRO", &WorkSlots::bairro}, {"BPI_DDD", &WorkSlots::ddd},
                            {"BPI_TEL", &WorkSlots::tel},       {"BPI_EMAIL", &WorkSlots::email},
                            {"BPI_INE", &WorkSlots::ine},       {"BPI_STRUA", &WorkSlots::strua},
                            {"BPI_SEMCPF", &WorkSlots::semcpf}};

// The fields each line sets beyond the copies, by their common suffix.
enum Computed {
  kIdade,
  kQtP,
  kMvm,
  kTpfin,
  kRms,
  kFlpa,
  kFlcbo,
  kFlca,
  kFlida,
  kFlqt,
  kFler,
  kFlcid,
  kComputed
};
constexpr std::string_view kSuffixes[kComputed] = {"IDADE", "QT_P", "MVM",   "TPFIN",
                                                   "RMS",   "FLPA", "FLCBO", "FLCA",
                                                   "FLIDA", "FLQT", "FLER",  "FLCID"};

// Records of one table put together in memory and appended in batches.
class Appender {
 public:
  static constexpr size_t kBatchBytes = 1 << 20;

  Appender(xbase::Table* t, std::string_view prefix, std::span<const Copy> copies)
      : t_(t), prefix_(prefix), copies_(copies) {}

  Status Bind() {
    blank_.assign(size_t(t_->record_length()), ' ');
    for (const Copy& c : copies_) {
      int f = 0;
      KAV_RETURN_IF_ERROR(field_index(*t_, c.field, &f));
      copy_fields_.push_back(f);
    }
    for (int i = 0; i < kComputed; ++i) {
      computed_[i] = -1;
      const std::string name = std::string(prefix_) + std::string(kSuffixes[i]);
      if (t_->field_index(name) >= 0) KAV_RETURN_IF_ERROR(field_index(*t_, name, &computed_[i]));
    }
    return Status::Ok();
  }

  // Starts the record of a line: blank, then the copied fields.
  void Begin(const WorkLine& l) {
    record_ = blank_;
    const WorkSlots& s = WorkSlots::get();
    for (size_t i = 0; i < copies_.size(); ++i) Put(copy_fields_[i], l[s.*(copies_[i].slot)]);
  }
  void Put(int field, std::string_view value) {
    const xbase::Field& f = t_->fields()[size_t(field)];
    const size_t n = std::min(value.size(), size_t(f.def.width));
    record_.replace(size_t(f.offset), n, value.substr(0, n));
  }
  void Set(Computed c, std::string_view value) {
    if (computed_[c] >= 0) Put(computed_[c], value);
  }
  Status Number(Computed c, int64_t value) {
    if (computed_[c] < 0) return Status::Ok();
    std::string text;
    KAV_RETURN_IF_ERROR(scaled_text(t_->fields()[size_t(computed_[c])].def, value, 0, &text));
    Put(computed_[c], text);
    return Status::Ok();
  }
  Status End() {
    batch_ += record_;
    return batch_.size() >= kBatchBytes ? Flush() : Status::Ok();
  }
  Status Flush() {
    if (batch_.empty()) return Status::Ok();
    const Status st = t_->AppendRecords(batch_);
    batch_.clear();
    return st;
  }

 private:
  xbase::Table* t_;
  std::string_view prefix_;
  std::span<const Copy> copies_;
  std::vector<int> copy_fields_;
  int computed_[kComputed];
  std::string blank_, record_, batch_;
};

std::string flag(std::string_view v) {
  return v.empty() ? std::string("0") : std::string(v.substr(0, 1));
}

// The patient, attendance and address data of a BPA-I line as the record
// checks read them.
FlerLine fler_line(const WorkLine& l) {
  const WorkSlots& s = WorkSlots::get();
  const auto t = [&](Slot x) { return rtrim(l[x]); };
  FlerLine f;
  f.kind = "BPI";
  f.competence = t(s.cmp);
  f.establishment = t(s.ups);
  f.procedure = t(s.pa);
  f.sheet = t(s.flh);
  f.sequence = t(s.seq);
  f.cbo = t(s.cbo);
  f.professional_cns = t(s.cnsme);
  f.origin = t(s.org);
  f.patient_name = t(s.nmpac);
  f.municipality = t(s.ibge);
  f.sex = t(s.sexo);
  f.race = t(s.raca);
  f.ethnic_group = t(s.etnia);
  f.nationality = t(s.nacio);
  f.birth_date = t(s.dtnas);
  f.attendance_date = t(s.dtate);
  f.care_character = t(s.caten);
  f.patient_cns = t(s.cnspa);
  f.patient_cpf = t(s.cpfpc);
  f.postal_code = t(s.ceppcn);
  f.street_type = t(s.cdlogr);
  f.district = t(s.bairro);
  f.street = t(s.logpcn);
  f.house_number = t(s.numpcn);
  f.may_repeat = false;  // the verification left no line in another's place
  return f;
}

class Writer {
 public:
  Writer(const BpaHeader& header, const std::string& open, xbase::Table* prd, xbase::Table* bpi)
      : header_(header),
        open_(open),
        batch_(pad_left(std::to_string(val_int(header.control())), 4, '0')),
        prd_(prd, "PRD_", kConsolidated),
        bpi_(bpi, "BPI_", kIndividual) {}

  Status Bind() {
    KAV_RETURN_IF_ERROR(prd_.Bind());
    return bpi_.Bind();
  }

  Status Line(const WorkLine& l, WrittenLines* out) {
    const WorkSlots& s = WorkSlots::get();
    const std::string cnes(l[s.ups]);
    if (seen_.insert(cnes).second) out->establishments.push_back(cnes);
    const bool individual = l.kind() == 'I';
    Appender& a = individual ? bpi_ : prd_;
    RuleLine rule;
    rule.procedure = rtrim(l[s.pa]);
    rule.establishment = rtrim(l[s.ups]);
    rule.competence = rtrim(l[s.cmp]);
    rule.origin = individual ? "BPI" : "BPA";
    rule.program = header_.label;
    rule.age = static_cast<int>(val_int(l[s.idade]));
    const ProcedureFacts& facts = RuleSession::current().procedure(rule.competence, rule.procedure);
    std::string pa = std::string(1, CRIT_PA(rule).code), cbo, age, cid = "0", fler = "0";
    int64_t age_written = rule.age;
    if (!individual) {
      cbo = flag(CRIT_ATI(l[s.cbo], l[s.ups], l[s.cmp], l[s.pa], false, "BPA", header_.label));
      if (facts.age_rule == "N") age_written = 999;
      age = flag(CRIT_IDADE(int(age_written), l[s.cmp], l[s.pa], "BPA"));
    } else {
      age = flag(CRIT_IDADE(rule.age, l[s.cmp], l[s.pa], "BPI"));
      if (pa == "0") {
        rule.cbo = rtrim(l[s.cbo]);
        rule.service = rtrim(l[s.srv]);
        rule.service_class = rtrim(l[s.csf]);
        rule.cid = rtrim(l[s.cid]);
        pa = std::string(1, CRIT_PA(rule).code);
      }
      if (pa == "0") pa = flag(FVALFOR(l[s.cnpj], facts.credit_type, "BPI", l[s.ups]));
      cbo = flag(CRIT_ATI(l[s.cbo], "", "", "", false, "BPI", header_.label));
    }
    const std::string quantity_flag =
        flag(CRIT_QT(l[s.cmp], l[s.pa], long(val_int(l[s.qt_p])), individual ? "BPI" : "BPA"));
    if (individual) {
      cid = flag(CRIT_CID(l[s.cid], l[s.cmp], l[s.pa], l[s.sexo], "PRINC", "BPI"));
      fler = RecordFlag(l);
    }
    a.Begin(l);
    KAV_RETURN_IF_ERROR(a.Number(kIdade, age_written));
    KAV_RETURN_IF_ERROR(a.Number(kQtP, val_int(l[s.qt_p])));
    a.Set(kMvm, open_);
    a.Set(kTpfin, TIPO_FINANC(facts.financing));
    a.Set(kRms, batch_);
    a.Set(kFlpa, pa);
    a.Set(kFlcbo, cbo);
    a.Set(kFlca, "0");
    a.Set(kFlida, age);
    a.Set(kFlqt, quantity_flag);
    a.Set(kFler, fler);
    a.Set(kFlcid, cid);
    const bool clean =
        pa == "0" && cbo == "0" && age == "0" && quantity_flag == "0" && fler == "0" && cid == "0";
    ++(clean ? out->clean : out->with_error);
    return a.End();
  }

  Status Flush() {
    KAV_RETURN_IF_ERROR(prd_.Flush());
    return bpi_.Flush();
  }

 private:
  // The BPA-I record flag: the patient's CNS ("F") and CPF ("j") when
  // informed, then the record checks, then the team.
  std::string RecordFlag(const WorkLine& l) const {
    const WorkSlots& s = WorkSlots::get();
    std::string fler = "0";
    const std::string_view cns = l[s.cnspa], cpf = l[s.cpfpc];
    if (!is_blank_or_zero(cns) && V_CNS(cns, "PACIENTE", l[s.cmp], l[s.pa], l[s.nacio], l[s.dtate],
                                        cpf, l[s.caten], "", "BPI", cpf) != "0")
      fler = "F";
    if (!is_blank_or_zero(cpf) && !CPF(cpf)) fler = "j";
    if (fler == "0") fler = flag(CRIT_FLER(fler_line(l)));
    if (fler == "0")
      fler = flag(CRIT_EQUIPE(l[s.cmp], l[s.equip], l[s.ups], l[s.cnsme], l[s.dtate], l[s.ine]));
    return fler;
  }

  const BpaHeader& header_;
  const std::string& open_;
  const std::string batch_;
  Appender prd_, bpi_;
  std::unordered_set<std::string> seen_;
};

}  // namespace

Status write_bpa_lines(BpaStage* stage, const BpaVerification& verified, const BpaHeader& header,
                       const std::string& open, xbase::Table* prd, xbase::Table* bpi,
                       const std::function<void(uint64_t)>& progress, WrittenLines* out) {
  Writer writer(header, open, prd, bpi);
  KAV_RETURN_IF_ERROR(writer.Bind());
  KAV_RETURN_IF_ERROR(stage->Rewind(StageOrder::kBySheet));
  uint64_t done = 0;
  for (;;) {
    WorkLine l(nullptr);
    bool more = false;
    KAV_RETURN_IF_ERROR(stage->Next(StageOrder::kBySheet, &l, &more));
    if (!more) break;
    if (verified.rejected(l.number())) continue;
    KAV_RETURN_IF_ERROR(writer.Line(l, out));
    if (++done % 1024 == 0 && progress) progress(done);
  }
  KAV_RETURN_IF_ERROR(writer.Flush());
  if (progress) progress(done);
  return Status::Ok();
}

Status append_bpa_copies(BpaStage* stage, xbase::Table* prd, xbase::Table* bpi) {
  Appender consolidated(prd, "PRD_", kConsolidated), individual(bpi, "BPI_", kIndividual);
  KAV_RETURN_IF_ERROR(consolidated.Bind());
  KAV_RETURN_IF_ERROR(individual.Bind());
  KAV_RETURN_IF_ERROR(stage->Rewind(StageOrder::kBySheet));
  for (;;) {
    WorkLine l(nullptr);
    bool more = false;
    KAV_RETURN_IF_ERROR(stage->Next(StageOrder::kBySheet, &l, &more));
    if (!more) break;
    Appender& a = l.kind() == 'I' ? individual : consolidated;
    a.Begin(l);
    KAV_RETURN_IF_ERROR(a.End());
  }
  KAV_RETURN_IF_ERROR(consolidated.Flush());
  return individual.Flush();
}

}  // namespace kav
