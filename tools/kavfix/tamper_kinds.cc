// The kinds of tampering: the table each changes, the rows it may take and
// what it does to them, one row of the table below per option.
#include "tamper.h"
#include "tamper_facts.h"
#include "tamper_record.h"

namespace kav::kavfix {

namespace {

// ---- Which rows -------------------------------------------------------------

template <const char* kField>
bool of_open(const TamperRecord& r, TamperFacts& f) {
  return r.value(kField) == f.open;
}
constexpr char kPrfCmp[] = "PRF_CMP", kEmuCmp[] = "EMU_CMP", kSrvCmp[] = "SRV_CMP",
               kEqpCmp[] = "EQP_CMP", kIpuCmp[] = "IPU_CMP", kVpaCmp[] = "VPA_CMP";

std::string maintainer_key(const TamperRecord& r) {
  return r.value("MNT_ID") + r.value("MNT_CGCFI") + r.value("MNT_CGCDV");
}

// A maintainer whose checksum the run tests: of type "1" and named by an
// establishment (an unnamed one is deleted untested).
bool checked_maintainer(const TamperRecord& r, TamperFacts& f) {
  return r.value("MNT_TPCC") == "1" && f.named.count(maintainer_key(r));
}

// A maintainer the run keeps, so that a copy of it is a repeat.
bool kept_maintainer(const TamperRecord& r, TamperFacts& f) {
  return r.value("MNT_TPCC") != "1" || f.named.count(maintainer_key(r));
}

// The first budget row of the open competence of each establishment and
// financing type that has no consultation: a consultation row added for it
// repeats nothing.
bool without_consultation(const TamperRecord& r, TamperFacts& f) {
  const std::string pair = r.value("IPU_UID") + r.value("IPU_TPFIN");
  return r.value("IPU_CMP") == f.open && !f.consulted.count(pair) && f.taken.insert(pair).second;
}

// ---- What is changed ----------------------------------------------------------

// A maintainer of type "1" under a key no table knows.
Status unnamed_maintainer(TamperRecord& r, TamperFacts& f, uint64_t) {
  std::set<std::string> known = f.maintainers;
  known.insert(f.named.begin(), f.named.end());
  const std::string key = f.Fresh("99", 14, known);
  KAV_RETURN_IF_ERROR(r.set("MNT_ID", key.substr(0, 8)));
  KAV_RETURN_IF_ERROR(r.set("MNT_CGCFI", key.substr(8, 4)));
  KAV_RETURN_IF_ERROR(r.set("MNT_CGCDV", key.substr(12, 2)));
  return r.set("MNT_TPCC", "1");
}

Status unknown_establishment(TamperRecord& r, TamperFacts& f, uint64_t) {
  return r.set("IPU_UID", f.Fresh("9", 7, f.establishments));
}

Status financing_four(TamperRecord& r, TamperFacts&, uint64_t) { return r.set("IPU_TPFIN", "4"); }

Status unknown_procedure(TamperRecord& r, TamperFacts& f, uint64_t) {
  return r.set("IPU_PA", f.Fresh("99", 9, f.procedures));
}

// A consultation budgeted at a level of apuration below the procedure's.
Status low_consultation(TamperRecord& r, TamperFacts& f, uint64_t) {
  KAV_RETURN_IF_ERROR(r.set("IPU_PA", f.consultation()));
  return r.set("IPU_NAPU", "3");
}

template <const char* kCmp, const char* kMvm>
Status stale(TamperRecord& r, TamperFacts&, uint64_t) {
  KAV_RETURN_IF_ERROR(r.set(kCmp, kStaleCompetence));
  return r.set(kMvm, kStaleCompetence);
}
constexpr char kPrdMvm[] = "PRD_MVM", kPrdCmpField[] = "PRD_CMP", kBpiMvm[] = "BPI_MVM",
               kBpiCmp[] = "BPI_CMP", kDpgMvm[] = "DPG_MVM", kDpgCmp[] = "DPG_CMP",
               kEmuMvm[] = "EMU_MVM";

// ---- Rows made where a table has none -------------------------------------------

// A row of the first establishment, for a table of production the folder
// has none of.
template <const char* kUid>
Status of_first_establishment(TamperRecord& r, const TamperFacts& f) {
  return r.set(kUid, f.first_establishment);
}
constexpr char kPrdUid[] = "PRD_UID", kBpiUid[] = "BPI_UID", kDpgUid[] = "DPG_UID";

// A value row of a procedure of the open competence's budget, for a value
// table without rows of that competence.
Status value_row(TamperRecord& r, const TamperFacts& f) {
  if (f.budgeted.empty())
    return Status::Invalid("S_IPU sem linhas da competencia " + f.open +
                           " para a tabela de valores");
  KAV_RETURN_IF_ERROR(r.set("VPA_CMP", f.open));
  KAV_RETURN_IF_ERROR(r.set("VPA_PA", f.budgeted));
  KAV_RETURN_IF_ERROR(r.set("VPA_MUN", f.manager));
  KAV_RETURN_IF_ERROR(r.set("VPA_TIPO", "1"));
  return r.set("VPA_MVM", f.open);
}

const std::vector<TamperKind> kKinds = {
    {"--integridade-ups", "UPS", TamperEdit::kChecksum, nullptr, nullptr, nullptr},
    {"--integridade-upsprf", "UPSPRF", TamperEdit::kChecksum, of_open<kPrfCmp>, nullptr, nullptr},
    {"--integridade-emu", "EMU", TamperEdit::kChecksum, of_open<kEmuCmp>, nullptr, nullptr},
    {"--integridade-srv", "SRV", TamperEdit::kChecksum, of_open<kSrvCmp>, nullptr, nullptr},
    {"--integridade-equipe", "EQUIPE", TamperEdit::kChecksum, of_open<kEqpCmp>, nullptr, nullptr},
    {"--integridade-mnt", "MNT", TamperEdit::kChecksum, checked_maintainer, nullptr, nullptr},
    {"--integridade-upsha", "UPSHA", TamperEdit::kChecksum, nullptr, nullptr, nullptr},
    {"--repete-ups", "UPS", TamperEdit::kRepeat, nullptr, nullptr, nullptr},
    {"--repete-upsprf", "UPSPRF", TamperEdit::kRepeat, of_open<kPrfCmp>, nullptr, nullptr},
    {"--repete-equipe", "EQUIPE", TamperEdit::kRepeat, of_open<kEqpCmp>, nullptr, nullptr},
    {"--repete-mnt", "MNT", TamperEdit::kRepeat, kept_maintainer, nullptr, nullptr},
    {"--mantenedora-sem-estab", "MNT", TamperEdit::kCopy, nullptr, unnamed_maintainer, nullptr},
    {"--fpo-sem-cnes", "IPU", TamperEdit::kCopy, of_open<kIpuCmp>, unknown_establishment, nullptr},
    {"--fpo-tipo4", "IPU", TamperEdit::kCopy, of_open<kIpuCmp>, financing_four, nullptr},
    {"--fpo-sem-procedimento", "IPU", TamperEdit::kCopy, of_open<kIpuCmp>, unknown_procedure,
     nullptr},
    {"--fpo-consulta", "IPU", TamperEdit::kCopy, without_consultation, low_consultation, nullptr},
    {"--fpo-repete", "IPU", TamperEdit::kRepeat, of_open<kIpuCmp>, nullptr, nullptr},
    {"--vpa-repete", "VPA", TamperEdit::kRepeat, of_open<kVpaCmp>, nullptr, value_row},
    {"--antigo-prd", "PRD", TamperEdit::kCopy, nullptr, stale<kPrdCmpField, kPrdMvm>,
     of_first_establishment<kPrdUid>},
    {"--antigo-bpi", "BPI", TamperEdit::kCopy, nullptr, stale<kBpiCmp, kBpiMvm>,
     of_first_establishment<kBpiUid>},
    {"--antigo-dpg", "DPG", TamperEdit::kCopy, nullptr, stale<kDpgCmp, kDpgMvm>,
     of_first_establishment<kDpgUid>},
    {"--antigo-emu", "EMU", TamperEdit::kCopy, nullptr, stale<kEmuCmp, kEmuMvm>, nullptr},
};

}  // namespace

const std::vector<TamperKind>& tamper_kinds() { return kKinds; }

const TamperKind* find_tamper_kind(const std::string& option) {
  for (const TamperKind& k : kKinds)
    if (option == k.option) return &k;
  return nullptr;
}

}  // namespace kav::kavfix
