#include "intake/apac_write/raas_writing.h"

#include <iterator>
#include <unordered_set>
#include <vector>

#include "base/trim.h"
#include "base/val.h"
#include "intake/apac_write/row_builder.h"
#include "intake/raas_file/raas_key.h"
#include "intake/raas_file/raas_work_record.h"

namespace kav {

namespace {

// RAS fields copied from the work record's field of the same name. Fields
// a variant or an instrument lacks are blank there.
constexpr std::string_view kRasCopies[] = {
    "RA_INSRG",   "RA_CMP",     "RA_UID",     "RA_CNSPCT",  "RA_DTINIC",  "RA_DTFIM",
    "RA_NMPCN",   "RA_NPRONT",  "RA_NACPCN",  "RA_MAEPCN",  "RA_NOMERE",  "RA_LOGPCN",
    "RA_NUMPCN",  "RA_CPLPCN",  "RA_CEPPCN",  "RA_MUNPCN",  "RA_DTNASC",  "RA_SEXPCN",
    "RA_RACA",    "RA_ETNIA",   "RA_TELEF",   "RA_CELULAR", "RA_MOTCOB",  "RA_DTOBAL",
    "RA_CATEND",  "RA_CIDPRI",  "RA_CIDCA",   "RA_CIDSEC1", "RA_CIDSEC2", "RA_CIDSEC3",
    "RA_PCNORI",  "RA_CODESF",  "RA_CNESESF", "RA_DESTPCT", "RA_ORG",     "RA_CHKSU",
    "RA_CDLOGR",  "RA_BAIRRO",  "RA_EMAIL",   "RA_STRUA",   "RA_USUDRGA", "RA_TPDRGA",
    "RA_NAUTO",   "RA_SEMCPF"};
constexpr size_t kRasCopied = std::size(kRasCopies);
enum RasSet : size_t { kRasCpfpct = kRasCopied, kRasMvm, kRasRms, kRasDtger, kRasInerpp,
                       kRasFler };
constexpr std::string_view kRasSetFields[] = {"RA_CPFPCT", "RA_MVM",     "RA_RMS",
                                              "RA_DTGER",  "RA_INERPP", "RA_FLER"};

constexpr std::string_view kRapaCopies[] = {
    "RAPA_INSRG", "RAPA_UID",  "RAPA_CNSPC", "RAPA_CPFPC", "RAPA_DTINI", "RAPA_PA",
    "RAPA_CBO",   "RAPA_CNSEX", "RAPA_DTREA", "RAPA_SRV",  "RAPA_CSF",   "RAPA_CMP",
    "RAPA_ORG",   "RAPA_CHKSU", "RAPA_EQUIP", "RAPA_CID",  "RAPA_INE",   "RAPA_LREX"};
constexpr size_t kRapaCopied = std::size(kRapaCopies);
enum RapaSet : size_t { kRapaQtP = kRapaCopied, kRapaQtA, kRapaMvm, kRapaSemcp, kRapaFlpa,
                        kRapaFlema, kRapaFlcbo, kRapaFlqt, kRapaFler };
constexpr std::string_view kRapaSetFields[] = {"RAPA_QT_P", "RAPA_QT_A", "RAPA_MVM",
                                               "RAPA_SEMCP", "RAPA_FLPA", "RAPA_FLEMA",
                                               "RAPA_FLCBO", "RAPA_FLQT", "RAPA_FLER"};

// The patient's CPF is kept from this competence on: the header's for home
// care, the record's for psychosocial care.
constexpr std::string_view kFirstCpfCompetence = "202404";

template <size_t N, size_t M>
std::vector<std::string_view> names(const std::string_view (&copies)[N],
                                    const std::string_view (&set)[M]) {
  std::vector<std::string_view> out(std::begin(copies), std::end(copies));
  out.insert(out.end(), std::begin(set), std::end(set));
  return out;
}

template <size_t N>
std::vector<Slot> slots_of(RaasLineType type, const std::string_view (&fields)[N]) {
  std::vector<Slot> out;
  for (const std::string_view f : fields) out.push_back(raas_work_layout(type).slot(f));
  return out;
}

class RaasWriter {
 public:
  RaasWriter(const RaasHeader& header, const std::string& open, xbase::Table* ras,
             xbase::Table* rapa, ImportedRows* out)
      : competence_(header.competence()),
        batch_(header.control()),
        date_(header.generated()),
        open_(open),
        ras_(ras),
        rapa_(rapa),
        out_(out) {}

  Status Bind() {
    ras_from_ = slots_of(RaasLineType::kHomeRecord, kRasCopies);
    rapa_from_ = slots_of(RaasLineType::kHomeAction, kRapaCopies);
    KAV_RETURN_IF_ERROR(ras_.Bind(names(kRasCopies, kRasSetFields)));
    return rapa_.Bind(names(kRapaCopies, kRapaSetFields));
  }

  // One instrument: its records in key order, each with the procedure
  // lines of its key.
  Status Instrument(RaasStage* stage, RaasLineType record, RaasLineType action,
                    const RaasDropped& dropped, const std::function<void(uint64_t)>& progress) {
    KAV_RETURN_IF_ERROR(stage->Rewind(record));
    KAV_RETURN_IF_ERROR(stage->Rewind(action));
    RaasStaged r, a;
    bool more = false, action_more = false;
    KAV_RETURN_IF_ERROR(stage->Next(action, &a, &action_more));
    std::vector<std::string> lines;
    for (;;) {
      KAV_RETURN_IF_ERROR(stage->Next(record, &r, &more));
      if (!more) return Status::Ok();
      const std::string_view key = r.key.substr(0, kRaasKeyWidth);
      lines.clear();
      while (action_more && a.key.substr(0, kRaasKeyWidth) <= key) {
        if (a.key.substr(0, kRaasKeyWidth) == key)
          lines.emplace_back(a.work, raas_work_layout(action).width());
        KAV_RETURN_IF_ERROR(stage->Next(action, &a, &action_more));
      }
      if (dropped && dropped(record, r.key)) continue;
      KAV_RETURN_IF_ERROR(Record(record, RaasWork(r.work, raas_work_layout(record)), lines));
      if (++done_ % 1024 == 0 && progress) progress(done_);
    }
  }

  Status Flush() {
    KAV_RETURN_IF_ERROR(ras_.Flush());
    return rapa_.Flush();
  }
  uint64_t done() const { return done_; }

 private:
  Status Record(RaasLineType type, const RaasWork& w, const std::vector<std::string>& lines) {
    const std::string_view uid = w[ras_from_[2]];
    if (seen_.emplace(uid).second) out_->establishments.emplace_back(uid);
    const std::string_view cpf_from =
        type == RaasLineType::kPsiRecord ? w[ras_from_[1]] : std::string_view(competence_);
    ras_.Begin();
    for (size_t i = 0; i < kRasCopied; ++i) ras_.Put(i, w[ras_from_[i]]);
    ras_.Put(kRasCpfpct, cpf_from >= kFirstCpfCompetence ? w["RA_CPFPCT"] : "");
    ras_.Put(kRasMvm, open_);
    ras_.Put(kRasRms, batch_);
    ras_.Put(kRasDtger, date_);
    ras_.Put(kRasInerpp, lines.empty() ? "S" : "N");
    ras_.Put(kRasFler, "WW");
    KAV_RETURN_IF_ERROR(ras_.End());
    ++out_->headers;
    ++(lines.empty() ? out_->with_error : out_->clean);
    // The no-CPF mark of the rows is their record's.
    const std::string semcpf(w["RA_SEMCPF"]);
    for (const std::string& line : lines) KAV_RETURN_IF_ERROR(Line(line, semcpf));
    return Status::Ok();
  }

  Status Line(const std::string& line, std::string_view semcpf) {
    const RaasWork w(line.data(), raas_work_layout(RaasLineType::kHomeAction));
    rapa_.Begin();
    for (size_t i = 0; i < kRapaCopied; ++i) rapa_.Put(i, w[rapa_from_[i]]);
    KAV_RETURN_IF_ERROR(rapa_.Number(kRapaQtP, val_int(w["RAPA_QT_P"])));
    KAV_RETURN_IF_ERROR(rapa_.Number(kRapaQtA, 0));
    rapa_.Put(kRapaMvm, open_);
    rapa_.Put(kRapaSemcp, semcpf);
    for (const size_t flag : {kRapaFlpa, kRapaFlema, kRapaFlcbo, kRapaFlqt, kRapaFler})
      rapa_.Put(flag, "0");
    ++out_->rows;
    return rapa_.End();
  }

  const std::string competence_, batch_, date_;
  const std::string& open_;
  RowBuilder ras_, rapa_;
  ImportedRows* out_;
  std::vector<Slot> ras_from_, rapa_from_;
  std::unordered_set<std::string> seen_;
  uint64_t done_ = 0;
};

}  // namespace

Status write_raas_rows(RaasStage* stage, const RaasDropped& dropped, const RaasHeader& header,
                       const std::string& open, xbase::Table* ras, xbase::Table* rapa,
                       const std::function<void(uint64_t)>& progress, ImportedRows* out) {
  RaasWriter writer(header, open, ras, rapa, out);
  KAV_RETURN_IF_ERROR(writer.Bind());
  KAV_RETURN_IF_ERROR(writer.Instrument(stage, RaasLineType::kHomeRecord,
                                        RaasLineType::kHomeAction, dropped, progress));
  KAV_RETURN_IF_ERROR(writer.Instrument(stage, RaasLineType::kPsiRecord, RaasLineType::kPsiAction,
                                        dropped, progress));
  KAV_RETURN_IF_ERROR(writer.Flush());
  if (progress) progress(writer.done());
  return Status::Ok();
}

}  // namespace kav
