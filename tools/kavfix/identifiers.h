// National identifiers with valid check digits, made from serial numbers:
// CNES, CNPJ, CPF and CNS codes for the synthetic establishments,
// maintainers and professionals of the generated folders.
#pragma once

#include <cstdint>
#include <string>

namespace kav::kavfix {

// `n` as `width` digits, zero-padded; only its last `width` digits when
// it has more.
std::string digits(uint64_t n, int width);
// A CNES code with a valid check digit: `n` as six digits and the digit.
std::string cnes_code(uint64_t n);
// The CNPJ of branch `branch` of the company `n` (8 digits).
std::string cnpj_code(uint64_t n, uint64_t branch = 1);
// A CPF: `n` as nine digits and the two check digits.
std::string cpf_code(uint64_t n);
// A definitive national health card: "1", `n` as ten digits, "000" or
// "001" and the check digit.
std::string cns_code(uint64_t n);
// `code` with its last digit changed: a wrong check digit.
std::string wrong_check_digit(std::string code);

}  // namespace kav::kavfix
