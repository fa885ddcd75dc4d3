// Known answers of the kit row checksums, worked out on paper: small kit
// tables written here with their checksum fields filled by hand, read by
// the kit check as it reads a kit, stamp row included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reference_fixture.h"
#include "registry/reference/consiste_bdkav_kit_integrity.h"
#include "registry/reference/kit_checksum.h"
#include "xbase/field.h"
#include "xbase/table.h"

namespace kav {
namespace {

// The kit's date-time stamp. Its character codes without the blank:
// fourteen digits 14 x 48 + (0+1+1+1+2+0+2+6+0+8+0+0+0+0 = 21) = 693, two
// '/' 2 x 47 = 94, two ':' 2 x 58 = 116; in all 903.
constexpr const char* kStamp = "01/11/2026 08:00:00";

// The checksum digits go through the substitution: 0 'â', 1 'J', 2 'q',
// 3 'A', 4 'O', 5 '(', 6 'V', 7 ';', 8 '+', 9 'Ã'.
class KitChecksumKnownAnswers : public ReferenceTest {
 protected:
  void SetUp() override { Control(kMovement); }

  // A kit table of the folder with the rows given as values in field order.
  void Make(const std::string& file, const std::string& fields,
            const std::vector<std::vector<std::string>>& rows) {
    std::vector<xbase::FieldDef> defs;
    ASSERT_TRUE(xbase::parse_field_list(fields, &defs).ok());
    ASSERT_TRUE(xbase::Table::Create(dir.file(file), defs).ok()) << file;
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(dir.file(file), &t).ok());
    for (const auto& row : rows) {
      ASSERT_TRUE(t->Append().ok());
      for (size_t i = 0; i < row.size(); ++i) ASSERT_TRUE(t->put(int(i), row[i]).ok()) << row[i];
    }
    ASSERT_TRUE(t->Close().ok());
  }

  // The checksum the kit check computes for every record of `file`, and
  // whether the check passes the table.
  std::vector<std::string> Computed(const std::string& file, bool* passes) {
    const KitChecksumFields* fields = nullptr;
    for (const KitChecksumFields& f : kit_checksum_tables())
      if (file == f.file) fields = &f;
    EXPECT_NE(fields, nullptr) << file;
    if (fields == nullptr) return {};
    run("");
    *passes = CRITICAR_CHKSUM(*fields, kit_stamp());
    std::vector<std::string> out;
    Edit(file, [&](xbase::Table& t) {
      KitChecksum sum;
      ASSERT_TRUE(KitChecksum::Bind(t, *fields, &sum).ok());
      for (uint32_t r = 1; r <= t.record_count(); ++r) {
        ASSERT_TRUE(t.GoTo(r).ok());
        out.push_back(sum.compute(t, kStamp));
      }
    });
    return out;
  }
};

// S_CDN: group, item and description, each without blanks; two records.
// Record 1, "01" "01" "POSTO DE SAUDE":
//   stamp 903 + "01" 97 + "01" 97 + POSTO 405 + DE 137 + SAUDE 370
//   + record 1 + count 2 = 2012; + 111111 = 113123 -> "JJAJqA".
// Record 2, the stamp row: group "55", item "DATAHORA" and description
// the stamp, both through the substitution ("ÁonoÜdEo" and
// "âJ-JJ-qâqV â+uââuââ"); Latin-1 codes count as unsigned bytes:
//   "55" 106; Á 193 + o 111 + n 110 + o 111 + Ü 220 + d 100 + E 69 + o 111
//   = 1025; seven 'â' 7 x 226 = 1582, three 'J' 222, two '-' 90, two 'q'
//   226, 'V' 86, '+' 43, two 'u' 234 = 2483;
//   903 + 106 + 1025 + 2483 + record 2 + count 2 = 4521; + 111111 = 115632
//   -> "JJ(VAq".
TEST_F(KitChecksumKnownAnswers, CodeTableWithItsStampRow) {
  Make("S_CDN.DBF", "CDN_TB C 2, CDN_IT C 10, CDN_DSCR C 60, CDN_CHKSM C 6",
       {{"01", "01", "POSTO DE SAUDE", "JJAJqA"},
        {"55", "ÁonoÜdEo", "âJ-JJ-qâqV â+uââuââ", "JJ(VAq"}});
  EXPECT_EQ(kit_stamp_key(), "55ÁonoÜdEo");
  EXPECT_EQ(kit_stamp(), kStamp);
  bool passes = false;
  EXPECT_EQ(Computed("S_CDN.DBF", &passes), (std::vector<std::string>{"JJAJqA", "JJ(VAq"}));
  EXPECT_TRUE(passes);
}

// S_PAIN: competence, procedure and habilitation, plus the increment in
// hundredths; three records. Texts: "202611" 6 x 48 + 12 = 300,
// "030402015" 9 x 48 + 15 = 447, "1706" 4 x 48 + 14 = 206 ("1707" 207,
// "1708" 208).
//   1: 903 + 300 + 447 + 206 + 10.00 -> 1000 + record 1 + count 3 = 2860;
//      + 111111 = 113971 -> "JJAÃ;J".
//   2: 903 + 300 + 447 + 207 + 4.35 -> 435 + 2 + 3 = 2297;
//      + 111111 = 113408 -> "JJAOâ+".
//   3: 903 + 300 + 447 + 208 + 2500.00 -> 250000 + 3 + 3 = 251864; modulo
//      111111 is 251864 - 222222 = 29642; + 111111 = 140753 -> "JOâ;(A".
TEST_F(KitChecksumKnownAnswers, IncrementsWithExactHundredthsAndTheModulo) {
  Make("S_PAIN.DBF", "PAIN_CMP C 6, PAIN_PA C 9, PAIN_HA C 4, PAIN_IN N 12 2, PAIN_CHKSM C 6",
       {{"202611", "030402015", "1706", "10.00", "JJAÃ;J"},
        {"202611", "030402015", "1707", "4.35", "JJAOâ+"},
        {"202611", "030402015", "1708", "2500.00", "JOâ;(A"}});
  Make("S_CDN.DBF", "CDN_TB C 2, CDN_IT C 10, CDN_DSCR C 60, CDN_CHKSM C 6",
       {{"55", "ÁonoÜdEo", "âJ-JJ-qâqV â+uââuââ", "JJ(VAq"}});
  bool passes = false;
  EXPECT_EQ(Computed("S_PAIN.DBF", &passes),
            (std::vector<std::string>{"JJAÃ;J", "JJAOâ+", "JOâ;(A"}));
  EXPECT_TRUE(passes);
}

}  // namespace
}  // namespace kav
