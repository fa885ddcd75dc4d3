#include "intake/bpa_import/bpa_verification.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/competence.h"
#include "base/latin1.h"
#include "base/trim.h"
#include "base/val.h"
#include "consistency/bpa_rules/crit_fler.h"
#include "consistency/rules/crit_ati.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/patient_checks.h"
#include "intake/validators/text_checks.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/shell_state.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kBpiPlaces("BPI",
                                "BPI_UID + BPI_CMP + BPI_CNSMED + BPI_CBO + BPI_FLH + BPI_SEQ");
const ReferenceIndex kPrdPlaces("PRD", "PRD_UID + PRD_CMP + PRD_FLH + PRD_SEQ");

constexpr int kMonthsBack = 3;
constexpr int kSixMonthsBack = 5;

// The first tests of every line: the competence, sheet and sequence
// numeric and the competence in its window; "" when they pass.
std::string_view place_refusal(const WorkLine& l, std::string_view open, bool individual) {
  const WorkSlots& s = WorkSlots::get();
  if (!EH_NUMERICO(l[s.cmp])) return "COMPETENCIA : TEM QUE SER NUMERICO";
  if (!EH_NUMERICO(l[s.flh])) return "NUM.FOLHA : TEM QUE SER NUMERICO";
  if (!EH_NUMERICO(l[s.seq])) return "SEQUENCIA : TEM QUE SER NUMERICO";
  return import_window(l[s.cmp], l[s.pa], open, individual);
}

// Whether the line holds the place of the line examined before it.
bool same_place(const WorkLine& l, const WorkLine* previous, std::initializer_list<Slot> place) {
  return previous != nullptr &&
         std::all_of(place.begin(), place.end(), [&](Slot x) { return l[x] == (*previous)[x]; });
}

// "999,999" as a number picture with the comma between thousands.
std::string quantity_text(std::string_view q) {
  const int64_t n = val_int(q);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n < 0 ? -n : n));
  std::string s = digits;
  if (s.size() > 3) s.insert(s.size() - 3, ",");
  if (n < 0) s = "-" + s;
  return pad_left(s, 7);
}

}  // namespace

std::string_view import_window(std::string_view competence, std::string_view procedure,
                               std::string_view open, bool individual) {
  const std::optional<Competence> line = Competence::parse(competence);
  const std::optional<Competence> now = Competence::parse(open);
  if (!line || !now) return "COMPETENCIA INVALIDA";
  if (competence < "200801") return "COMP.MENOR QUE JAN/2008";
  const int back = months_between(*line, *now);
  if (back >= 0 && back <= kMonthsBack) return "";
  if (back >= 0 && individual && late_screening(competence, procedure, open)) return "";
  if (back >= 0 && back <= kSixMonthsBack && six_months_allowed(procedure, open)) return "";
  return "COMPETENCIA INVALIDA";
}

BpaVerification::BpaVerification(BpaStage* stage, const BpaHeader& header, std::string open,
                                 ImportOccurrences* occurrences)
    : stage_(stage), header_(header), open_(std::move(open)), occurrences_(occurrences) {}

Status BpaVerification::Run(bool* abandoned) {
  *abandoned = false;
  KAV_RETURN_IF_ERROR(
      Part(StageOrder::kByProfessional, 'I', "VERIFICANDO REJEICOES 1/2", abandoned));
  if (*abandoned) return Status::Ok();
  return Part(StageOrder::kBySheet, 'C', "VERIFICANDO REJEICOES 2/2", abandoned);
}

Status BpaVerification::Part(StageOrder order, char kind, const std::string& caption,
                             bool* abandoned) {
  const uint64_t total =
      kind == 'I' ? stage_->individual() : stage_->lines() - stage_->individual();
  FESCALA(SALVA, caption);
  struct GaugeEnd {
    ~GaugeEnd() { FESCALA(RESTAURA); }
  } gauge_end;
  KAV_RETURN_IF_ERROR(stage_->Rewind(order));
  previous_.clear();
  uint64_t done = 0;
  for (;;) {
    WorkLine l(nullptr);
    bool more = false;
    KAV_RETURN_IF_ERROR(stage_->Next(order, &l, &more));
    if (!more || l.kind() != kind) break;
    if (done++ % 1024 == 0) {
      FESCALA(gauge_percent(done, total));
      if (keyboard().escape_pressed() && abandon_wanted()) {
        *abandoned = true;
        return Status::Ok();
      }
    }
    const WorkLine previous(previous_.data());
    const Finding f = kind == 'I' ? Individual(l, previous_.empty() ? nullptr : &previous)
                                  : Consolidated(l, previous_.empty() ? nullptr : &previous);
    previous_.assign(l.data(), l.data() + bpa_work_layout().width());
    if (f.outcome != Outcome::kAccepted && !occurrences_->F_LISTREL(Occurrence(l, f))) {
      *abandoned = true;
      return Status::Ok();
    }
    if (f.outcome == Outcome::kRejected) {
      if (rejected_.size() <= l.number()) rejected_.resize(l.number() + 1);
      rejected_[l.number()] = true;
      ++rejected_count_;
    }
  }
  return Status::Ok();
}

BpaVerification::Finding BpaVerification::Stored(const ReferenceIndex& index, std::string_view key,
                                                 std::string_view batch_field,
                                                 std::string_view text) {
  IndexScope lines(index);
  if (!lines.seek_exact(key)) return {};
  Finding f(Outcome::kRejected, text);
  f.batch = std::string(lines.field(batch_field));
  return f;
}

BpaVerification::Finding BpaVerification::Establishment(std::string_view cnes) {
  const std::string_view text = establishments_.of(cnes);
  return text.empty() ? Finding() : Finding(Outcome::kListed, text);
}

BpaVerification::Finding BpaVerification::Individual(const WorkLine& l, const WorkLine* previous) {
  const WorkSlots& s = WorkSlots::get();
  const auto rejected = [](std::string_view text) { return Finding{Outcome::kRejected, text}; };
  const std::string_view place = place_refusal(l, open_, true);
  if (!place.empty()) return rejected(place);
  if (same_place(l, previous, {s.ups, s.cmp, s.flh, s.seq, s.cnsme, s.cbo}))
    return rejected("SEQUENCIA REPETIDA BPA-I");
  SearchKey key;
  key.add(l[s.ups]).add(l[s.cmp]).add(l[s.cnsme]).add(l[s.cbo]).add(l[s.flh]).add(l[s.seq]);
  const Finding stored =
      Stored(kBpiPlaces, key.view(), "BPI_RMS", "SEQUENCIA JA EXISTE EM OUTRA REMESSA BPI : ");
  if (stored.outcome != Outcome::kAccepted) return stored;
  const Finding establishment = Establishment(l[s.ups]);
  if (establishment.outcome != Outcome::kAccepted) return establishment;
  if (is_blank(l[s.cnsme]) ||
      V_CNS(l[s.cnsme], "MEDICO RESPONSAVEL", l[s.cmp], l[s.pa], l[s.nacio], l[s.dtate], "",
            l[s.caten], "", header_.label, l[s.cpfpc]) != "0")
    return rejected("CNS do profissional invalido");
  if (is_blank(l[s.cbo]) || CRIT_ATI(l[s.cbo], "", "", "", false, "BPI", header_.label) != "0")
    return rejected("CBO do profissional invalido");
  const auto listed = [](std::string_view text) { return Finding{Outcome::kListed, text}; };
  if (is_blank(l[s.nmpac])) return listed("NOME DO USUARIO NAO INFORMADO");
  if (is_blank(l[s.ibge]) || !VALIDAMUNICIPIO(l[s.ibge]))
    return listed("MUNICIPIO DO USUARIO INVALIDO");
  const std::string_view sex = l[s.sexo];
  if (sex != "M" && sex != "F" && sex != "I") return listed("SEXO DO USUARIO INVALIDO");
  return {};
}

BpaVerification::Finding BpaVerification::Consolidated(const WorkLine& l,
                                                       const WorkLine* previous) {
  const WorkSlots& s = WorkSlots::get();
  const auto rejected = [](std::string_view text) { return Finding{Outcome::kRejected, text}; };
  const std::string_view place = place_refusal(l, open_, false);
  if (!place.empty()) return rejected(place);
  if (same_place(l, previous, {s.ups, s.cmp, s.flh, s.seq})) return rejected("SEQUENCIA REPETIDA");
  SearchKey key;
  key.add(l[s.ups]).add(l[s.cmp]).add(l[s.flh]).add(l[s.seq]);
  const Finding stored =
      Stored(kPrdPlaces, key.view(), "PRD_RMS", "SEQUENCIA JA EXISTE EM OUTRA REMESSA BPA : ");
  if (stored.outcome != Outcome::kAccepted) return stored;
  if (l[s.org] == "QZF" && header_.label != "LORIAN")
    return rejected("CAMPO 'Origem das informações' INVALIDO!");
  const Finding establishment = Establishment(l[s.ups]);
  if (establishment.outcome != Outcome::kAccepted) return establishment;
  if (CRIT_ATI(l[s.cbo], l[s.ups], l[s.cmp], l[s.pa], false, "BPA", header_.label) != "0")
    return {Outcome::kListed, "CBO invalido"};
  return {};
}

std::string BpaVerification::Occurrence(const WorkLine& l, const Finding& f) const {
  const WorkSlots& s = WorkSlots::get();
  const std::string_view pa = l[s.pa];
  std::string line;
  line += std::string(l[s.ups]) + "  " + FM3A4(l[s.cmp]) + " " + std::string(l[s.flh]) + "  ";
  line += std::string(l[s.seq]) + "  " + std::string(pa.substr(0, 9)) + "-" +
          std::string(pa.substr(9, 1)) + " " + std::string(l[s.cbo]) + "  ";
  line += std::string(l[s.idade]) + "  " + quantity_text(l[s.qt_p]) + "   " + std::string(l[s.org]);
  const std::string cns = l.kind() == 'I' ? std::string(l[s.cnsme]) : std::string(15, ' ');
  return printable(line + " " + cns + " " + std::string(f.text) + f.batch);
}

}  // namespace kav
