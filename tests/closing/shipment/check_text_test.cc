#include "closing/shipment/check_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "closing/shipment/check_value.h"
#include "platform/cadcheck_loader.h"
#include "shipment_rows.h"

namespace kav {
namespace {

class CheckTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CadcheckLibrary(KAV_BIN_DIR).Open(&library_).ok()); }

  // The text of the row, and that the value made from it verifies against
  // it and not against a text one character off.
  std::string text_of(const char* table, uint64_t n, const ShipmentRow& row) {
    const std::string text = CheckTextBuilder(shipment_table(table)).Build(n, row);
    std::string value;
    EXPECT_TRUE(make_check_value(*library_, text, &value).ok());
    bool belongs = false;
    EXPECT_TRUE(test_check_value(*library_, value, text, &belongs).ok());
    EXPECT_TRUE(belongs) << text;
    EXPECT_TRUE(test_check_value(*library_, value, text + "0", &belongs).ok());
    EXPECT_FALSE(belongs) << text;
    return text;
  }

  std::unique_ptr<CadcheckSession> library_;
};

TEST_F(CheckTextTest, KnownTexts) {
  EXPECT_EQ(text_of("TB_PRD", 1, production_line("20.00", "K")),
            "00000001207748520260300101020201047322512534222026030600002000020");
  EXPECT_EQ(text_of("TB_PRD", 3, production_line("20.5", "K")),
            "000000032077485202603001010202010473225125342220260306000020000205");
  EXPECT_EQ(text_of("TB_UPSHA", 1,
                    shipment_row(shipment_table("TB_UPSHA"), {{"UPSHA_UPS", "1234567"},
                                                              {"UPSHA_HA", "0501"},
                                                              {"UPSHA_INI", "202601"},
                                                              {"UPSHA_FIM", "202612"}})),
            "0000000112345670501202601202612");
  // The control row: its counter fixed, its versions and control code kept
  // as written.
  EXPECT_EQ(text_of("TB_CNS", 9,
                    shipment_row(shipment_table("TB_CNS"), {{"CNS_CMP", "202603"},
                                                            {"CNS_GESTOR", "355030"},
                                                            {"CNS_CONDIC", "PG"},
                                                            {"CNS_DEPARA", "01.24"},
                                                            {"CNS_BDKAV", "202603A"},
                                                            {"CNS_KAV", "06.05"},
                                                            {"CNS_BDVERKAV", "202603A"},
                                                            {"CNS_MINVERKAV", "9999"},
                                                            {"CNS_VERKAV", "9999"},
                                                            {"CNS_CHAVE", "AB'12.X"}})),
            "00000001202603355030PG01.24202603A06.05202603A99999999AB 12.X");
  // Each field reduced on its own.
  EXPECT_EQ(text_of("TB_SRV", 12,
                    shipment_row(shipment_table("TB_SRV"), {{"SRV_UID", "2077485"},
                                                            {"SRV_CMP", "2026-03"},
                                                            {"SRV_SR", "1 5"},
                                                            {"SRV_CSF", "002"}})),
            "00000012207748520260315002");
  // Money compact, integers plain, the team's municipality twice.
  EXPECT_EQ(text_of("TB_VPA", 2,
                    shipment_row(shipment_table("TB_VPA"), {{"VPA_PA", "020201047"},
                                                            {"VPA_CMP", "202603"},
                                                            {"VPA_TOTAL", "123.45"},
                                                            {"VPA_SP", "-5.50"},
                                                            {"VPA_SA", "0"}})),
            "0000000202020104720260312345550");
  EXPECT_EQ(text_of("TB_EQUIPE", 1,
                    shipment_row(shipment_table("TB_EQUIPE"), {{"EQP_CMP", "202603"},
                                                               {"EQP_CNES", "2077485"},
                                                               {"EQP_MUN", "355030"},
                                                               {"EQP_NOME", "ESF VILA D'ÁGUA"}})),
            "000000012026032077485355030355030ESFVILADÁGUA");
}

TEST_F(CheckTextTest, WhichRowsGetAValue) {
  const ShipmentTable& apa = shipment_table("TB_APA");
  const ShipmentTable& bpi = shipment_table("TB_BPI");
  struct Case {
    const ShipmentTable& table;
    ShipmentRow row;
    bool due;
  } cases[] = {
      {shipment_table("TB_PRD"), production_line("20.00", "K"), true},
      {shipment_table("TB_PRD"), production_line("20.00", "T"), true},
      {shipment_table("TB_PRD"), production_line("20.00", "P"), false},
      {shipment_table("TB_PRD"), production_line("20.00", ""), false},
      {shipment_table("TB_PRD"),
       shipment_row(shipment_table("TB_PRD"), {{"PRD_PA", "020201047"}, {"PRD_FLQT", "K"}}), false},
      {apa, shipment_row(apa, {{"APA_INERPP", "N"}}), true},
      {apa, shipment_row(apa, {{"APA_INERPP", "N"}, {"APA_FLER", "01"}}), false},
      {apa, shipment_row(apa, {{"APA_INERPP", "S"}}), false},
      {bpi, shipment_row(bpi, {{"BPI_FLQT", "O"}}), true},
      {bpi, shipment_row(bpi, {{"BPI_FLQT", "0"}}), false},
      {shipment_table("TB_UPS"), shipment_row(shipment_table("TB_UPS"), {}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckTextBuilder(c.table).due(c.row), c.due) << c.table.name;
  }
  // The step log and the reprocessing lines carry no value.
  EXPECT_FALSE(CheckTextBuilder(shipment_table("TB_ENCERRAMENTO")).has_check());
  EXPECT_FALSE(CheckTextBuilder(shipment_table("TB_PRDREP")).has_check());
  EXPECT_EQ(CheckTextBuilder(shipment_table("TB_CNS")).check_column(), 3);
}

// The value of a text longer than 135 characters does not fit its column:
// an error, never a value cut short.
TEST_F(CheckTextTest, ATextTooLongForItsColumnIsAnError) {
  std::string value;
  ASSERT_TRUE(make_check_value(*library_, std::string(135, '7'), &value).ok());
  EXPECT_LE(value.size(), kCheckValueWidth);
  const Status st = make_check_value(*library_, std::string(136, '7'), &value);
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.message().find("longo demais"), std::string::npos) << st.message();
}

}  // namespace
}  // namespace kav
