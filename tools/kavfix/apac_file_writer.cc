#include "apac_file_writer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/file_resolver.h"
#include "base/folder_lock.h"
#include "base/replacing_file.h"
#include "identifiers.h"
#include "intake/apac_file/apac_control_sums.h"
#include "intake/apac_file/apac_layouts.h"
#include "intake/apac_file/variable_part.h"
#include "intake/validators/check_digits.h"
#include "import_file_basis.h"

namespace kav::kavfix {

namespace {

constexpr const char* kLineEnd = "\r\n";
// The variable part's line types, one APAC after the other.
constexpr std::string_view kVariableTypes[] = {"06", "07", "08", "09", "10", "11",
                                               "12", "17", "18", "19", "20"};
// The places of a block of a hundred APACs that faulty ones take: the
// second APAC of each of its fifty pairs.
constexpr size_t kBlockPairs = 50;
using FilePlan = std::array<ApacFileFault, kBlockPairs>;
// A quantity of seven digits, past the six a procedure line may hold.
constexpr const char* kLongQuantity = "1000000";
constexpr int kControlBase = 1111, kQjrModulus = 10000;
// APACs of at least this many are reported every quarter too.
constexpr uint64_t kReportedApacs = 100000;

// One procedure line of an APAC, by the names of the layout tables.
using Values = ApacFileBody;

struct Apac {
  std::string number, unit, variable_type, variable;  // variable: 140 characters
  Values body;                                        // by the body's field names
  std::vector<Values> lines;                          // the main procedure first
  ApacFileFault fault = ApacFileFault::kNone;
};

// Puts `value` into the field `name` of `line` as `fields` place it; a
// field the table lacks is left out.
void put(std::span<const LineField> fields, std::string_view name, std::string_view value,
         std::string* line) {
  for (const LineField& f : fields)
    if (f.name == name) {
      std::string v(value.substr(0, size_t(f.width)));
      v.resize(size_t(f.width), ' ');
      line->replace(size_t(f.position - 1), size_t(f.width), v);
    }
}

std::string_view get(std::span<const LineField> fields, std::string_view line,
                     std::string_view name) {
  for (const LineField& f : fields)
    if (f.name == name) return line.substr(size_t(f.position - 1), size_t(f.width));
  return "";
}

FilePlan file_plan(const ApacFileFaultShares& shares) {
  FilePlan plan;
  plan.fill(ApacFileFault::kNone);
  size_t next = 0;
  for (size_t k = 0; k < kApacFileFaultTable.size(); ++k)
    for (int n = 0; n < shares.percent[k] && next < plan.size(); ++n)
      plan[next++] = kApacFileFaultTable[k].fault;
  return plan;
}

size_t fault_index(ApacFileFault f) {
  for (size_t k = 0; k < kApacFileFaultTable.size(); ++k)
    if (kApacFileFaultTable[k].fault == f) return k;
  return 0;
}

// The APACs of a file, made one by one from the basis.
class ApacMaker {
 public:
  ApacMaker(const ImportFileBasis& in, const ApacFileOptions& o)
      : in_(in), o_(o), plan_(file_plan(o.faults)) {}

  Apac Make(uint64_t i) const {
    const ProductionBasis& b = in_.basis;
    const BasisEstablishment& e = b.establishments[i % b.establishments.size()];
    const BasisProfessional& prof = e.professionals[i % e.professionals.size()];
    const std::string& comp = b.competence;
    Apac a;
    a.fault = i % 2 == 1 ? plan_[(i % (2 * kBlockPairs)) / 2] : ApacFileFault::kNone;
    a.unit = a.fault == ApacFileFault::kUnit ? foreign_unit(in_.unit) : in_.unit;
    const uint64_t serial = 1000000 + (i + o_.seed * 100003) % 8999999;
    const std::string twelve = in_.unit + comp.substr(2, 2) + "2" + digits(serial, 7);
    a.number = twelve + CALCDIG(std::stoull(twelve) * 10);

    // Distinct procedures: the main one, then the others in code order.
    const size_t p = b.procedures.size();
    const size_t start = size_t((i * 7 + o_.seed) % p);
    const size_t count = size_t(1 + i % uint64_t(o_.max_lines));
    std::vector<const BasisProcedure*> chosen;
    for (size_t k = 0; k < count; ++k) chosen.push_back(&b.procedures[(start + k) % p]);
    if (a.fault == ApacFileFault::kRepeatedSecondary && count == 1)
      chosen.push_back(&b.procedures[(start + 1) % p]);
    std::sort(chosen.begin() + 1, chosen.end(),
              [](const BasisProcedure* x, const BasisProcedure* y) { return x->code < y->code; });
    for (const BasisProcedure* proc : chosen) a.lines.push_back(Line(*proc, prof, comp, a.number));
    if (a.fault == ApacFileFault::kRepeatedMain) a.lines.insert(a.lines.begin() + 1, a.lines[0]);
    if (a.fault == ApacFileFault::kRepeatedSecondary) a.lines.push_back(a.lines.back());
    if (a.fault == ApacFileFault::kQuantity) Set(&a.lines.back(), "PAP_QT_P", kLongQuantity);

    a.variable_type = std::string(kVariableTypes[i % std::size(kVariableTypes)]);
    a.variable = chosen[0]->cid + comp + "01" + digits(i, 10) + "SN";
    a.variable.resize(140, char('0' + i % 10));
    a.body = Body(i, e, prof, *chosen[0], a);
    return a;
  }

 private:
  static void Set(Values* v, std::string_view name, std::string value) {
    for (auto& [n, val] : *v)
      if (n == name) val = std::move(value);
  }

  static Values Line(const BasisProcedure& proc, const BasisProfessional& prof,
                     const std::string& comp, const std::string& number) {
    const std::string service = proc.services.empty() ? "" : proc.services.front();
    return {{"APA_CMP", comp},
            {"APA_NUM", number},
            {"PAP_PA", proc.code},
            {"PAP_AT_P", proc.occupations.empty() ? prof.cbo : proc.occupations.front()},
            {"PAP_QT_P", digits(1, 7)},
            {"CIDPR", proc.cid},
            {"AP_SRV", service.substr(0, std::min<size_t>(3, service.size()))},
            {"AP_CSF", service.size() > 3 ? service.substr(3) : ""},
            {"AP_EQUIPE", prof.team}};
  }

  Values Body(uint64_t i, const BasisEstablishment& e, const BasisProfessional& prof,
              const BasisProcedure& main, const Apac& a) const {
    const ProductionBasis& b = in_.basis;
    const std::string& comp = b.competence;
    const uint64_t patient = i + o_.seed * 1000003;
    const char sex = main.sex == 'A' ? (i % 2 ? 'F' : 'M') : main.sex;
    return {{"APA_CMP", comp},
            {"APA_NUM", a.number},
            {"APA_UF", a.unit},
            {"APA_UID", e.cnes},
            {"APA_EMISSA", comp + "01"},
            {"APA_DTINIC", comp + "01"},
            {"APA_DTFIM", comp + "28"},
            {"APA_TPATEN", "01"},
            {"APA_TPAPAC", "1"},
            {"APA_NMPCN", "PACIENTE APAC " + digits(patient, 9)},
            {"APA_MAEPCN", "MAE DO PACIENTE " + digits(patient, 9)},
            {"APA_LOGPCN", "RUA DAS APACS"},
            {"APA_NUMPCN", digits(i % 9999 + 1, 5)},
            {"APA_CEPPCN", e.cep},
            {"APA_MUNPCN", e.municipality},
            {"APA_DTNASC", std::to_string(1950 + i % 50) + "0615"},
            {"APA_SEXPCN", std::string(1, sex)},
            {"APA_NMRES", "MEDICO RESPONSAVEL"},
            {"APA_PRINC", main.code},
            {"APA_MOTCOB", "21"},
            {"APA_NMDIR", "DIRETOR CLINICO"},
            {"APA_CNSPCT", cns_code(patient % 9000000000 + 100)},
            {"APA_CNSRES", prof.cns},
            {"APA_CNSDIR", prof.cns},
            {"APA_NPRONT", digits(i, 10)},
            {"APA_CODSOL", e.cnes},
            {"APA_DTSOL", comp + "01"},
            {"APA_DTAUT", comp + "01"},
            {"APA_CODEMI", "E" + in_.unit + "0000001"},
            {"APA_CATEND", "01"},
            {"APA_RACA", b.race},
            {"APA_NOMERE", "RESPONSAVEL " + digits(patient, 9)},
            {"APA_UFPCN", "010"},
            {"APA_CDLOGR", b.street_type},
            {"APA_BAIRRO", "CENTRO"},
            {"APA_DDD", "11"},
            {"APA_TEL", digits(30000000 + i % 60000000, 9)},
            {"APA_CNSEXE", prof.cns},
            {"APA_CPFPCT", cpf_code(patient % 900000000 + 5000)},
            {"APA_INE", prof.ine},
            {"APA_STRUA", "N"},
            {"APA_EMEPAR", "N"},
            {"APA_SEMCPF", "N"}};
  }

  const ImportFileBasis& in_;
  const ApacFileOptions& o_;
  FilePlan plan_;
};

// The file under its temporary name: a blank header first, the APACs as
// they come with the control sums kept, the header at the end.
class ApacFileStream {
 public:
  ApacFileStream(std::string path, const ApacFileOptions& o) : o_(o), out_(std::move(path)) {}

  Status Open(const ImportFileBasis& in) {
    header_.layout = o_.layout;
    header_.origin = o_.origin;
    header_.put(kApacMarker, o_.origin == ApacOrigin::kQjr ? "#QJRT" : "#APAC");
    header_.put(kApacCompetence, in.basis.competence);
    header_.put(kApacBodyName, in.body_name);
    header_.put(kApacBodyAbbreviation, in.body_abbreviation);
    header_.put(kApacBodyCnpj, in.body_cnpj);
    header_.put(kApacDestination, in.body_name);
    header_.put(kApacDestinationKind, std::string(1, in.destination_kind));
    KAV_RETURN_IF_ERROR(out_.Open());
    return out_.Append(HeaderLine());  // of the final width
  }

  Status Add(const Apac& a) {
    return o_.layout == ApacLayout::kCurrent ? AddCurrent(a) : AddFormer(a);
  }

  Status Finish(const std::string& generated) {
    int control = sums_.expected(o_.origin);
    if (o_.wrong_control)
      control = o_.origin == ApacOrigin::kQjr
                    ? (control + 1) % kQjrModulus
                    : (control - kControlBase + 1) % kControlBase + kControlBase;
    header_.put(kApacRecords, digits(std::min<uint64_t>(lines_, 999999), 6));
    header_.put(kApacControl, digits(uint64_t(control), 4));
    header_.put(kApacGenerationDate, generated);
    control_ = control;
    KAV_RETURN_IF_ERROR(out_.WriteAt(0, HeaderLine()));
    return out_.Commit();
  }

  uint64_t lines() const { return lines_; }
  uint64_t procedures() const { return procedures_; }
  int control() const { return control_; }

 private:
  std::string HeaderLine() const {
    return (o_.layout == ApacLayout::kCurrent ? "01" : "") + header_.content + kLineEnd;
  }

  Status Write(const std::string& line) {
    ++lines_;
    KAV_RETURN_IF_ERROR(out_.Append(line));
    return out_.Append(kLineEnd);
  }

  static std::string Compose(std::string_view type, int width, std::span<const LineField> fields,
                             const Values& values) {
    std::string line(size_t(width), ' ');
    line.replace(0, type.size(), type);
    for (const auto& [name, value] : values) put(fields, name, value, &line);
    return line;
  }

  Status AddCurrent(const Apac& a) {
    ApacControlSums terms;
    for (const Values& v : a.lines) {
      const std::string line = Compose("13", kApacProcedureWidth, apac_procedure_fields(), v);
      terms.AddSlot(get(apac_procedure_fields(), line, "PAP_PA"),
                    get(apac_procedure_fields(), line, "PAP_QT_P"));
      ++procedures_;
      KAV_RETURN_IF_ERROR(Write(line));
    }
    const Values variable = {{"APA_CMP", a.body[0].second},
                             {"APA_NUM", a.number},
                             {"APA_VARIA", a.variable}};
    KAV_RETURN_IF_ERROR(
        Write(Compose(a.variable_type, kApacVariableWidth, apac_variable_fields(), variable)));
    const std::string body = Compose("14", kApacBodyWidth, apac_body_fields(), a.body);
    const int bodies = a.fault == ApacFileFault::kRepeatedApac ? 2 : 1;
    for (int n = 0; n < bodies; ++n) {
      sums_.AddBody(a.number);
      sums_.Add(terms);
      KAV_RETURN_IF_ERROR(Write(body));
    }
    return Status::Ok();
  }

  Status AddFormer(const Apac& a) {
    const auto fields = apac_former_fields();
    const size_t records = std::max<size_t>(1, (a.lines.size() + kApacSlots - 1) / kApacSlots);
    for (size_t r = 0; r < records; ++r) {
      std::string line = Compose("", kApacFormerWidth, fields, a.body);
      put(fields, "APA_VARIA", variable_part(a.variable_type, a.variable), &line);
      const bool last = r + 1 == records;
      const char cont =
          last && a.fault == ApacFileFault::kContinuation ? 'X' : char('1' + r);
      put(fields, "APA_CONT", std::string(1, cont), &line);
      for (const std::string_view name : {"AP_SRV", "AP_CSF"})
        for (const auto& [n, value] : a.lines[0])
          if (n == name) put(fields, name, value, &line);
      for (size_t k = r * kApacSlots; k < std::min(a.lines.size(), (r + 1) * kApacSlots); ++k) {
        const int slot = int(k % kApacSlots) + 1;
        for (const auto& [name, value] : a.lines[k])
          if (std::find(std::begin(kSlotFamilies), std::end(kSlotFamilies), name) !=
              std::end(kSlotFamilies))
            put(fields, slot_field(name, slot), value, &line);
        ++procedures_;
      }
      if (cont == '1') sums_.AddBody(a.number);
      for (int slot = 1; slot <= kApacSlots; ++slot)
        sums_.AddSlot(get(fields, line, slot_field("PAP_PA", slot)),
                      get(fields, line, slot_field("PAP_QT_P", slot)));
      KAV_RETURN_IF_ERROR(Write(line));
    }
    return Status::Ok();
  }

  const ApacFileOptions& o_;
  ApacFileHeader header_;
  ApacControlSums sums_;
  ReplacingFile out_;
  uint64_t lines_ = 0, procedures_ = 0;
  int control_ = 0;
};

Status check_options(const ApacFileOptions& o, const ImportFileBasis& in) {
  if (o.apacs == 0 || o.apacs > kMaxApacFileApacs)
    return Status::Invalid("--apacs: de 1 a " + std::to_string(kMaxApacFileApacs));
  if (o.max_lines < 1 || o.max_lines > kMaxApacFileLines)
    return Status::Invalid("--linhas: de 1 a " + std::to_string(kMaxApacFileLines));
  if (size_t(o.max_lines) + 1 > in.basis.procedures.size())
    return Status::Invalid("--linhas " + std::to_string(o.max_lines) + " pede " +
                           std::to_string(o.max_lines + 1) +
                           " procedimentos distintos; a pasta tem " +
                           std::to_string(in.basis.procedures.size()));
  for (size_t k = 0; k < kApacFileFaultTable.size(); ++k) {
    const ApacFileFaultKind& f = kApacFileFaultTable[k];
    const bool current = o.layout == ApacLayout::kCurrent;
    if (o.faults.percent[k] > 0 && !(current ? f.current : f.former))
      return Status::Invalid("a falta " + std::string(f.name) + " nao existe no layout " +
                             (current ? "atual" : "antigo"));
  }
  return Status::Ok();
}

}  // namespace

namespace {

Status write_file(const ImportFileBasis& in, const ApacFileOptions& o, const std::string& path,
                  const ApacFileShaper& shape, const ApacFileProgress& progress,
                  ApacFileReport* report) {
  KAV_RETURN_IF_ERROR(check_options(o, in));
  ApacFileReport r;
  ApacMaker maker(in, o);
  ApacFileStream stream(path, o);
  KAV_RETURN_IF_ERROR(stream.Open(in));
  const uint64_t quarter = o.apacs >= kReportedApacs ? o.apacs / 4 : 0;
  for (uint64_t i = 0; i < o.apacs; ++i) {
    Apac a = maker.Make(i);
    if (shape) shape(i, &a.body);
    if (a.fault != ApacFileFault::kNone) r.faulty[fault_index(a.fault)].push_back(a.number);
    KAV_RETURN_IF_ERROR(stream.Add(a));
    if (progress && quarter > 0 && (i + 1) % quarter == 0 && i + 1 < 4 * quarter)
      progress(i + 1, o.apacs);
  }
  KAV_RETURN_IF_ERROR(stream.Finish(in.basis.competence + "01"));
  if (progress) progress(o.apacs, o.apacs);
  if (report != nullptr) {
    r.path = path;
    r.competence = in.basis.competence;
    r.apacs = o.apacs;
    r.lines = stream.lines();
    r.procedures = stream.procedures();
    r.control = stream.control();
    *report = std::move(r);
  }
  return Status::Ok();
}

}  // namespace

Status write_apac_file(const std::string& dir, const ApacFileOptions& o,
                       const ApacFileProgress& progress, ApacFileReport* report) {
  if (!resolve_path(dir + "/S_CTR.DBF"))
    return Status::Invalid(dir + " nao e uma instalacao do kav32 (sem S_CTR.DBF)");
  std::unique_ptr<FolderLock> lock;
  KAV_RETURN_IF_ERROR(FolderLock::Take(dir, &lock));
  ImportFileBasis in;
  KAV_RETURN_IF_ERROR(read_import_file_basis(dir, &in));
  KAV_RETURN_IF_ERROR(check_options(o, in));
  std::string path;
  KAV_RETURN_IF_ERROR(import_file_path(dir, o.output, "AP", o.name, in.basis.competence, &path));
  return write_file(in, o, path, nullptr, progress, report);
}

Status write_apac_file_from(const ImportFileBasis& basis, const ApacFileOptions& o,
                            const ApacFileShaper& shape, ApacFileReport* report) {
  if (o.output.empty()) return Status::Invalid("arquivo de APAC sem caminho");
  KAV_RETURN_IF_ERROR(check_import_file_basis(basis));
  return write_file(basis, o, o.output, shape, nullptr, report);
}

}  // namespace kav::kavfix
