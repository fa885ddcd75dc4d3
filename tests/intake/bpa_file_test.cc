// The BPA file format: header recognition, the layouts' tables, the
// control sums of every origin and the CBO translation.
#include <gtest/gtest.h>

#include <string>

#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/bpa_layouts.h"
#include "intake/bpa_file/control_sums.h"
#include "intake/bpa_file/tr_cod_cbo.h"

namespace kav {
namespace {

// `start` padded with blanks to a whole header (122 bytes) and more.
std::string padded(std::string start, size_t size = 130) {
  start.resize(size, ' ');
  return start;
}

TEST(BpaHeader, RecognisesEachLayoutAndOrigin) {
  struct Case {
    std::string bytes;
    bool recognised;
    BpaLayout layout;
    const char* label;
    int origin;
  };
  const BpaLayout cur = BpaLayout::kCurrent, old = BpaLayout::kFormer;
  const Case cases[] = {
      {padded("01#BPA#202611"), true, cur, "BPA", 0},
      {padded("01#S123202611"), true, cur, "TULVENA", 123},
      {padded("01#N004202611"), true, cur, "PRENATAL", 4},
      {padded("01#W999202611"), true, cur, "PRENATAL", 999},
      {padded("01#M010202611"), true, cur, "BROSSEL", 10},
      {padded("01#C567202611"), true, cur, "KETHRA", 567},
      {padded("01#A001202611"), true, cur, "LORIAN", 1},
      {padded("#BPA#202611"), true, old, "BPA", 0},
      {padded("#S123202611"), true, old, "TULVENA", 123},
      {padded("#N123202611"), true, old, "PRENATAL", 123},
      {padded("#W123202611"), true, old, "PRENATAL", 123},
      {padded("#M123202611"), true, old, "BROSSEL", 123},
      // Letters of the current layout only, bad digits, other beginnings.
      {padded("#C123202611"), false, cur, "", 0},
      {padded("#A123202611"), false, cur, "", 0},
      {padded("01#S12X202611"), false, cur, "", 0},
      {padded("01#X123202611"), false, cur, "", 0},
      {padded("02#BPA#202611"), false, cur, "", 0},
      {padded("01BPA#202611"), false, cur, "", 0},
      {padded("01#bpa#202611"), false, cur, "", 0},
      // Short files, however good their beginning.
      {padded("01#BPA#202611", 121), false, cur, "", 0},
      {"#BPA#", false, cur, "", 0},
      {"", false, cur, "", 0},
  };
  for (const Case& c : cases) {
    BpaHeader h;
    ASSERT_EQ(recognise_bpa_header(c.bytes, &h), c.recognised) << c.bytes.substr(0, 13);
    if (!c.recognised) continue;
    EXPECT_EQ(h.layout, c.layout) << c.bytes.substr(0, 13);
    EXPECT_EQ(h.label, c.label) << c.bytes.substr(0, 13);
    EXPECT_EQ(h.origin_number(), c.origin) << c.bytes.substr(0, 13);
    EXPECT_EQ(h.competence(), "202611");
    EXPECT_EQ(h.content.size(), 120u);
  }
}

TEST(BpaHeader, FieldsOfTheContentCutAtTheLineEnd) {
  const std::string name = "SECRETARIA DE SAUDE           ";
  const std::string dest = "SECRETARIA MUNICIPAL DE SAUDE DE SAO PAU";
  const std::string content =
      "#BPA#202611000012000003"
      "1234" +
      name + "SMS   12345678000199" + dest + "M";
  BpaHeader h;
  ASSERT_TRUE(recognise_bpa_header("01" + content + "  \r\n02...", &h));
  EXPECT_EQ(h.content, content + "  ");
  EXPECT_EQ(h.marker(), "#BPA#");
  EXPECT_EQ(h.system(), 'B');
  EXPECT_EQ(h.records(), "000012");
  EXPECT_EQ(h.sheets(), "000003");
  EXPECT_EQ(h.control(), "1234");
  EXPECT_EQ(h.body_name(), name);
  EXPECT_EQ(h.body_abbreviation(), "SMS   ");
  EXPECT_EQ(h.body_cnpj(), "12345678000199");
  EXPECT_EQ(h.destination(), dest);
  EXPECT_EQ(h.destination_kind(), 'M');

  // A header line shorter than its content: what follows its line end is
  // not header, the missing fields are blanks.
  std::string shortened = "01#BPA#2026110000120000031234SMS\r\n" + std::string(120, '9');
  ASSERT_TRUE(recognise_bpa_header(shortened, &h));
  EXPECT_EQ(h.content, "#BPA#2026110000120000031234SMS" + std::string(90, ' '));
  EXPECT_EQ(h.destination_kind(), ' ');
}

TEST(BpaHeader, PutFieldsInAFreshContent) {
  BpaHeader h;
  h.put(kHeaderMarker, "#S123");
  h.put(kHeaderCompetence, "202611");
  h.put(kHeaderControl, "12345");  // cut to the width
  h.put(kHeaderDestinationKind, "E");
  EXPECT_EQ(h.content.size(), 120u);
  EXPECT_EQ(h.content.substr(0, 27), "#S123202611            1234");
  EXPECT_EQ(h.origin_number(), 123);
  EXPECT_EQ(h.destination_kind(), 'E');
  BpaHeader again;
  ASSERT_TRUE(recognise_bpa_header("01" + h.content, &again));
  EXPECT_EQ(again.content, h.content);
}

// Each table: fields in order, one after the other with no gap or overlap,
// from the first position to the last character the layout uses.
TEST(BpaLayouts, FieldsFollowEachOtherToTheEnd) {
  struct Case {
    const char* name;
    std::span<const LineField> fields;
    int first, end;  // first position, one past the last
    size_t count;
  };
  const Case cases[] = {{"BPA-C", bpa_c_fields(), 3, 49, 9},
                        {"BPA-I", bpa_i_fields(), 3, 352, 39},
                        {"antigo", former_fields(), 1, 351, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.fields.size(), c.count) << c.name;
    int next = c.first;
    for (const LineField& f : c.fields) {
      EXPECT_EQ(f.position, next) << c.name << " " << f.name;
      next = f.position + f.width;
    }
    EXPECT_EQ(next, c.end) << c.name;
  }
}

// A few fields where the tables are easiest to get wrong.
TEST(BpaLayouts, NamedFieldsWhereTheyBelong) {
  const auto find = [](std::span<const LineField> fields, std::string_view name) {
    for (const LineField& f : fields)
      if (f.name == name) return f;
    return LineField{"", 0, 0};
  };
  struct Case {
    std::span<const LineField> fields;
    const char* name;
    int position, width;
  };
  const Case cases[] = {
      {bpa_c_fields(), "PRDL_UPS", 3, 7},      {bpa_c_fields(), "PRDL_QT_P", 40, 6},
      {bpa_c_fields(), "PRDL_ORG", 46, 3},     {bpa_i_fields(), "PRDL_CNSME", 16, 15},
      {bpa_i_fields(), "PRDL_EQUIP", 166, 12}, {bpa_i_fields(), "BPI_CEPPCN", 192, 8},
      {bpa_i_fields(), "PRDL_CPFPC", 339, 11}, {bpa_i_fields(), "BPI_SEMCPF", 351, 1},
      {former_fields(), "PRDL_CPFPC", 73, 11}, {former_fields(), "PRDL_TIPO", 160, 1},
      {former_fields(), "BPI_INE", 339, 10},
  };
  for (const Case& c : cases) {
    const LineField f = find(c.fields, c.name);
    EXPECT_EQ(f.position, c.position) << c.name;
    EXPECT_EQ(f.width, c.width) << c.name;
  }
}

// The header of a file of the current layout beginning with `start` and
// holding `competence`.
BpaHeader header(const std::string& start, const std::string& competence) {
  BpaHeader h;
  EXPECT_TRUE(recognise_bpa_header(padded("01" + start + competence), &h)) << start;
  return h;
}

// Three lines whose sums were worked out by hand for each weighting: one
// odd quantity, one even, one odd.
void add_three_lines(BpaControlSums* sums) {
  sums->Add("000003", "0301010072");
  sums->Add("000012", "0301060061");
  sums->Add("     1", "0202020380");
}

TEST(BpaControlSums, OriginSumsOfEveryOrigin) {
  struct Case {
    std::string marker;  // with its number
    std::string competence;
    int a, b, c;
    std::string refusal;  // "" accepted
  };
  const Case cases[] = {
      // Unadjusted, adjusted by 123, off by one.
      {"#S142", "202611", 142, 253, 123, ""},
      {"#S265", "202611", 142, 253, 123, ""},
      {"#S143", "202611", 142, 253, 123, "VALOR DO CAMPO TULVENA DIFERE DO CALCULADO."},
      // B is an alternative in 200606 only.
      {"#S253", "200606", 142, 253, 123, ""},
      {"#S376", "200606", 142, 253, 123, ""},
      {"#S253", "200607", 142, 253, 123, "VALOR DO CAMPO TULVENA DIFERE DO CALCULADO."},
      // Before 200606 a TULVENA file weighs as any other origin.
      {"#S253", "200605", 253, 253, 356, ""},
      // BROSSEL weighs 6/4 and 5/3 from 201103.
      {"#M566", "201103", 566, 142, 123, ""},
      {"#M443", "201103", 566, 142, 123, ""},
      {"#M142", "201102", 142, 253, 123, ""},
      {"#M142", "201103", 566, 142, 123, "VALOR DO CAMPO BROSSEL DIFERE DO CALCULADO."},
      // KETHRA and LORIAN add, and are adjusted by 132 only.
      {"#C567", "202611", 435, 0, 123, ""},
      {"#C435", "202611", 435, 0, 123, "VALOR DO CAMPO KETHRA DIFERE DO CALCULADO."},
      {"#A567", "202611", 435, 0, 123, ""},
      {"#A568", "202611", 435, 0, 123, "VALOR DO CAMPO E-LORIAN, DIFERE DO CALCULADO."},
      // PRENATAL: A, or C for the web version.
      {"#N253", "202611", 253, 253, 356, ""},
      {"#N254", "202611", 253, 253, 356, "VALOR DO CAMPO MOVANTE DIFERE DO CALCULADO."},
      {"#W356", "202611", 253, 253, 356, ""},
      {"#W253", "202611", 253, 253, 356, "VALOR DO CAMPO MOVANTE-WEB DIFERE DO CALCULADO."},
      {"#W357", "202611", 253, 253, 356, "VALOR DO CAMPO MOVANTE-WEB DIFERE DO CALCULADO."},
      // An ordinary file tests nothing.
      {"#BPA#", "202611", 253, 253, 356, ""},
  };
  for (const Case& c : cases) {
    const BpaHeader h = header(c.marker, c.competence);
    BpaControlSums sums(h);
    add_three_lines(&sums);
    const std::string what = c.marker + " " + c.competence;
    EXPECT_EQ(sums.general(), 2057) << what;
    EXPECT_EQ(sums.a(), c.a) << what;
    EXPECT_EQ(sums.b(), c.b) << what;
    EXPECT_EQ(sums.c(), c.c) << what;
    EXPECT_EQ(sums.origin_refusal(), c.refusal) << what;
    // The number a writer puts in the marker is always accepted.
    BpaHeader written = h;
    if (h.system() != 'B') {
      const std::string n = std::to_string(1000 + sums.matching_origin_number()).substr(1);
      written.put(kHeaderOriginNumber, n);
    }
    BpaControlSums again(written);
    add_three_lines(&again);
    EXPECT_EQ(again.origin_refusal(), "") << what;
  }
}

TEST(BpaControlSums, FormerLayoutPrenatalWeighsAlike) {
  BpaHeader h;
  ASSERT_TRUE(recognise_bpa_header(padded("#N253202611"), &h));
  BpaControlSums sums(h);
  add_three_lines(&sums);
  EXPECT_EQ(sums.origin_refusal(), "");
}

TEST(BpaControlSums, GeneralSumOfOneLine) {
  // ((q + p) mod 1111) + 1111 with the whole 10-character code.
  BpaControlSums sums(header("#BPA#", "202611"));
  sums.Add("000003", "0301010072");
  EXPECT_EQ(sums.general(), (3 + 301010072) % 1111 + 1111);
  EXPECT_EQ(sums.general(), 1290);
  EXPECT_EQ(sums.a(), 931);
  EXPECT_EQ(sums.c(), 704 + 123);
}

TEST(BpaControlSums, CAboveTheBoundGoesDown) {
  BpaControlSums sums(header("#W000", "202611"));
  sums.Add("1", "0301010085");  // C = 781 before the adjustment
  EXPECT_EQ(sums.c(), 781 - 121);
}

TEST(BpaControlSums, NoLineSumsToTheBase) {
  BpaControlSums sums(header("#BPA#", "202611"));
  EXPECT_EQ(sums.general(), 1111);
  EXPECT_EQ(sums.c(), 123);
}

TEST(BpaControlSums, NegativeQuantityReducesToAPositiveRemainder) {
  BpaControlSums sums(header("#N000", "202611"));
  sums.Add("    -5", "0301010072");
  EXPECT_EQ(sums.general(), 1282);
  EXPECT_EQ(sums.a(), 891);
  EXPECT_EQ(sums.c(), 648 + 123);
}

// Far beyond what 32 bits hold, summed exactly.
TEST(BpaControlSums, ManyLargeLinesSumExactly) {
  BpaControlSums sums(header("#W000", "202611"));
  for (int i = 0; i < 100000; ++i) sums.Add("999999", "9999999999");
  EXPECT_EQ(sums.general(), 1980);
  EXPECT_EQ(sums.a(), 504);
  EXPECT_EQ(sums.c(), 429);
}

TEST(TrCodCbo, TranslatesListedCodesOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"214275", "214005"}, {"2231F4", "225122"},   {"2235C1", "223565"},
      {"2235C2", "223565"}, {"514210", "514320"},  // the last of the list
      {"225125", "225125"}, {"223145 ", "223145 "}, {"", ""},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(TR_COD_CBO(from), to) << from;
}

}  // namespace
}  // namespace kav
