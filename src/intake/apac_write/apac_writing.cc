#include "intake/apac_write/apac_writing.h"

#include <iterator>
#include <string_view>
#include <unordered_set>

#include "base/trim.h"
#include "base/val.h"
#include "intake/apac_write/apac_row_flags.h"
#include "intake/apac_write/row_builder.h"

namespace kav {

namespace {

// APA fields copied from the work record: the field of the same name, or
// the one named.
struct ApaCopy {
  std::string_view field, from;
};
const ApaCopy kApaCopies[] = {
    {"APA_UID", ""},    {"APA_NUM", ""},    {"APA_EMISSA", ""}, {"APA_DTINIC", ""},
    {"APA_DTFIM", ""},  {"APA_TPATEN", ""}, {"APA_TPAPAC", ""}, {"APA_NMPCN", ""},
    {"APA_UFPCN", ""},  {"APA_NOMERE", ""}, {"APA_MAEPCN", ""}, {"APA_LOGPCN", ""},
    {"APA_NUMPCN", ""}, {"APA_CPLPCN", ""}, {"APA_CEPPCN", ""}, {"APA_MUNPCN", ""},
    {"APA_DTNASC", ""}, {"APA_SEXPCN", ""}, {"APA_RACA", ""},   {"APA_ETNIA", ""},
    {"APA_VARIA", ""},  {"APA_CPFRES", ""}, {"APA_NMRES", ""},  {"APA_MOTCOB", ""},
    {"APA_DTOBAL", ""}, {"APA_CPFDIR", ""}, {"APA_NMDIR", ""},  {"APA_CNSPCT", ""},
    {"APA_CNSRES", ""}, {"APA_CNSDIR", ""}, {"APA_CIDCA", ""},  {"APA_NPRONT", ""},
    {"APA_CODSOL", ""}, {"APA_DTSOL", ""},  {"APA_DTAUT", ""},  {"APA_CODEMI", ""},
    {"APA_CATEND", ""}, {"APA_APACAN", ""}, {"APA_SRV", "AP_SRV"}, {"APA_CSF", "AP_CSF"},
    {"APA_CDLOGR", ""}, {"APA_BAIRRO", ""}, {"APA_DDD", ""},    {"APA_TEL", ""},
    {"APA_EMAIL", ""},  {"APA_CNSEXE", ""}, {"APA_INE", ""},    {"APA_STRUA", ""},
    {"APA_FNTORC", ""}, {"APA_EMEPAR", ""}, {"APA_SEMCPF", ""}};
constexpr size_t kApaCopied = std::size(kApaCopies);

// APA fields set by the writing, numbered after the copies.
enum ApaSet : size_t { kApaCmp = kApaCopied, kApaMvm, kApaRms, kApaDtger, kApaPripal, kApaCpfpct,
                       kApaInerpp, kApaFler };
constexpr std::string_view kApaSetFields[] = {"APA_CMP",    "APA_MVM",    "APA_RMS",
                                              "APA_DTGER",  "APA_PRIPAL", "APA_CPFPCT",
                                              "APA_INERPP", "APA_FLER"};

// The patient's CPF is kept from this header competence on.
constexpr std::string_view kFirstCpfCompetence = "202404";

// PAP fields copied from the row's slot.
struct PapCopy {
  std::string_view field;
  Slot ApacSlots::Procedure::*from;
};
const PapCopy kPapCopies[] = {
    {"PAP_PA", &ApacSlots::Procedure::pa},        {"PAP_CBO", &ApacSlots::Procedure::cbo},
    {"PAP_CNPJ", &ApacSlots::Procedure::cnpj},    {"PAP_NFISC", &ApacSlots::Procedure::nf},
    {"PAP_CIDPRI", &ApacSlots::Procedure::cidpr}, {"PAP_CIDSEC", &ApacSlots::Procedure::cidse},
    {"PAP_EQUIPE", &ApacSlots::Procedure::equipe}};
constexpr size_t kPapCopied = std::size(kPapCopies);

enum PapSet : size_t { kPapUid = kPapCopied, kPapNum, kPapCmp, kPapSeq, kPapQtP, kPapQtA, kPapOrg,
                       kPapMvm, kPapUnterc, kPapFlpa, kPapFlema, kPapFlcbo, kPapFlqt, kPapFler };
constexpr std::string_view kPapSetFields[] = {
    "PAP_UID", "PAP_NUM",    "PAP_CMP",  "PAP_SEQ",   "PAP_QT_P",  "PAP_QT_A", "PAP_ORG",
    "PAP_MVM", "PAP_UNTERC", "PAP_FLPA", "PAP_FLEMA", "PAP_FLCBO", "PAP_FLQT", "PAP_FLER"};

// The work record's body fields the rules read.
struct BodySlots {
  Slot sex, cpf, race, attendance, start, end, closing, birth;
  static const BodySlots& get() {
    static const BodySlots b = [] {
      const RecordLayout& l = apac_record_layout();
      return BodySlots{l.slot("APA_SEXPCN"), l.slot("APA_CPFPCT"), l.slot("APA_RACA"),
                       l.slot("APA_TPATEN"), l.slot("APA_DTINIC"), l.slot("APA_DTFIM"),
                       l.slot("APA_DTOBAL"), l.slot("APA_DTNASC")};
    }();
    return b;
  }
};

template <typename Copies, size_t N, size_t M>
std::vector<std::string_view> names(const Copies (&copies)[N], const std::string_view (&set)[M]) {
  std::vector<std::string_view> out;
  for (const Copies& c : copies) out.push_back(c.field);
  out.insert(out.end(), std::begin(set), std::end(set));
  return out;
}

std::string two_digits(int n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; }

class ApacWriter {
 public:
  // `judge`: the rules' verdicts in the rows' flags; without it every flag "0".
  ApacWriter(const ApacFileHeader& header, const std::string& open, xbase::Table* apa,
             xbase::Table* pap, bool judge)
      : judge_(judge),
        competence_(header.competence()),
        batch_(header.control()),
        date_(header.generation_date()),
        origin_(header.origin_code()),
        open_(open),
        apa_(apa),
        pap_(pap) {}

  Status Bind() {
    const RecordLayout& l = apac_record_layout();
    for (const ApaCopy& c : kApaCopies) apa_from_.push_back(l.slot(c.from.empty() ? c.field : c.from));
    KAV_RETURN_IF_ERROR(apa_.Bind(names(kApaCopies, kApaSetFields)));
    return pap_.Bind(names(kPapCopies, kPapSetFields));
  }

  Status Record(const ApacRecord& r, ImportedRows* out) {
    const ApacSlots& s = ApacSlots::get();
    bool written = false;
    if (r.continuation() == '1') {
      KAV_RETURN_IF_ERROR(Finish(out));
      Start(r, out);
      written = true;
    } else if (pending_ && r[s.uid] == uid_ && r[s.num] == number_ && r.continuation() > '1' &&
               r.continuation() <= '9') {
      written = true;
    }
    if (written && r[s.tpapac] != "4") KAV_RETURN_IF_ERROR(Rows(r, out));
    ++(written && !findings_ ? out->clean : out->with_error);
    return Status::Ok();
  }

  // Appends the APAC being written, its findings known.
  Status Finish(ImportedRows* out) {
    if (!pending_) return Status::Ok();
    pending_ = false;
    apa_.PutInto(&apac_, kApaInerpp, findings_ ? "S" : "N");
    ++out->headers;
    return apa_.Append(apac_);
  }

  Status Flush() {
    KAV_RETURN_IF_ERROR(apa_.Flush());
    return pap_.Flush();
  }

 private:
  void Start(const ApacRecord& r, ImportedRows* out) {
    const ApacSlots& s = ApacSlots::get();
    uid_ = r[s.uid];
    number_ = r[s.num];
    principal_ = r[s.procedure[0].pa].substr(0, 9);
    if (seen_.insert(uid_).second) out->establishments.push_back(uid_);
    apa_.Begin();
    for (size_t i = 0; i < kApaCopied; ++i) apa_.Put(i, r[apa_from_[i]]);
    apa_.Put(kApaCmp, competence_);
    apa_.Put(kApaMvm, open_);
    apa_.Put(kApaRms, batch_);
    apa_.Put(kApaDtger, date_);
    apa_.Put(kApaPripal, principal_);
    apa_.Put(kApaCpfpct, competence_ >= kFirstCpfCompetence ? r[BodySlots::get().cpf] : "");
    apa_.Put(kApaFler, "WW");
    apac_ = apa_.record();
    pending_ = true;
    findings_ = false;
    procedures_.clear();
  }

  // The record's slots: slot 1 of the first record always, another when it
  // holds a procedure; a procedure once in an APAC.
  Status Rows(const ApacRecord& r, ImportedRows* out) {
    const ApacSlots& s = ApacSlots::get();
    const int first = 10 * (r.continuation() - '1');
    for (int n = 1; n <= kApacSlots; ++n) {
      const ApacSlots::Procedure& p = s.procedure[size_t(n - 1)];
      const std::string_view code = r[p.pa];
      if (!(first == 0 && n == 1) && val_int(code) <= 0) continue;
      if (!procedures_.emplace(code).second) continue;
      KAV_RETURN_IF_ERROR(Row(r, p, two_digits(first + n)));
      ++out->rows;
    }
    return Status::Ok();
  }

  Status Row(const ApacRecord& r, const ApacSlots::Procedure& p, const std::string& sequence) {
    const ApacSlots& s = ApacSlots::get();
    const BodySlots& b = BodySlots::get();
    ApacRowFacts f;
    f.procedure = r[p.pa];
    f.establishment = uid_;
    f.competence = competence_;
    f.origin = origin_;
    f.cnpj = r[p.cnpj];
    f.invoice = r[p.nf];
    f.number = number_;
    f.cbo = r[p.cbo];
    f.movement = open_;
    f.sequence = sequence;
    f.quantity = long(val_int(r[p.qt]));
    f.sex = r[b.sex];
    f.apac_movement = open_;
    f.patient_cpf = competence_ >= kFirstCpfCompetence ? r[b.cpf] : "";
    f.service = r[s.srv];
    f.service_class = r[s.csf];
    f.principal = principal_;
    f.budget_source = r[s.fntorc];
    f.race = r[b.race];
    f.attendance_type = r[b.attendance];
    f.apac_type = r[s.tpapac];
    f.start = r[b.start];
    f.end = r[b.end];
    f.closing = r[b.closing];
    f.birth = r[b.birth];
    const ApacRowFlags flags = judge_ ? apac_row_flags(f) : ApacRowFlags{};
    findings_ = findings_ || !flags.clean();

    pap_.Begin();
    for (size_t i = 0; i < kPapCopied; ++i) pap_.Put(i, r[p.*kPapCopies[i].from]);
    pap_.Put(kPapUid, uid_);
    pap_.Put(kPapNum, number_);
    pap_.Put(kPapCmp, competence_);
    pap_.Put(kPapSeq, sequence);
    KAV_RETURN_IF_ERROR(pap_.Number(kPapQtP, f.quantity));
    KAV_RETURN_IF_ERROR(pap_.Number(kPapQtA, 0));
    pap_.Put(kPapOrg, origin_);
    pap_.Put(kPapMvm, open_);
    pap_.Put(kPapUnterc, trim(r[p.unterc]));
    pap_.Put(kPapFlpa, std::string_view(&flags.procedure, 1));
    pap_.Put(kPapFlema, std::string_view(&flags.occupation, 1));
    pap_.Put(kPapFlcbo, "0");
    pap_.Put(kPapFlqt, std::string_view(&flags.quantity, 1));
    pap_.Put(kPapFler, "0");
    return pap_.End();
  }

  const bool judge_;
  const std::string competence_, batch_, date_, origin_;
  const std::string& open_;
  RowBuilder apa_, pap_;
  std::vector<Slot> apa_from_;
  std::string apac_, uid_, number_, principal_;  // the APAC being written
  bool pending_ = false, findings_ = false;
  std::unordered_set<std::string> procedures_;  // its procedures
  std::unordered_set<std::string> seen_;        // establishments met
};

}  // namespace

namespace {

Status write_rows(ApacStage* stage, const ApacRejected& rejected, ApacWriter* writer,
                  const std::function<void(uint64_t)>& progress, ImportedRows* out) {
  KAV_RETURN_IF_ERROR(writer->Bind());
  KAV_RETURN_IF_ERROR(stage->Rewind());
  uint64_t done = 0;
  for (;;) {
    ApacRecord r;
    bool more = false;
    KAV_RETURN_IF_ERROR(stage->Next(&r, &more));
    if (!more) break;
    if (rejected && rejected(r)) continue;
    KAV_RETURN_IF_ERROR(writer->Record(r, out));
    if (++done % 1024 == 0 && progress) progress(done);
  }
  KAV_RETURN_IF_ERROR(writer->Finish(out));
  KAV_RETURN_IF_ERROR(writer->Flush());
  if (progress) progress(done);
  return Status::Ok();
}

}  // namespace

Status write_apac_rows(ApacStage* stage, const ApacRejected& rejected, const ApacFileHeader& header,
                       const std::string& open, xbase::Table* apa, xbase::Table* pap,
                       const std::function<void(uint64_t)>& progress, ImportedRows* out) {
  ApacWriter writer(header, open, apa, pap, true);
  return write_rows(stage, rejected, &writer, progress, out);
}

Status append_apac_copies(ApacStage* stage, const ApacFileHeader& header, const std::string& open,
                          xbase::Table* apa, xbase::Table* pap, ImportedRows* out) {
  ApacWriter writer(header, open, apa, pap, false);
  return write_rows(stage, nullptr, &writer, nullptr, out);
}

}  // namespace kav
