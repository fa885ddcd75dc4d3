#include "raas_file_writer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/competence.h"
#include "base/file_resolver.h"
#include "base/folder_lock.h"
#include "base/replacing_file.h"
#include "identifiers.h"
#include "import_file_basis.h"
#include "intake/raas_file/raas_check.h"
#include "intake/raas_file/raas_header.h"
#include "intake/raas_file/raas_layouts.h"
#include "intake/raas_file/raas_work_record.h"

namespace kav::kavfix {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kBlockPairs = 50;
using FilePlan = std::array<RaasFileFault, kBlockPairs>;
// Records of at least this many are reported every quarter too; the
// report keeps the first this many records.
constexpr uint64_t kReportedRecords = 100000;
// The first competence whose lines carry the patient's CPF.
constexpr std::string_view kCpfCompetence = "202404";

using Values = std::vector<std::pair<std::string_view, std::string>>;

FilePlan file_plan(const RaasFileFaultShares& shares) {
  FilePlan plan;
  plan.fill(RaasFileFault::kNone);
  size_t next = 0;
  for (size_t k = 0; k < kRaasFileFaultTable.size(); ++k)
    for (int n = 0; n < shares.percent[k] && next < plan.size(); ++n)
      plan[next++] = kRaasFileFaultTable[k].fault;
  return plan;
}

// A line of `type` in the file's variant: the values placed by the field
// tables, the check field computed over them.
class RaasLineComposer {
 public:
  explicit RaasLineComposer(std::string competence)
      : competence_(std::move(competence)), variant_(raas_variant(competence_)) {}

  std::string Compose(RaasLineType type, const Values& values) const {
    const auto fields = raas_fields(type, variant_);
    const LineField& last = fields.back();
    std::string line(size_t(last.position - 1 + last.width), ' ');
    const LineField* check = nullptr;
    for (const LineField& f : fields) {
      if (f.name == "RA_CHKSU" || f.name == "RAPA_CHKSU") check = &f;
      for (const auto& [name, value] : values)
        if (f.name == name) {
          std::string v = value.substr(0, size_t(f.width));
          v.resize(size_t(f.width), ' ');
          line.replace(size_t(f.position - 1), size_t(f.width), v);
        }
    }
    line.replace(0, 2, raas_type_code(type));
    std::vector<char> work(raas_work_layout(type).width());
    read_raas_line(type, variant_, line, 0, work.data());
    line.replace(size_t(check->position - 1), 4, RaasCheck(type, competence_).field(work.data()));
    check_at_[is_record(type) ? 0 : 1] = size_t(check->position - 1);
    return line;
  }

  // Where the check field of the last record (or procedure line) lies.
  size_t check_at(bool record) const { return check_at_[record ? 0 : 1]; }

 private:
  std::string competence_;
  RaasVariant variant_;
  mutable std::array<size_t, 2> check_at_{};
};

// A byte of the check field changed.
void spoil_check(std::string* line, size_t at) {
  char& c = (*line)[at];
  c = c == 'Z' ? 'Y' : 'Z';
}

class RaasMaker {
 public:
  RaasMaker(const ImportFileBasis& in, const RaasFileOptions& o, std::string competence)
      : in_(in), o_(o), comp_(std::move(competence)), c_(comp_), plan_(file_plan(o.faults)) {}

  // The lines of record `i` (a repeated record written twice).
  std::vector<std::string> Make(uint64_t i, RaasFileRecord* r) {
    const ProductionBasis& b = in_.basis;
    const bool psi = (i / 4) % 2 == 1;
    const BasisEstablishment& e = b.establishments[(i / 2) % b.establishments.size()];
    const BasisProfessional& prof = e.professionals[i % e.professionals.size()];
    const uint64_t patient = i + o_.seed * 1000003;
    const bool cpf_only = i % 4 >= 2 && comp_ >= kCpfCompetence;
    r->instrument = psi ? "PSI" : "AD ";
    r->cnes = e.cnes;
    r->cns = cpf_only ? "" : cns_code(patient % 9000000000 + 100);
    r->cpf = comp_ >= kCpfCompetence ? cpf_code(patient % 900000000 + 5000) : "";
    r->start = comp_ + "01";
    r->fault = i % 2 == 1 ? plan_[(i % (2 * kBlockPairs)) / 2] : RaasFileFault::kNone;
    r->lines = int(1 + i % uint64_t(o_.max_lines));
    const std::string unit = r->fault == RaasFileFault::kUnit ? foreign_unit(in_.unit) : in_.unit;
    const int declared = r->lines + (r->fault == RaasFileFault::kCount ? 1 : 0);

    const RaasLineType record = psi ? RaasLineType::kPsiRecord : RaasLineType::kHomeRecord;
    const RaasLineType action = psi ? RaasLineType::kPsiAction : RaasLineType::kHomeAction;
    const BasisProcedure& main = b.procedures[i % b.procedures.size()];
    std::vector<std::string> out;
    out.push_back(c_.Compose(record, RecordValues(i, *r, e, main, unit, declared)));
    const bool spoil_record = r->fault == RaasFileFault::kCheck && checks_++ % 2 == 0;
    if (spoil_record) spoil_check(&out.back(), c_.check_at(true));
    if (r->fault == RaasFileFault::kRepeated) out.push_back(out.back());
    for (int k = 0; k < r->lines; ++k) {
      const BasisProcedure& p = b.procedures[(i + size_t(k)) % b.procedures.size()];
      out.push_back(c_.Compose(action, ActionValues(*r, p, prof, unit, k)));
      if (k == 0 && r->fault == RaasFileFault::kCheck && !spoil_record)
        spoil_check(&out.back(), c_.check_at(false));
    }
    return out;
  }

 private:
  Values RecordValues(uint64_t i, const RaasFileRecord& r, const BasisEstablishment& e,
                      const BasisProcedure& main, const std::string& unit, int declared) const {
    const ProductionBasis& b = in_.basis;
    const uint64_t patient = i + o_.seed * 1000003;
    const char sex = main.sex == 'A' ? (i % 2 ? 'F' : 'M') : main.sex;
    return {{"RA_UF", unit},
            {"RA_CMP", comp_},
            {"RA_UID", r.cnes},
            {"RA_CNSPCT", r.cns},
            {"RA_DTINIC", r.start},
            {"RA_DTFIM", comp_ + "28"},
            {"RA_NMPCN", "PACIENTE RAAS " + digits(patient, 9)},
            {"RA_NPRONT", digits(i, 10)},
            {"RA_MAEPCN", "MAE DO PACIENTE " + digits(patient, 9)},
            {"RA_LOGPCN", "RUA DAS RAAS"},
            {"RA_NUMPCN", digits(i % 9999 + 1, 5)},
            {"RA_CEPPCN", e.cep},
            {"RA_MUNPCN", e.municipality},
            {"RA_DTNASC", std::to_string(1950 + i % 50) + "0615"},
            {"RA_SEXPCN", std::string(1, sex)},
            {"RA_RACA", b.race},
            {"RA_NOMERE", "RESPONSAVEL " + digits(patient, 9)},
            {"RA_NACPCN", "010"},
            {"RA_TELEF", digits(1130000000 + i % 60000000, 11)},
            {"RA_CIDPRI", main.cid},
            {"RA_CATEND", "01"},
            {"RA_PCNORI", "01"},
            {"RA_CODESF", "N"},
            {"RA_QTACAO", digits(uint64_t(declared), 5)},
            {"RA_DESTPCT", "01"},
            {"RA_ORG", "RAS"},
            {"RA_STRUA", "N"},
            {"RA_USUDRGA", "N"},
            {"RA_BAIRRO", "CENTRO"},
            {"RA_CDLOGR", b.street_type},
            {"RA_CPFPCT", r.cpf},
            {"RA_SEMCPF", "N"},
            {"RA_LOTE", "0001"},
            {"RA_MVMARQ", comp_},
            {"RA_INSARQ", r.instrument}};
  }

  Values ActionValues(const RaasFileRecord& r, const BasisProcedure& p,
                      const BasisProfessional& prof, const std::string& unit, int k) const {
    const std::string service = p.services.empty() ? "" : p.services.front();
    return {{"RAPA_UF", unit},
            {"RAPA_CMP", comp_},
            {"RAPA_UID", r.cnes},
            {"RAPA_CNSPC", r.cns},
            {"RAPA_DTINI", r.start},
            {"RAPA_PA", p.code},
            {"RAPA_CBO", p.occupations.empty() ? prof.cbo : p.occupations.front()},
            {"RAPA_CNSEX", prof.cns},
            {"RAPA_DTREA", comp_ + digits(uint64_t(k % 28 + 1), 2)},
            {"RAPA_SRV", service.substr(0, std::min<size_t>(3, service.size()))},
            {"RAPA_CSF", service.size() > 3 ? service.substr(3) : ""},
            {"RAPA_EQUIP", prof.team},
            {"RAPA_QT_P", digits(1, 6)},
            {"RAPA_ORG", "RAS"},
            {"RAPA_CID", p.cid},
            {"RAPA_INE", prof.ine},
            {"RAPA_LREX", "C"},
            {"RAPA_CPFPC", r.cpf},
            {"RAPA_MVMAR", comp_},
            {"RAPA_INSAR", r.instrument}};
  }

  const ImportFileBasis& in_;
  const RaasFileOptions& o_;
  std::string comp_;
  RaasLineComposer c_;
  FilePlan plan_;
  uint64_t checks_ = 0;
};

Status check_options(const RaasFileOptions& o) {
  if (o.records == 0 || o.records > kMaxRaasFileRecords)
    return Status::Invalid("--registros: de 1 a " + std::to_string(kMaxRaasFileRecords));
  if (o.max_lines < 1 || o.max_lines > kMaxRaasFileLines)
    return Status::Invalid("--linhas: de 1 a " + std::to_string(kMaxRaasFileLines));
  if (!o.competence.empty()) {
    const auto c = Competence::parse(o.competence);
    if (!c || o.competence < "200801")
      return Status::Invalid("--competencia: AAAAMM de 200801 em diante: " + o.competence);
  }
  return Status::Ok();
}

}  // namespace

namespace {

Status write_file(const ImportFileBasis& in, const RaasFileOptions& o, const std::string& path,
                  const RaasFileProgress& progress, RaasFileReport* report) {
  KAV_RETURN_IF_ERROR(check_options(o));
  const std::string comp = o.competence.empty() ? in.basis.competence : o.competence;
  RaasHeader header;
  header.put(RaasHeader::kCompetence, comp);
  header.put(RaasHeader::kBodyName, in.body_name);
  header.put(RaasHeader::kBodyAbbreviation, in.body_abbreviation);
  header.put(RaasHeader::kBodyCnpj, in.body_cnpj);
  header.put(RaasHeader::kDestination, in.body_name);
  header.put(RaasHeader::kDestinationKind, std::string(1, in.destination_kind));
  header.put(RaasHeader::kGenerated, in.basis.competence + "01");
  header.put(RaasHeader::kRaasVersion, "KAVFIX");
  header.put(RaasHeader::kDatabaseVersion, "KAVFIX");
  ReplacingFile out(path);
  KAV_RETURN_IF_ERROR(out.Open());
  KAV_RETURN_IF_ERROR(out.Append(header.text() + kLineEnd));  // of the final width

  RaasFileReport r;
  RaasMaker maker(in, o, comp);
  const uint64_t quarter = o.records >= kReportedRecords ? o.records / 4 : 0;
  for (uint64_t i = 0; i < o.records; ++i) {
    RaasFileRecord rec;
    for (const std::string& line : maker.Make(i, &rec)) {
      ++r.lines;
      KAV_RETURN_IF_ERROR(out.Append(line));
      KAV_RETURN_IF_ERROR(out.Append(kLineEnd));
    }
    if (r.records.size() < kReportedRecords) r.records.push_back(std::move(rec));
    if (progress && quarter > 0 && (i + 1) % quarter == 0 && i + 1 < 4 * quarter)
      progress(i + 1, o.records);
  }
  // The control field the operator confirms (the import compares no sum
  // with it): 1111 to 9999 by the count of lines.
  r.control = int(1111 + r.lines % 8889);
  header.put(RaasHeader::kRecords, digits(std::min<uint64_t>(o.records, 999999), 6));
  header.put(RaasHeader::kControl, digits(uint64_t(r.control), 4));
  KAV_RETURN_IF_ERROR(out.WriteAt(0, header.text() + kLineEnd));
  KAV_RETURN_IF_ERROR(out.Commit());
  if (progress) progress(o.records, o.records);
  if (report != nullptr) {
    r.path = path;
    r.competence = comp;
    *report = std::move(r);
  }
  return Status::Ok();
}

}  // namespace

Status write_raas_file(const std::string& dir, const RaasFileOptions& o,
                       const RaasFileProgress& progress, RaasFileReport* report) {
  if (!resolve_path(dir + "/S_CTR.DBF"))
    return Status::Invalid(dir + " nao e uma instalacao do kav32 (sem S_CTR.DBF)");
  KAV_RETURN_IF_ERROR(check_options(o));
  std::unique_ptr<FolderLock> lock;
  KAV_RETURN_IF_ERROR(FolderLock::Take(dir, &lock));
  ImportFileBasis in;
  KAV_RETURN_IF_ERROR(read_import_file_basis(dir, &in));
  std::string path;
  KAV_RETURN_IF_ERROR(
      import_file_path(dir, o.output, "AA", o.name, in.basis.competence, &path));
  return write_file(in, o, path, progress, report);
}

Status write_raas_file_from(const ImportFileBasis& basis, const RaasFileOptions& o,
                            RaasFileReport* report) {
  if (o.output.empty()) return Status::Invalid("arquivo de RAAS sem caminho");
  KAV_RETURN_IF_ERROR(check_import_file_basis(basis));
  return write_file(basis, o, o.output, nullptr, report);
}

}  // namespace kav::kavfix
