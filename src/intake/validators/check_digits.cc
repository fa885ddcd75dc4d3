#include "intake/validators/check_digits.h"

#include "base/val.h"

namespace kav {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit(char c) { return is_digit(c) ? c - '0' : 0; }

bool all_digits(std::string_view s) {
  for (const char c : s) {
    if (!is_digit(c)) return false;
  }
  return true;
}

// `s` has exactly `n` characters, all digits, not all zero.
bool nonzero_number(std::string_view s, size_t n) {
  return s.size() == n && all_digits(s) && s.find_first_not_of('0') != std::string_view::npos;
}

// The usual mod-11 digit: 11 - remainder, or 0 when the remainder is 0 or 1.
int mod11_digit(int sum) {
  const int r = sum % 11;
  return r > 1 ? 11 - r : 0;
}

// Sum of digit(i) x weights[i] over the first weights.size() characters.
template <size_t N>
int weighted_sum(std::string_view s, const int (&weights)[N]) {
  int sum = 0;
  for (size_t i = 0; i < N && i < s.size(); ++i) sum += digit(s[i]) * weights[i];
  return sum;
}

// Check digit of a procedure code: digits 2-9 weighted 9 down to 2.
char procedure_digit(std::string_view code) {
  static constexpr int kWeights[] = {0, 9, 8, 7, 6, 5, 4, 3, 2};
  return static_cast<char>('0' + mod11_digit(weighted_sum(code, kWeights)));
}

// The two mod-11 digits of a CPF or CNPJ of `n` digits: the first over
// digits 1..n-2 with `first`, the second over digits 1..n-1 with `second`.
template <size_t N1, size_t N2>
bool two_digits_match(std::string_view s, size_t n, const int (&first)[N1],
                      const int (&second)[N2]) {
  if (!nonzero_number(s, n)) return false;
  return digit(s[n - 2]) == mod11_digit(weighted_sum(s, first)) &&
         digit(s[n - 1]) == mod11_digit(weighted_sum(s, second));
}

// Remainder mod 11 of the first 12 digits of a 13-digit number.
char apac_digit_of(uint64_t first12) {
  const int r = static_cast<int>(first12 % 11);
  return r == 10 ? '0' : static_cast<char>('0' + r);
}

}  // namespace

std::string DIG_PA(std::string_view code) {
  std::string out(code.substr(0, 9));
  out.resize(9, ' ');
  out += procedure_digit(code);
  return out;
}

std::string_view VRF_DVPA(std::string_view code) {
  if (code.size() < 10 || !all_digits(code.substr(0, 10))) return "4";
  if (code.substr(0, 9) == "000000000") return "4";
  return code[9] == procedure_digit(code) ? "0" : "4";
}

bool FDVUPS(std::string_view cnes) {
  static constexpr int kWeights[] = {7, 6, 5, 4, 3, 2};
  if (cnes.size() != 7 || !all_digits(cnes)) return false;
  const int r = weighted_sum(cnes, kWeights) % 11;
  const int given = digit(cnes[6]);
  return given == (r > 1 ? 11 - r : 0) || (r == 0 && given == 1);
}

std::string G_CMOD11SP(std::string_view digits, int count, std::string_view weights) {
  const std::string_view body = digits.substr(0, count < 0 ? 0 : static_cast<size_t>(count));
  int sum = 0;
  for (size_t i = 0; i < body.size() && i < weights.size(); ++i) {
    sum += digit(body[i]) * digit(weights[i]);
  }
  std::string out(body);
  out += static_cast<char>('0' + mod11_digit(sum));
  return out;
}

bool CPF(std::string_view cpf) {
  static constexpr int kFirst[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSecond[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  return two_digits_match(cpf, 11, kFirst, kSecond);
}

bool CGC(std::string_view cnpj) {
  static constexpr int kFirst[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSecond[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return two_digits_match(cnpj, 14, kFirst, kSecond);
}

bool CNS(std::string_view cns) {
  if (!nonzero_number(cns, 15)) return false;
  switch (cns[0]) {
    case '1':
    case '2': {
      // Definitive card: digits 1-11, then "000" and a mod-11 digit, or
      // "001" and the digit of the sum plus 2 when the first comes out 10.
      static constexpr int kWeights[] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5};
      int sum = weighted_sum(cns, kWeights);
      int dv = 11 - sum % 11;
      if (dv == 11) dv = 0;
      std::string_view middle = "000";
      if (dv == 10) {
        sum += 2;
        dv = 11 - sum % 11;
        middle = "001";
      }
      return cns.substr(11, 3) == middle && digit(cns[14]) == dv;
    }
    case '7':
    case '8':
    case '9': {
      // Provisional card: all 15 digits weighted 15 down to 1, divisible by 11.
      int sum = 0;
      for (int i = 0; i < 15; ++i) sum += digit(cns[i]) * (15 - i);
      return sum % 11 == 0;
    }
    default:
      return false;
  }
}

std::string_view VRF_CNS(std::string_view cns) { return CNS(cns) ? "0" : "C1"; }

char CALCDIG(uint64_t number) {
  // The 13 zero-padded digits: anything above them is not part of the number.
  return apac_digit_of(number % 10000000000000ULL / 10);
}

char CALCAIH(std::string_view aih) {
  const int64_t first12 = val_int(aih.substr(0, 12));
  return apac_digit_of(first12 < 0 ? 0 : static_cast<uint64_t>(first12));
}

std::string_view V_AIHNUM(std::string_view aih, bool required) {
  if (val_int(aih) == 0) return required ? "H2" : "";
  const bool ok = aih.size() >= 13 && all_digits(aih.substr(0, 13)) && aih[12] == CALCAIH(aih);
  return ok ? "" : "H2";
}

std::string_view V_AIHPH(std::string_view procedure, std::string_view /*aih*/, bool required) {
  return required && val_int(procedure) == 0 ? "H1" : "";
}

}  // namespace kav
