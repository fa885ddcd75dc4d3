#include "consistency/raas_rules/v_jatemad.h"

#include <algorithm>
#include <tuple>

#include "base/begins_with.h"
#include "base/trim.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kByPatient("RAS", "RA_CNSPCT+RA_CMP+RA_INSRG+RA_DTINIC+RA_UID");

constexpr std::string_view kOpenEnd = "99999999";

// One home-care record of the patient.
struct Stay {
  uint32_t recno;
  std::string cmp, start, end, uid;

  auto order() const { return std::tie(cmp, start, uid, recno); }
};

bool home_care(std::string_view program) { return begins_with(program, "AD"); }

Stay stay_of(const xbase::Table& ras) {
  return {ras.recno(), field_value(ras, "RA_CMP"), field_value(ras, "RA_DTINIC"),
          rtrim(field_value(ras, "RA_DTFIM")), field_value(ras, "RA_UID")};
}

// The patient's home-care records, in competence, start, establishment order.
std::vector<Stay> stays_of(xbase::Table& ras, std::string_view cns, std::string_view cpf,
                           CardlessHomeCare& cardless) {
  std::vector<Stay> out;
  TablePosition keep(ras);
  if (!is_blank_or_zero(cns)) {
    IndexScope records(kByPatient);
    for (records.seek(cns); records.at_key(cns); records.skip())
      if (home_care(records.field("RA_INSRG"))) out.push_back(stay_of(ras));
    return out;
  }
  for (const uint32_t recno : cardless.of(cpf)) {
    if (!ras.GoTo(recno).ok() || ras.eof()) continue;
    out.push_back(stay_of(ras));
  }
  std::sort(out.begin(), out.end(),
            [](const Stay& a, const Stay& b) { return a.order() < b.order(); });
  return out;
}

// The end of the episode of stays[i]: the first later record of the
// episode with an end.
std::string_view episode_end(const std::vector<Stay>& stays, size_t i) {
  for (size_t j = i + 1; j < stays.size(); ++j)
    if (stays[j].uid == stays[i].uid && stays[j].start == stays[i].start && !stays[j].end.empty())
      return stays[j].end;
  return kOpenEnd;
}

}  // namespace

const std::vector<uint32_t>& CardlessHomeCare::of(std::string_view cpf) {
  static const std::vector<uint32_t> kNone;
  if (!read_) Read();
  const auto it = by_cpf_.find(std::string(cpf));
  return it == by_cpf_.end() ? kNone : it->second;
}

// A patient without a card is stored with a blank or a zero card.
void CardlessHomeCare::Read() {
  read_ = true;
  xbase::Table* ras = kByPatient.table();
  if (ras == nullptr) return;
  TablePosition keep(*ras);
  IndexScope records(kByPatient);
  for (const char fill : {' ', '0'}) {
    const std::string card(15, fill);
    for (records.seek(card); records.at_key(card); records.skip()) {
      const std::string cpf = rtrim(records.field("RA_CPFPCT"));
      if (home_care(records.field("RA_INSRG")) && !is_blank_or_zero(cpf))
        by_cpf_[cpf].push_back(ras->recno());
    }
  }
}

std::string_view V_JATEMAD(const xbase::Table& in_hand, CardlessHomeCare* cardless) {
  xbase::Table* ras = kByPatient.table();
  if (ras == nullptr || in_hand.eof() || !home_care(field_value(in_hand, "RA_INSRG"))) return "";
  const std::string cns = field_value(in_hand, "RA_CNSPCT");
  const std::string cpf = rtrim(field_value(in_hand, "RA_CPFPCT"));
  if (is_blank_or_zero(cns) && is_blank_or_zero(cpf)) return "";
  const Stay hand = stay_of(in_hand);
  const std::string hand_end = hand.end.empty() ? std::string(kOpenEnd) : hand.end;
  CardlessHomeCare own;
  const std::vector<Stay> stays = stays_of(*ras, cns, cpf, cardless ? *cardless : own);
  for (size_t i = 0; i < stays.size(); ++i) {
    const Stay& s = stays[i];
    if (s.recno == hand.recno) continue;
    if (s.uid == hand.uid && s.start == hand.start && s.cmp != hand.cmp) continue;
    const std::string_view end =
        s.end.empty() && s.start != hand.start ? episode_end(stays, i) : std::string_view(s.end);
    if (DTSIMULTANEAS(hand.start, hand_end, "", s.start, end, "")) return "67";
  }
  return "";
}

}  // namespace kav
