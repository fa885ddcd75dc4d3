#include "consistency/apac_rules/apac_body_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apac_fixture.h"
#include "intake/validators/competence_dates.h"

namespace kav {
namespace {

using namespace apac_fixture;

// Whether the codes hold `code` as one of their two-character codes.
bool Has(const std::string& codes, const std::string& code) {
  for (size_t i = 0; i + 2 <= codes.size(); i += 2)
    if (codes.compare(i, 2, code) == 0) return true;
  return false;
}

class ApacBodyCodesTest : public ApacRuleTest {
 protected:
  ApacBodyCodesTest() {
    for (const char* alias : {"APA", "PAP", "CFA", "CEP", "FXAPAC", "FXRAAS", "UPSPRF", "PRFIRR"})
      Table(alias);
    ui_.clear();
  }

  // The codes of an APAC of `competence` started in that month, with its
  // procedure rows `rows`.
  std::string Codes(const std::string& principal, const std::string& competence,
                    const Row& changes = {}, std::vector<Row> rows = {}) {
    set_current_competence(competence);
    Row apac =
        Changed(Apac(principal, {{"APA_CMP", competence}, {"APA_DTINIC", competence + "01"}}),
                changes);
    // Each APAC a number of its own, so that it finds only its own rows.
    std::string number = Field(apac, "APA_NUM");
    number.replace(8, 4, std::to_string(1000 + ++apacs_));
    apac = Changed(apac, {{"APA_NUM", number}});
    for (Row& r : rows)
      r = Changed(r, {{"PAP_CMP", competence}, {"PAP_NUM", Field(apac, "APA_NUM")}});
    Table("APA", {apac});
    Table("PAP", rows);
    xbase::Table& apa = *store_->table("APA");
    EXPECT_TRUE(apa.GoTo(apa.record_count()).ok());
    return apac_body_codes(apa, competence);
  }

  std::string Codes(const std::string& principal, const std::string& competence, const Row& changes,
                    bool with_principal_row) {
    std::vector<Row> rows;
    if (with_principal_row) rows.push_back(Pap("01", principal));
    return Codes(principal, competence, changes, rows);
  }

  static std::string Field(const Row& row, const std::string& name) {
    for (const auto& [field, value] : row)
      if (field == name) return value;
    return "";
  }

  int apacs_ = 0;

  void Attribute(const std::string& competence, const std::string& procedure,
                 const std::string& code) {
    Table("PADET", {{{"DET_CMP", competence}, {"DET_PA", procedure}, {"DET_COD", code}}});
  }
  void Habilitation(const std::string& code) {
    Table("UPSHA", {{{"UPSHA_UPS", kUnit},
                     {"UPSHA_HA", code},
                     {"UPSHA_INI", "202001"},
                     {"UPSHA_FIM", "209912"}}});
  }
};

TEST_F(ApacBodyCodesTest, EveryCodeIsReturnedBeyondTen) {
  const std::string codes = Codes("030101001", "202406", {}, true);
  EXPECT_GT(codes.size(), 10u) << codes;
  EXPECT_EQ(codes.size() % 2, 0u) << codes;
  EXPECT_TRUE(Has(codes, "03")) << codes;  // the establishment is not registered

  // The rows are read without moving APA or PAP.
  xbase::Table& apa = *store_->table("APA");
  xbase::Table& pap = *store_->table("PAP");
  ASSERT_TRUE(pap.SetOrder(0).ok() && pap.GoTo(1).ok());
  const uint32_t at = apa.recno();
  EXPECT_EQ(apac_body_codes(apa, "202406"), codes);
  EXPECT_EQ(pap.order(), 0);
  EXPECT_EQ(pap.recno(), 1u);
  EXPECT_EQ(apa.recno(), at);
}

// From competence 202405 a CPF of a wrong check digit replaces the codes
// found before it by "Y1"; the codes of the later rules follow.
TEST_F(ApacBodyCodesTest, WrongCpfReplacesTheEarlierCodes) {
  const std::string valid = Codes("030101001", "202406", {}, true);
  const std::string wrong = Codes("030101001", "202406", {{"APA_CPFPCT", "52998224720"}}, true);
  ASSERT_TRUE(wrong.starts_with("Y1")) << wrong;
  EXPECT_FALSE(Has(wrong, "03")) << wrong;
  EXPECT_LT(wrong.size(), valid.size());
  EXPECT_TRUE(valid.ends_with(wrong.substr(2))) << valid << " / " << wrong;
  EXPECT_FALSE(Has(Codes("030101001", "202404", {{"APA_CPFPCT", "52998224720"}}, true), "Y1"));
  // Kind-9 numbers from 202510 need a CPF.
  EXPECT_TRUE(Codes("030101001", "202510", {{"APA_NUM", "3525900000013"}, {"APA_CPFPCT", ""}}, true)
                  .starts_with("Y1"));
}

// Principals of attribute 065 from start month 202607.
TEST_F(ApacBodyCodesTest, Attribute065) {
  Attribute("202607", "030101001", "065");
  Attribute("202607", "021102001", "065");
  const Row kind9 = {{"APA_NUM", "3526900000013"}, {"APA_FNTORC", "03"}};
  EXPECT_TRUE(Has(Codes("030101001", "202607", {}, true), "N6"));
  EXPECT_FALSE(Has(Codes("021102001", "202607", {}, true), "N6"));
  EXPECT_FALSE(Has(Codes("030101001", "202606", {}, true), "N6"));
  std::string codes = Codes("030101001", "202607", kind9, true);
  EXPECT_TRUE(Has(codes, "N7") && !Has(codes, "N8")) << codes;
  Habilitation("3805");
  codes = Codes("030101001", "202607", kind9, true);
  EXPECT_FALSE(Has(codes, "N7") || Has(codes, "N8")) << codes;
  codes = Codes("030101001", "202607", Changed(kind9, {{"APA_FNTORC", "01"}}), true);
  EXPECT_TRUE(Has(codes, "N8") && !Has(codes, "N7")) << codes;
}

// Each elective case whose care is not "01" adds "Y7".
TEST_F(ApacBodyCodesTest, ElectiveCharacterOfCare) {
  Attribute("202407", "030101001", "053");
  const Row kind7 = {{"APA_NUM", "3524700000013"}, {"APA_CATEND", "02"}};
  EXPECT_TRUE(Has(Codes("030101001", "202407", kind7, true), "Y7"));
  EXPECT_FALSE(
      Has(Codes("030101001", "202407", Changed(kind7, {{"APA_CATEND", "01"}}), true), "Y7"));
  EXPECT_FALSE(Has(Codes("030101001", "202406", kind7, true), "Y7"));
}

// A contracted executing establishment: listed for a group-09 principal,
// refused on any other.
TEST_F(ApacBodyCodesTest, ContractedEstablishment) {
  const Row contracted = {{"PAP_UNTERC", "7654324"}};
  auto rows = [&](const std::string& principal) {
    return std::vector<Row>{Pap("01", principal), Pap("02", "030101001", contracted)};
  };
  EXPECT_TRUE(Has(Codes("090101001", "202503", {}, rows("090101001")), "R2"));
  EXPECT_TRUE(Has(Codes("030201001", "202503", {}, rows("030201001")), "R3"));
  EXPECT_FALSE(Has(Codes("030201001", "202502", {}, rows("030201001")), "R3"));
  Table("UPSPRF", {{{"PRF_CMP", "202503"}, {"PRF_CNES", kUnit}, {"PRF_TERCEI", "7654324"}}});
  const std::string codes = Codes("090101001", "202503", {}, rows("090101001"));
  EXPECT_FALSE(Has(codes, "R2") || Has(codes, "R3")) << codes;
}

// Kind-9 numbers of the specialist programme need a rule of the principal
// and the habilitation of their budget source.
TEST_F(ApacBodyCodesTest, SpecialistProgramme) {
  const Row kind9 = {{"APA_NUM", "3525900000013"}, {"APA_FNTORC", "03"}};
  EXPECT_TRUE(Has(Codes("030101001", "202510", kind9, true), "M1"));  // no rule
  Table("PAREGR", {{{"REG_CMP", "202510"}, {"REG_PA", "030101001"}, {"REG_REGRA", "0014"}}});
  EXPECT_TRUE(Has(Codes("030101001", "202510", kind9, true), "M1"));  // no 3805
  Habilitation("3805");
  EXPECT_FALSE(Has(Codes("030101001", "202510", kind9, true), "M1"));
  EXPECT_TRUE(Has(Codes("030101001", "202510", Changed(kind9, {{"APA_FNTORC", "01"}}), true),
                  "M1"));  // no 3802
}

TEST_F(ApacBodyCodesTest, PrincipalRow) {
  EXPECT_FALSE(Has(Codes("030101001", "202406", {}, true), "9P"));
  EXPECT_TRUE(Has(Codes("030101001", "202406", {}, false), "9P"));
  EXPECT_TRUE(Has(Codes("030101001", "202406", {}, {Pap("01", "030101002")}), "9P"));
  EXPECT_FALSE(Has(Codes("030101001", "202406", {{"APA_TPAPAC", "4"}}, false), "9P"));
  EXPECT_TRUE(Has(Codes("060101001", "202406", {}, true), "W1"));
  EXPECT_TRUE(Has(Codes("060101001", "202406", {{"APA_TPAPAC", "3"}}, true), "9S"));
  EXPECT_FALSE(Has(Codes("060101001", "202406", {{"APA_TPAPAC", "2"}}, true), "W1"));
}

}  // namespace
}  // namespace kav
