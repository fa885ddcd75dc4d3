#include "floor_walks.h"

#include <chrono>
#include <vector>

#include "store/reference_lookup.h"

namespace kav::bench {

namespace {

// Which rows of its table a step walks.
enum class Range {
  kAll,
  kOpen,              // those whose key begins with the open competence
  kPerEstablishment,  // for each UPS row, those keyed by it and the open competence
};

// The rows of a header record (APAC, RAAS) walked with it.
struct Detail {
  const char* alias;
  const char* index;
  std::vector<const char*> key_fields;  // header fields that key its rows
  std::vector<const char*> flags;
};

struct WalkStep {
  const char* title;
  const char* alias;
  const char* index;
  Range range;
  std::vector<const char*> flags;  // written back unchanged; none: read only
  const Detail* detail;
};

const Detail kApacRows = {"PAP",
                          "PAP_UID + PAP_CMP + PAP_NUM + PAP_SEQ",
                          {"APA_UID", "APA_CMP", "APA_NUM"},
                          {"PAP_FLPA", "PAP_FLEMA", "PAP_FLCBO", "PAP_FLQT", "PAP_FLER"}};
const Detail kRaasRows = {"RAPA",
                          "RAPA_INSRG+RAPA_CMP+RAPA_UID+RAPA_CNSPC+RAPA_DTINI",
                          {"RA_INSRG", "RA_CMP", "RA_UID", "RA_CNSPCT", "RA_DTINIC"},
                          {"RAPA_FLPA", "RAPA_FLEMA", "RAPA_FLCBO", "RAPA_FLQT", "RAPA_FLER"}};

// The run's steps, in its order, with the tables and orders they walk.
const std::vector<WalkStep>& steps() {
  static const std::vector<WalkStep> kSteps = {
      {"FASE 1a/8 - VERIFICANDO CNES", "UPS", "UPS_ID", Range::kAll, {}, nullptr},
      {"FASE 1b/8 - VERIFICANDO PROFISSIONAIS",
       "UPSPRF",
       "PRF_CMP+PRF_CNES+PRF_CNS+PRF_CBO+PRF_SEQ+PRF_AREA+PRF_DTINI+PRF_DTFIM",
       Range::kOpen,
       {},
       nullptr},
      {"FASE 1c/8 - VERIFICANDO CBO",
       "EMU",
       "EMU_UID + EMU_CMP + EMU_EMA",
       Range::kPerEstablishment,
       {},
       nullptr},
      {"FASE 1d/8 - VERIFICANDO SERVICOS",
       "SRV",
       "SRV_UID + SRV_CMP + SRV_SR + SRV_CSF",
       Range::kPerEstablishment,
       {},
       nullptr},
      {"FASE 1e/8 - VERIFICANDO EQUIPES",
       "EQUIPE",
       "EQP_CMP+EQP_CNES+EQP_MUN+EQP_SEQ+EQP_AREA+EQP_TP+EQP_DTINI+EQP_DTFIM",
       Range::kOpen,
       {},
       nullptr},
      {"FASE 1e/8 - VERIFICANDO MANTENEDORAS",
       "MNT",
       "MNT_ID+MNT_CGCFI+MNT_CGCDV",
       Range::kAll,
       {},
       nullptr},
      {"FASE 1f/8 - VERIFICANDO FPO",
       "IPU",
       "IPU_CMP + IPU_UID + IPU_TPFIN + IPU_PA",
       Range::kOpen,
       {},
       nullptr},
      {"FASE 1g/8 - VERIFICANDO VALORES",
       "VPA",
       "VPA_CMP + VPA_PA + VPA_MUN + VPA_TIPO",
       Range::kOpen,
       {},
       nullptr},
      {"FASE 1h/8 - VERIFICANDO HABILITACOES",
       "UPSHA",
       "UPSHA_UPS + UPSHA_HA",
       Range::kAll,
       {},
       nullptr},
      {"FASE 2/8 - CONSISTENCIA APAC",
       "APA",
       "APA_MVM + APA_UID + APA_CMP + APA_NUM",
       Range::kOpen,
       {"APA_FLER"},
       &kApacRows},
      {"FASE 3/8 - CONSISTENCIA BPA-C",
       "PRD",
       "PRD_UID + PRD_CMP + PRD_FLH + PRD_PA",
       Range::kAll,
       {"PRD_FLPA", "PRD_FLCBO", "PRD_FLIDA", "PRD_FLQT", "PRD_FLER", "PRD_FLCA"},
       nullptr},
      {"FASE 4/8 - CONSISTENCIA BPA-I",
       "BPI",
       "BPI_UID + BPI_CMP + BPI_CNSMED + BPI_CBO + BPI_FLH + BPI_SEQ",
       Range::kAll,
       {"BPI_FLPA", "BPI_FLCBO", "BPI_FLIDA", "BPI_FLQT", "BPI_FLER", "BPI_FLCID", "BPI_FLCA"},
       nullptr},
      {"FASE 5/8 - VERIFICANDO DPG", "DPG", "DPG_MVM + DPG_UID", Range::kAll, {}, nullptr},
      {"FASE 6/8 - VERIFICANDO CBO",
       "EMU",
       "EMU_UID + EMU_CMP + EMU_EMA",
       Range::kAll,
       {},
       nullptr},
      {"FASE 7a/8 - VERIFICANDO QTD.MAXIMA POR USUARIO",
       "CNSQTD",
       "CNSPCT + CMP + PROCEDIM + STRZERO(QTD,8,0)",
       Range::kAll,
       {},
       nullptr},
      {"FASE 8/8 - VERIFICANDO RAAS",
       "RAS",
       "RA_MVM+RA_INSRG+RA_UID+RA_CMP+RA_DTINIC",
       Range::kOpen,
       {"RA_FLER"},
       &kRaasRows},
  };
  return kSteps;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Walker {
 public:
  explicit Walker(std::string open) : open_(std::move(open)) {}

  // The rows of one step; false when its table could not be walked.
  bool Walk(const WalkStep& s, FloorStep* out) {
    const ReferenceIndex order(s.alias, s.index);
    xbase::Table* t = order.table();
    if (t == nullptr) return false;
    if (s.range != Range::kPerEstablishment)
      return Rows(order, Prefix(s), s, out) && t->Flush().ok();
    static const ReferenceIndex kEstablishments("UPS", "UPS_ID");
    xbase::Table* ups = kEstablishments.table();
    if (ups == nullptr) return false;
    const int id = ups->field_index("UPS_ID");
    IndexScope walk(kEstablishments);
    if (!ups->GoTop().ok()) return false;
    for (; !ups->eof(); walk.skip()) {
      SearchKey key;
      key.add(ups->raw(id)).add(open_);
      if (!Rows(order, key.view(), s, out)) return false;
    }
    return true;
  }

 private:
  std::string_view Prefix(const WalkStep& s) const {
    return s.range == Range::kOpen ? std::string_view(open_) : std::string_view();
  }

  // The rows of `order` whose key begins with `prefix`, each with its detail.
  bool Rows(const ReferenceIndex& order, std::string_view prefix, const WalkStep& s,
            FloorStep* out) {
    xbase::Table* t = order.table();
    const std::vector<int> flags = Fields(*t, s.flags);
    IndexScope walk(order);
    if (prefix.empty()) {
      if (!t->GoTop().ok()) return false;
    } else {
      walk.seek(prefix, true);
    }
    for (; walk.at_key(prefix); walk.skip()) {
      ++out->records;
      bool flagged = false;
      if (!Visit(t, flags, out, &flagged)) return false;
      if (s.detail != nullptr && !DetailRows(*t, *s.detail, out, &flagged)) return false;
      out->flagged += flagged ? 1 : 0;
    }
    return true;
  }

  bool DetailRows(const xbase::Table& header, const Detail& d, FloorStep* out, bool* flagged) {
    const ReferenceIndex of_header(d.alias, d.index);
    xbase::Table* r = of_header.table();
    if (r == nullptr) return false;
    SearchKey key;
    for (const char* f : d.key_fields) key.add(header.raw(header.field_index(f)));
    const std::vector<int> flags = Fields(*r, d.flags);
    IndexScope lines(of_header);
    for (lines.seek(key.view()); lines.at_key(key.view()); lines.skip()) {
      if (!Visit(r, flags, out, flagged)) return false;
    }
    return r->Flush().ok();
  }

  // Every byte of the row read; its flags written back as they are.
  bool Visit(xbase::Table* t, const std::vector<int>& flags, FloorStep* out, bool* flagged) {
    ++out->rows;
    uint64_t sum = 0;
    for (unsigned char c : t->raw_record()) sum += c;
    sink_ = sink_ + sum;
    for (int i : flags) {
      const std::string flag(t->raw(i));
      *flagged = *flagged || flag.find_first_not_of("0 ") != std::string::npos;
      if (!t->put(i, flag).ok()) return false;
    }
    return true;
  }

  static std::vector<int> Fields(const xbase::Table& t, const std::vector<const char*>& names) {
    std::vector<int> out;
    for (const char* n : names)
      if (const int i = t.field_index(n); i >= 0) out.push_back(i);
    return out;
  }

  const std::string open_;
  // What the reads add up to, kept so that they are not optimised away.
  volatile uint64_t sink_ = 0;
};

}  // namespace

bool walk_floor(const std::string& open_competence,
                const std::function<void(const std::string& title, const FloorStep&)>& done) {
  Walker walker(open_competence);
  for (const WalkStep& s : steps()) {
    FloorStep step;
    const auto start = std::chrono::steady_clock::now();
    if (!walker.Walk(s, &step)) return false;
    step.seconds = seconds_since(start);
    done(s.title, step);
  }
  return true;
}

}  // namespace kav::bench
