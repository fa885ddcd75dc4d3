// Known answers of the two light scramblings, worked out on paper: the
// substitution from the two rows of its table as the source writes them,
// the position shift from its rule. Each pair is checked both ways.
#include <gtest/gtest.h>

#include <string>

#include "shell/common/cripta_position_scrambling.h"
#include "shell/common/embaralha_substitution.h"

namespace kav {
namespace {

using namespace std::string_literals;

struct Pair {
  std::string plain;
  std::string scrambled;
};

// EMBARALHA looks each character up in the plain row (a-z at 0-25, A-Z at
// 26-51, 0-9 at 52-61, "áàâãéêíóôõúüç" at 62-74, "ÁÀÂÃÉÊÍÓÔÕÚÜÇ" at 75-87,
// ".,-/:;()_+=*?!" at 88-101) and writes the character at the same place
// of the scrambled row; DESEMBARALHA looks it up in the scrambled row.
// Blank, control bytes and characters of neither row stay as they are.
TEST(EmbaralhaKnownAnswers, PairsFromTheTable) {
  const Pair cases[] = {
      // K 36 -> 'y', A 26 -> 'o', V 47 -> 'm'.
      {"KAV", "yom"},
      // D 29 -> 'Á', E 30 -> 'T', P 41 -> 'h', R 43 -> 'E'.
      {"DEPARA", "ÁThoEo"},
      // M 38 -> 'ú', I 34 -> 'R', N 39 -> 'z', O 40 -> 'd'.
      {"MINIMO", "úRzRúd"},
      // T 45 -> 'n', H 33 -> 'Ü'.
      {"DATAHORA", "ÁonoÜdEo"},
      // Digits 52-61.
      {"0123456789", "âJqAO(V;+Ã"},
      // '.' 88 -> 'G'.
      {"03.10", "âAGJâ"},
      // Latin-1 letters, one byte each: a 0 -> '2', ç 74 -> 'w', ã 65 -> 'N',
      // o 14 -> 'ü'; Ã 78 -> 'C', É 79 -> 'p'.
      {"ação", "2wNü"},
      {"ÃÉ", "Cp"},
      // '/' 91 -> '-', ':' 92 -> 'u'; the blank stays.
      {"01/11/2026 08:00:00", "âJ-JJ-qâqV â+uââuââ"},
      // Blank, a control byte, NUL, DEL, '@' and 'è' (0xE8, in neither row) stay.
      {"A \x01\0@\x7F\xE8z"s, "o \x01\0@\x7F\xE8X"s},
      {"", ""},
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(EMBARALHA(c.plain), c.scrambled) << c.plain;
    EXPECT_EQ(DESEMBARALHA(c.scrambled), c.plain) << c.plain;
  }
  // The rows share their characters, so the direction matters: 'â' is the
  // plain 64 (scrambled '7') and the scrambled 52 (plain '0'); 'Ã' is the
  // plain 78 ('C') and the scrambled 61 ('9'); 'ç' (0xE7) the plain 74 and
  // the scrambled 12 ('m').
  EXPECT_EQ(EMBARALHA("\xE2"), "7");
  EXPECT_EQ(DESEMBARALHA("\xE2"), "0");
  EXPECT_EQ(EMBARALHA("\xC3"), "C");
  EXPECT_EQ(DESEMBARALHA("\xC3"), "9");
  EXPECT_EQ(EMBARALHA("\xE7"), "w");
  EXPECT_EQ(DESEMBARALHA("\xE7"), "m");
}

// CRIPTA adds to the code of the character at position i (from 1)
// 113 + 7 x i when i is odd, 113 + 3 x i when even, modulo 256:
//   i      1   2   3   4   5   6   7   8   9  10  11  12  13  14  15
//   shift 120 119 134 125 148 131 162 137 176 143 190 149 204 155 218
//   i     16  17  18  19  20  21
//   shift 161 232 167 246 173 260 (= 4 modulo 256)
TEST(CriptaKnownAnswers, PairsFromTheShiftRule) {
  const Pair cases[] = {
      // K 75+120=195, A 65+119=184, V 86+134=220.
      {"KAV", "\xC3\xB8\xDC"},
      // '2' 50+120=170, '0' 48+119=167, '2' 50+134=184, '6' 54+125=179,
      // '1' 49+148=197, '1' 49+131=180.
      {"202611", "\xAA\xA7\xB8\xB3\xC5\xB4"},
      // 'z' 122+134=256: NUL.
      {"  z", "\x98\x97\x00"s},
      // Latin-1 codes wrap: ç 231+120=351-256=95 '_', Ç 199+119=318-256=62 '>'.
      {"\xE7\xC7", "_>"},
      // 'V' at 9: 86+176=262-256=6.
      {"JOAO SILVA", "\xC2\xC6\xC7\xCC\xB4\xD6\xEB\xD5\x06\xD0"},
      // Fifteen '0' (48): the last is 48+218=266-256=10, a line feed.
      {"000000000000000", "\xA8\xA7\xB6\xAD\xC4\xB3\xD2\xB9\xE0\xBF\xEE\xC5\xFC\xCB\x0A"},
      // Blanks (32) at 1-20, then 'A' at 21, where the shift itself wraps
      // to 4: 65+4=69 'E'. Blank at 17: 264-256=8; at 19: 278-256=22.
      {std::string(20, ' ') + "A",
       "\x98\x97\xA6\x9D\xB4\xA3\xC2\xA9\xD0\xAF\xDE\xB5\xEC\xBB\xFA\xC1\x08\xC7\x16\xCD"
       "E"},
      {"", ""},
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(CRIPTA(c.plain), c.scrambled) << c.plain;
    EXPECT_EQ(DECRIPTA(c.scrambled), c.plain) << c.plain;
  }
  // Unscrambling wraps below 0: 0-120=-120+256=136, 0-119+256=137.
  EXPECT_EQ(DECRIPTA("\0\0"s), "\x88\x89");
}

}  // namespace
}  // namespace kav
