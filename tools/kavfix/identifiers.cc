#include "identifiers.h"

#include <initializer_list>

namespace kav::kavfix {

namespace {

int weighted(const std::string& s, std::initializer_list<int> weights) {
  int sum = 0, i = 0;
  for (int w : weights) sum += (s[size_t(i++)] - '0') * w;
  return sum;
}

char mod11(int sum) {
  const int r = sum % 11;
  return char('0' + (r > 1 ? 11 - r : 0));
}

}  // namespace

std::string digits(uint64_t n, int width) {
  std::string s = std::to_string(n);
  if (int(s.size()) > width) s = s.substr(s.size() - size_t(width));
  return std::string(size_t(width) - s.size(), '0') + s;
}

std::string cnes_code(uint64_t n) {
  std::string s = digits(n, 6);
  return s + mod11(weighted(s, {7, 6, 5, 4, 3, 2}));
}

std::string cnpj_code(uint64_t n, uint64_t branch) {
  std::string s = digits(n, 8) + digits(branch, 4);
  s += mod11(weighted(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return s + mod11(weighted(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

std::string cpf_code(uint64_t n) {
  std::string s = digits(n, 9);
  s += mod11(weighted(s, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return s + mod11(weighted(s, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

std::string cns_code(uint64_t n) {
  const std::string s = "1" + digits(n, 10);
  int sum = weighted(s, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5});
  int dv = 11 - sum % 11;
  if (dv == 11) dv = 0;
  if (dv != 10) return s + "000" + char('0' + dv);
  sum += 2;
  dv = 11 - sum % 11;
  return s + "001" + char('0' + (dv == 11 ? 0 : dv));
}

std::string wrong_check_digit(std::string code) {
  code.back() = code.back() == '9' ? '0' : char(code.back() + 1);
  return code;
}

}  // namespace kav::kavfix
