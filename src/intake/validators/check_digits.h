// Check digits of the national identifiers kept in the production records:
// procedure codes, CNES establishment codes, CNS cards, CPF, CNPJ, APAC and
// AIH numbers. Inputs are the fixed-width field values as stored; all the
// arithmetic is done on single digits or 64-bit integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

// The first 9 characters of `code` followed by their mod-11 check digit.
std::string DIG_PA(std::string_view code);
// "0" when the 10th character is the check digit of the first 9 and those
// are not all zero; "4" otherwise.
std::string_view VRF_DVPA(std::string_view code);

// True when the 7th character of the CNES code is its check digit (two
// digits, 0 and 1, are accepted when the remainder is 0).
bool FDVUPS(std::string_view cnes);
// The first `count` characters of `digits` with one check digit appended:
// weighted sum (weights are the digits of `weights`, position by position)
// mod 11; a remainder above 1 gives 11 - remainder, else 0.
std::string G_CMOD11SP(std::string_view digits, int count, std::string_view weights);

// CPF (11 digits, two check digits); zero is not a CPF.
bool CPF(std::string_view cpf);
// CNPJ (14 digits, two check digits); fourteen zeros are not a CNPJ.
bool CGC(std::string_view cnpj);
// National health card: a definitive (first digit 1 or 2) or provisional
// (7, 8 or 9) number of 15 digits.
bool CNS(std::string_view cns);
// "0" valid; "C1" when blank, not numeric, zero or failing CNS().
std::string_view VRF_CNS(std::string_view cns);

// Check digit of an APAC number given as the numeric value of its 13
// digits: the first 12 (zero padded) mod 11, remainders 0 and 10 giving '0'.
char CALCDIG(uint64_t number);
// The same rule on the first 12 characters of an AIH number.
char CALCAIH(std::string_view aih);
// "" or "H2": a non-zero AIH number whose 13th character is not CALCAIH, or
// a zero one when `required`.
std::string_view V_AIHNUM(std::string_view aih, bool required);
// "" or "H1": `required` and the procedure code is zero.
std::string_view V_AIHPH(std::string_view procedure, std::string_view aih, bool required);

}  // namespace kav
