#include "consistency/rules/credit_assignment.h"

#include <gtest/gtest.h>

#include "base/trim.h"
#include "intake/validators/competence_dates.h"
#include "rule_fixture.h"
#include "store/fields.h"

namespace kav {
namespace {

constexpr const char* kSupplier = "11222333000181";    // in FORNEC
constexpr const char* kOtherValid = "11444777000161";  // valid, not in FORNEC
constexpr const char* kWrongDigit = "11222333000182";
constexpr const char* kZeros = "00000000000000";
constexpr const char* kPrivate = "1111111";  // legal nature "2062", type "05"
constexpr const char* kPublic = "2222222";   // legal nature "1023", type "02"

class CreditTest : public RuleTest {
 protected:
  CreditTest() {
    Table("UPS", {{{"UPS_ID", kPrivate}, {"UPS_NATJUR", "2062"}, {"UPS_TP", "05"}},
                  {{"UPS_ID", kPublic}, {"UPS_NATJUR", "1023"}, {"UPS_TP", "02"}}});
    Table("FORNEC", {{{"FOR_CNPJ", kSupplier}, {"FOR_RZSOC", "FORNECEDOR"}}});
  }

  xbase::Table& Suppliers() {
    if (store_->table("FORNEC") == nullptr) {
      EXPECT_TRUE(store_->USAR("FORNEC"));
    }
    return *store_->table("FORNEC");
  }
  std::string Mark() {
    EXPECT_TRUE(Suppliers().GoTop().ok());
    return rtrim(field_value(Suppliers(), "FOR_TMP"));
  }
  void ClearMark() {
    ASSERT_TRUE(Suppliers().GoTop().ok());
    ASSERT_TRUE(put_value(Suppliers(), "FOR_TMP", "").ok());
  }
};

TEST_F(CreditTest, KindsCreditTypesAndCnpjs) {
  struct Case {
    const char* open;  // the open competence
    const char* kind;
    const char* type;
    const char* cnpj;
    const char* unit;
    const char* verdict;
    bool marked;  // the supplier's FOR_TMP
  } cases[] = {
      // Other kinds: only the check digit of a CNPJ given.
      {"202401", "BPI", "3", "", kPublic, "0", false},
      {"202401", "BPI", "1", kSupplier, kPublic, "0", false},
      {"202401", "BPI", "3", kWrongDigit, kPrivate, "N", false},
      {"202401", "BPI", "3", kZeros, kPrivate, "0", false},
      // Types 1 and 2: no CNPJ needed; type 1 allows none.
      {"202401", "APAC", "1", "", kPublic, "0", false},
      {"202401", "APAC", "1", kZeros, kPublic, "0", false},
      {"202401", "APAC", "2", "", kPublic, "0", false},
      {"202401", "APAC", "1", kSupplier, kPrivate, "C", false},
      // Types 4 and 5: type 5 needs a CNPJ; FORNEC is not asked.
      {"202401", "APAC", "4", "", kPublic, "0", false},
      {"202401", "APAC", "5", "", kPublic, "D", false},
      {"202401", "APAC", "5", kZeros, kPublic, "D", false},
      {"202401", "APAC", "4", kWrongDigit, kPublic, "N", false},
      {"202401", "APAC", "5", kOtherValid, kPublic, "0", false},
      // Other types: a private unit, then the supplier.
      {"202401", "APAC", "3", kSupplier, kPublic, "K", false},
      {"202401", "APAC", "3", kSupplier, "9999999", "K", false},
      {"202401", "APAC", "3", "", kPrivate, "D", false},
      {"202401", "APAC", "3", kWrongDigit, kPrivate, "N", false},
      {"202401", "APAC", "3", kOtherValid, kPrivate, "O", false},
      {"202401", "APAC", "3", kSupplier, kPrivate, "0", true},
      {"202401", "APAC", "2", kSupplier, kPrivate, "0", true},
      {"202401", "APAC", "2", kOtherValid, kPrivate, "O", false},
      // A type without its own rule and no CNPJ: nothing to check it by.
      {"202401", "APAC", "", "", kPrivate, "0", false},
      // Up to open competence 201410 the unit's type says it is private.
      {"201410", "APAC", "3", kSupplier, kPublic, "0", true},
      {"201410", "APAC", "3", kSupplier, kPrivate, "K", false},
      {"201411", "APAC", "3", kSupplier, kPublic, "K", false},
  };
  for (const Case& c : cases) {
    ClearMark();
    set_current_competence(c.open);
    EXPECT_EQ(FVALFOR(c.cnpj, c.type, c.kind, c.unit), c.verdict)
        << c.open << " " << c.kind << " " << c.type << " " << c.cnpj << " " << c.unit;
    EXPECT_EQ(Mark(), c.marked ? "X" : "") << c.open << " " << c.type << " " << c.cnpj;
  }
}

TEST_F(CreditTest, TheProcedureGivesTheCreditType) {
  Procedure("202401", "030101007", {{"PA_TPCC", "1"}});
  Procedure("202401", "030101008", {{"PA_TPCC", "3"}});
  EXPECT_EQ(VRF_TPCC("0301010072", "202401", kSupplier, "123", "APAC", kPrivate), "C");
  EXPECT_EQ(VRF_TPCC("0301010072", "202401", kSupplier, "123", "BPI", kPrivate), "0");
  EXPECT_EQ(VRF_TPCC("0301010080", "202401", kOtherValid, "123", "APAC", kPrivate), "O");
  EXPECT_EQ(VRF_TPCC("0301010080", "202401", kSupplier, "", "APAC", kPublic), "K");
  EXPECT_EQ(Mark(), "");
  EXPECT_EQ(VRF_TPCC("0301010080", "202401", kSupplier, "", "APAC", kPrivate), "0");
  EXPECT_EQ(Mark(), "X");
  // The invoice can waive the test.
  EXPECT_EQ(VRF_TPCC("0301010080", "202401", kWrongDigit, "NAO CRITICAR", "APAC", kPublic), "0");
}

TEST_F(CreditTest, TheMarkIsWrittenToTheFile) {
  ASSERT_EQ(FVALFOR(kSupplier, "3", "APAC", kPrivate), "0");
  Close("FORNEC");
  EXPECT_EQ(Mark(), "X");
}

}  // namespace
}  // namespace kav
