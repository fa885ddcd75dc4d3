#include "bpa_file_writer.h"

#include <memory>
#include <optional>

#include "base/competence.h"
#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/folder_lock.h"
#include "bpa_file_stream.h"
#include "bpa_line_composer.h"
#include "identifiers.h"
#include "import_file_basis.h"
#include "production_basis.h"
#include "shell/toolkit/header.h"
#include "xbase/table.h"

namespace kav::kavfix {

namespace {

// The places of a block of a hundred lines of one kind that faulty lines
// take: the second line of each of its fifty pairs.
constexpr size_t kBlockPairs = 50;
using FilePlan = std::array<BpaFileFault, kBlockPairs>;

// Codes no registry or table holds.
constexpr const char* kUnknownEstablishment = "0000000";
constexpr const char* kUnknownCbo = "999999";
constexpr const char* kUnknownMunicipality = "000000";

// Keys (sheet and sequence) of the lines moved to another establishment.
constexpr uint64_t kMovedSequences = 99, kMovedSheets = 999;

// Tables of at least this many lines are reported every quarter too.
constexpr uint64_t kReportedLines = 100000;

FilePlan file_plan(const BpaFileFaultShares& shares, LineKind kind) {
  FilePlan plan;
  plan.fill(BpaFileFault::kNone);
  size_t next = 0;
  for (size_t k = 0; k < kBpaFileFaultTable.size(); ++k) {
    const BpaFileFaultKind& f = kBpaFileFaultTable[k];
    if (!(kind == kBpai ? f.bpai : f.bpac)) continue;
    for (int n = 0; n < shares.percent[k] && next < plan.size(); ++n) plan[next++] = f.fault;
  }
  return plan;
}

// The lines of one kind as they go into the file: composed, given the
// fault of their place and added to the stream.
class KindWriter {
 public:
  KindWriter(BpaLayout layout, LineKind kind, const BpaFileFaultShares& shares,
             const ProductionBasis& basis, BpaFileStream* stream)
      : c_(layout, kind),
        plan_(file_plan(shares, kind)),
        stream_(*stream),
        window_(Competence::parse(basis.competence)->add_months(-6)->text()),
        month13_(basis.competence.substr(0, 4) + "13"),
        deactivated_(basis.deactivated.empty() ? "" : basis.deactivated.front()) {}

  template <typename Line>
  Status Add(const Line& l) {
    compose(l, &c_);
    const bool first_of_sheet = c_.Get(kSlotSequence) == "01";
    const BpaFileFault f =
        index_ % 2 == 1 ? plan_[(index_ % (2 * kBlockPairs)) / 2] : BpaFileFault::kNone;
    ++index_;
    Apply(f);
    KAV_RETURN_IF_ERROR(
        stream_.Add(c_.line(), c_.Get(kSlotQuantity), c_.Get(kSlotProcedure), first_of_sheet));
    previous_ = c_.line();
    return Status::Ok();
  }

 private:
  // The field's text with its last character made a letter.
  void Spoil(BpaSlot slot) {
    std::string text(c_.Get(slot));
    text.back() = 'X';
    c_.Put(slot, text);
  }

  // The line moved to `establishment`, under a key of its own there.
  void Move(const std::string& establishment) {
    c_.Put(kSlotEstablishment, establishment);
    const uint64_t n = moved_[establishment == kUnknownEstablishment]++;
    c_.PutNumber(kSlotSheet, n / kMovedSequences % kMovedSheets + 1);
    c_.PutNumber(kSlotSequence, n % kMovedSequences + 1);
  }

  void Apply(BpaFileFault f) {
    switch (f) {
      case BpaFileFault::kNone:
        break;
      case BpaFileFault::kCompetenceText:
        Spoil(kSlotCompetence);
        break;
      case BpaFileFault::kSheetText:
        Spoil(kSlotSheet);
        break;
      case BpaFileFault::kSequenceText:
        Spoil(kSlotSequence);
        break;
      case BpaFileFault::kWindow:
        c_.Put(kSlotCompetence, window_);
        break;
      case BpaFileFault::kMonth13:
        c_.Put(kSlotCompetence, month13_);
        break;
      case BpaFileFault::kRepeated:
        for (const BpaSlot s : {kSlotEstablishment, kSlotCompetence, kSlotSheet, kSlotSequence,
                                kSlotProfessional, kSlotCbo})
          c_.CopyFrom(previous_, s);
        break;
      case BpaFileFault::kQzf:
        c_.Put(kSlotOrigin, "QZF");
        break;
      case BpaFileFault::kEstablishment:
        Move(kUnknownEstablishment);
        break;
      case BpaFileFault::kDeactivated:
        Move(deactivated_);
        break;
      case BpaFileFault::kProfessional:
        // Blank and a wrong check digit in turn.
        c_.Put(kSlotProfessional, professionals_++ % 2
                                      ? ""
                                      : wrong_check_digit(std::string(c_.Get(kSlotProfessional))));
        break;
      case BpaFileFault::kCbo:
        c_.Put(kSlotCbo, kUnknownCbo);
        break;
      case BpaFileFault::kName:
        c_.Put(kSlotName, "");
        break;
      case BpaFileFault::kMunicipality:
        c_.Put(kSlotMunicipality, kUnknownMunicipality);
        break;
      case BpaFileFault::kSex:
        c_.Put(kSlotSex, "X");
        break;
      case BpaFileFault::kQuantity:
        c_.PutNumber(kSlotQuantity, 0);
        break;
    }
  }

  BpaLineComposer c_;
  FilePlan plan_;
  BpaFileStream& stream_;
  std::string window_, month13_, deactivated_;
  std::string previous_;
  uint64_t index_ = 0, professionals_ = 0;
  uint64_t moved_[2] = {0, 0};  // to the deactivated and to the unknown establishment
};

// The faulty lines of `count` lines of a kind with `share` percent: a
// whole share of each started block of a hundred.
uint64_t most_faulty(uint64_t count, int share) { return (count + 99) / 100 * uint64_t(share); }

Status check_options(const BpaFileOptions& o, const ProductionBasis& basis) {
  const BpaOrigin* origin = find_bpa_origin(o.origin);
  if (origin == nullptr)
    return Status::Invalid("--origem desconhecida: " + o.origin +
                           " (BPA, TULVENA, PRENATAL, PRENATALWEB, BROSSEL, KETHRA ou LORIAN)");
  if (o.layout == BpaLayout::kFormer && !origin->former)
    return Status::Invalid("o layout antigo nao tem a origem " + o.origin);
  if (o.wrong_origin && origin->letter == 'B')
    return Status::Invalid("--origem-errada pede uma origem com numero de controle (nao BPA)");
  if (o.faults.of(BpaFileFault::kQzf) > 0 && o.origin == "LORIAN")
    return Status::Invalid("a falta qzf nao e falta num arquivo LORIAN");
  if (o.faults.of(BpaFileFault::kDeactivated) > 0 && basis.deactivated.empty())
    return Status::Invalid("a falta desativado pede um estabelecimento desativado em S_UPS");
  for (const BpaFileFault f : {BpaFileFault::kEstablishment, BpaFileFault::kDeactivated})
    if (std::max(most_faulty(o.bpac, o.faults.of(f)), most_faulty(o.bpai, o.faults.of(f))) >
        kMovedSequences * kMovedSheets)
      return Status::Invalid(
          "as folhas de um estabelecimento nao bastam para as linhas com a "
          "falta estabelecimento ou desativado; peca uma parte menor");
  if (!o.name.empty() &&
      (o.name.size() > 15 ||
       o.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") != std::string::npos))
    return Status::Invalid("--nome: ate 15 letras maiusculas, digitos, - ou _: " + o.name);
  return Status::Ok();
}

// The secretariat of the installation, which keys and receives the file.
Status read_secretariat(const std::string& dir, BpaFileHeading* h) {
  ImportFileBasis in;
  KAV_RETURN_IF_ERROR(read_import_file_secretariat(dir, &in));
  h->body_name = h->destination = in.body_name;
  h->body_abbreviation = in.body_abbreviation;
  h->body_cnpj = in.body_cnpj;
  h->destination_kind = in.destination_kind;
  return Status::Ok();
}

}  // namespace

Status write_bpa_file(const std::string& dir, const BpaFileOptions& o,
                      const BpaFileProgress& progress, BpaFileReport* report) {
  if (!resolve_path(dir + "/S_CTR.DBF"))
    return Status::Invalid(dir + " nao e uma instalacao do kav32 (sem S_CTR.DBF)");
  std::unique_ptr<FolderLock> lock;
  KAV_RETURN_IF_ERROR(FolderLock::Take(dir, &lock));
  ProductionBasis basis;
  KAV_RETURN_IF_ERROR(read_production_basis(dir, &basis));
  KAV_RETURN_IF_ERROR(check_options(o, basis));
  ProductionOptions po;
  po.bpac = o.bpac;
  po.bpai = o.bpai;
  po.history = 0;
  po.seed = o.seed;
  std::unique_ptr<ProductionGenerator> g;
  KAV_RETURN_IF_ERROR(ProductionGenerator::Create(basis, po, &g));

  BpaFileHeading heading;
  heading.layout = o.layout;
  heading.origin = find_bpa_origin(o.origin);
  heading.competence = basis.competence;
  heading.wrong_control = o.wrong_control;
  heading.wrong_origin = o.wrong_origin;
  KAV_RETURN_IF_ERROR(read_secretariat(dir, &heading));
  std::string path;
  KAV_RETURN_IF_ERROR(import_file_path(dir, o.output, "PA", o.name, basis.competence, &path));

  BpaFileStream stream(path, heading);
  KAV_RETURN_IF_ERROR(stream.Open());
  const uint64_t total = o.bpac + o.bpai;
  const uint64_t quarter = total >= kReportedLines ? total / 4 : 0;
  const auto told = [&](Status st) {
    if (st.ok() && progress && quarter > 0 && stream.lines() % quarter == 0 &&
        stream.lines() < 4 * quarter)
      progress(stream.lines(), total);
    return st;
  };
  KindWriter bpac(o.layout, kBpac, o.faults, basis, &stream);
  KAV_RETURN_IF_ERROR(g->bpac([&](const BpaCLine& l) { return told(bpac.Add(l)); }));
  KindWriter bpai(o.layout, kBpai, o.faults, basis, &stream);
  KAV_RETURN_IF_ERROR(g->bpai([&](const BpaILine& l) { return told(bpai.Add(l)); }));
  KAV_RETURN_IF_ERROR(stream.Finish());
  if (progress) progress(total, total);
  if (report != nullptr) {
    *report = {path,
               basis.competence,
               std::string(stream.header().marker()),
               o.bpac,
               o.bpai,
               stream.sheets(),
               std::stoi(std::string(stream.header().control()))};
  }
  return Status::Ok();
}

}  // namespace kav::kavfix
