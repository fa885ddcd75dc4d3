#include "intake/bpa_file/control_sums.h"

#include "base/val.h"

namespace kav {

namespace {

constexpr int64_t kGeneralModulus = 1111;
constexpr int64_t kOriginModulus = 999;

// The remainder of `n` by `m` in [0, m), whatever the sign of `n`.
int64_t reduced(int64_t n, int64_t m) {
  const int64_t r = n % m;
  return r < 0 ? r + m : r;
}

// An origin sum moved by `by`: down when above 555, else up.
int adjusted(int sum, int by) { return sum > 555 ? sum - by : sum + by; }

// How the origin sums take a line, by the origin label and the header
// competence.
enum class Weighting {
  kBrossel2011,  // BROSSEL from 201103
  kScreening,    // TULVENA or BROSSEL from 200606
  kAddition,     // KETHRA, LORIAN
  kOther,
};

Weighting weighting_of(const BpaHeader& h) {
  const std::string_view competence = h.competence();
  if (h.label == "BROSSEL" && competence >= "201103") return Weighting::kBrossel2011;
  if ((h.label == "TULVENA" || h.label == "BROSSEL") && competence >= "200606")
    return Weighting::kScreening;
  if (h.label == "KETHRA" || h.label == "LORIAN") return Weighting::kAddition;
  return Weighting::kOther;
}

}  // namespace

BpaControlSums::BpaControlSums(const BpaHeader& header) : header_(header) {}

int64_t BpaControlSums::addition_term(std::string_view quantity, std::string_view procedure) {
  const int64_t q = val_int(quantity);
  return q + val_int(procedure) + (q % 2 == 0 ? 7 : 2);
}

void BpaControlSums::Add(std::string_view quantity, std::string_view procedure) {
  const int64_t q = val_int(quantity), p = val_int(procedure);
  const bool even = q % 2 == 0;
  s_ = reduced(s_ + reduced(q, kGeneralModulus) + reduced(p, kGeneralModulus), kGeneralModulus);
  const int64_t w =
      reduced(reduced(q, kOriginModulus) + reduced(p, kOriginModulus), kOriginModulus);
  const auto add = [&](int64_t* sum, int64_t term) { *sum = reduced(*sum + term, kOriginModulus); };
  switch (weighting_of(header_)) {
    case Weighting::kBrossel2011:
      add(&a_, w * (even ? 6 : 4));
      add(&b_, w * (even ? 5 : 3));
      break;
    case Weighting::kScreening:
      add(&a_, w * (even ? 5 : 3));
      add(&b_, w * (even ? 3 : 5));
      break;
    case Weighting::kAddition:
      add(&a_, w + (even ? 7 : 2));
      break;
    case Weighting::kOther:
      add(&a_, w * (even ? 3 : 5));
      add(&c_, w * (even ? 3 : 7));
      add(&b_, w * (even ? 3 : 5));
      break;
  }
}

int BpaControlSums::general() const { return int(s_ + kGeneralModulus); }
int BpaControlSums::a() const { return int(a_); }
int BpaControlSums::b() const { return int(b_); }
int BpaControlSums::c() const { return c_ > 778 ? int(c_) - 121 : int(c_) + 123; }

int BpaControlSums::matching_origin_number() const {
  const std::string& label = header_.label;
  if (label == "TULVENA" || label == "BROSSEL") return a();
  if (label == "PRENATAL") return header_.system() == 'W' ? c() : a();
  if (label == "KETHRA" || label == "LORIAN") return adjusted(a(), 132);
  return 0;
}

std::string BpaControlSums::origin_refusal() const {
  const std::string& label = header_.label;
  const int n = header_.origin_number();
  if (label == "TULVENA" || label == "BROSSEL") {
    const auto agrees = [&](int sum) { return sum == n || adjusted(sum, 123) == n; };
    if (agrees(a()) || (header_.competence() == "200606" && agrees(b()))) return "";
    return "VALOR DO CAMPO " + label + " DIFERE DO CALCULADO.";
  }
  if (label == "PRENATAL") {
    if (header_.system() == 'W')
      return c() == n ? "" : "VALOR DO CAMPO MOVANTE-WEB DIFERE DO CALCULADO.";
    return a() == n ? "" : "VALOR DO CAMPO MOVANTE DIFERE DO CALCULADO.";
  }
  if (label == "KETHRA" || label == "LORIAN") {
    if (adjusted(a(), 132) == n) return "";
    return label == "KETHRA" ? "VALOR DO CAMPO KETHRA DIFERE DO CALCULADO."
                             : "VALOR DO CAMPO E-LORIAN, DIFERE DO CALCULADO.";
  }
  return "";
}

}  // namespace kav
