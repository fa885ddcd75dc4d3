#include "intake/occurrences/error_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../shell/toolkit_test_env.h"
#include "../store/store_fixture.h"
#include "store/catalog.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Production tables in a scratch folder, the toolkit on a script console.
class ErrorWindowsTest : public kav::testing::StoreFixture {
 protected:
  ErrorWindowsTest() : clock_(DateTime{*Date::from_ymd(2024, 3, 7), 9, 5, 0}), scoped_(&clock_) {
    install_store(store_.get());
    keys("");
  }
  ~ErrorWindowsTest() override { shell() = ShellState(); }

  void keys(const std::string& script) { start_toolkit(script, &colours_, &console_); }

  // Appends a row to the catalog table of `alias`; answers its record number.
  uint32_t Add(const std::string& alias, const Values& values) {
    EXPECT_TRUE(create_table(*store_, std::string(find_catalog_entry(alias)->file), false));
    EXPECT_TRUE(store_->USAR(alias));
    xbase::Table* t = store_->table(alias);
    EXPECT_TRUE(t->Append().ok());
    for (const auto& [field, value] : values)
      EXPECT_TRUE(put_value(*t, field, value).ok()) << field;
    EXPECT_TRUE(t->Flush().ok());
    return t->recno();
  }
  static Values Line(const std::string& num, const std::string& cmp, const std::string& seq,
                     const std::string& flags) {
    return {{"PAP_NUM", num},
            {"PAP_CMP", cmp},
            {"PAP_SEQ", seq},
            {"PAP_FLPA", flags.substr(0, 1)},
            {"PAP_FLEMA", flags.substr(1, 1)},
            {"PAP_FLCBO", "0"},
            {"PAP_FLQT", flags.substr(2, 1)},
            {"PAP_FLER", flags.substr(3, 1)}};
  }
  void Current(const std::string& alias, uint32_t recno) {
    ASSERT_TRUE(store_->USAR(alias));
    ASSERT_TRUE(store_->table(alias)->GoTo(recno).ok());
  }
  // The rows of the window's body as shown at the first wait.
  std::vector<std::string> Shown(size_t count) const {
    std::vector<std::string> rows;
    for (size_t i = 0; i < count; ++i)
      rows.push_back(console_->screens().at(0).latin1_text(7 + int(i), 4, 70));
    return rows;
  }
  static std::string Padded(std::string s) {
    s.resize(70, ' ');
    return s;
  }

  std::unique_ptr<ScriptConsole> console_;
  MemoryColourTable colours_;
  FixedClock clock_;
  ScopedClock scoped_;
};

TEST_F(ErrorWindowsTest, ApacCodesAndFlagsOfItsLines) {
  // Codes at every pair position, blank pairs skipped, the fifth one kept.
  const uint32_t apac = Add("APA", {{"APA_NUM", "3512345678901"},
                                    {"APA_CMP", "202403"},
                                    {"APA_FLER", "02  50  WW"},
                                    {"APA_INERPP", "S"}});
  Add("PAP", Line("3512345678901", "202403", "01", "10Ka"));
  Add("PAP", Line("3512345678901", "202403", "02", "0000"));
  Add("PAP", Line("3512345678901", "202402", "01", "1111"));  // earlier competence
  Add("PAP", Line("3512345678902", "202403", "01", "2222"));  // another APAC
  Add("PAP", Line("3512345678901", "202403", "03", "0 00"));
  // The caller's procedure order and record, and the selected table.
  ASSERT_TRUE(store_->select_order("PAP", "PAP_CMP + PAP_PA + PAP_UID"));
  ASSERT_TRUE(store_->table("PAP")->GoTo(4).ok());
  Current("APA", apac);
  keys("<DOWN><ESC>");
  const Screen before = console_->screen();

  EXPECT_TRUE(STEMERRO());

  EXPECT_EQ(Shown(7), (std::vector<std::string>{
                          Padded("Corpo   - CNES DIGITO INVALIDO"),
                          Padded("Corpo   - NUMERO DE APAC INVALIDO OU NAO PERMITIDO"),
                          Padded("Corpo   - NAO CONSISTIDO"),
                          Padded("Seq.:01 - PROCEDIMENTO NAO CADASTRADO NA COMPETENCIA"),
                          Padded("Seq.:01 - APROVADO TOTALMENTE"),
                          Padded("Seq.:01 - EXCEDE QTD.MAXIMA DO PROCED. POR PACIENTE/COMP"),
                          Padded("Seq.:03 - ERRO DESCONHECIDO : ATI "),
                      }));
  const Screen& shown = console_->screens().at(0);
  EXPECT_EQ(shown.latin1_text(5, 4, 70),
            std::string(25, '-') + "  M e n s a g e m  " + std::string(26, '-'));
  EXPECT_EQ(shown.latin1_text(14, 4, 70), std::string(70, ' '));  // nothing after the last line
  EXPECT_NE(shown.at(21, 5).attr, before.at(21, 5).attr);         // shadow below the box
  // Esc closes: the screen as it was, the tables where they were.
  EXPECT_EQ(console_->screen().latin1_text(5, 0, 80), before.latin1_text(5, 0, 80));
  EXPECT_EQ(store_->workspace().selected()->alias, "APA");
  EXPECT_EQ(store_->table("APA")->recno(), apac);
  EXPECT_EQ(store_->table("PAP")->order(), 3);
  EXPECT_EQ(store_->table("PAP")->recno(), 4u);
}

TEST_F(ErrorWindowsTest, ApacWithoutProcedureLines) {
  const uint32_t apac = Add(
      "APA",
      {{"APA_NUM", "3512345678901"}, {"APA_CMP", "202403"}, {"APA_FLER", ""}, {"APA_INERPP", "S"}});
  Add("PAP", Line("3512345678902", "202403", "01", "1111"));
  Current("APA", apac);
  keys("<ESC>");
  EXPECT_TRUE(STEMERRO());
  EXPECT_EQ(Shown(2), (std::vector<std::string>{Padded("-> APAC sem cobranca"), Padded("")}));
}

TEST_F(ErrorWindowsTest, RecordWithoutErrorsShowsNothing) {
  // Lines with flags do not count while the record says none has errors.
  const uint32_t apac = Add(
      "APA",
      {{"APA_NUM", "3512345678901"}, {"APA_CMP", "202403"}, {"APA_FLER", ""}, {"APA_INERPP", "N"}});
  Add("PAP", Line("3512345678901", "202403", "01", "1111"));
  Current("APA", apac);
  keys("");  // a wait for a key would exhaust the script
  EXPECT_FALSE(STEMERRO());
  EXPECT_EQ(console_->screens().size(), 0u);
}

TEST_F(ErrorWindowsTest, RaasActionsByTheirFiveKeyFields) {
  const Values key = {{"RA_INSRG", "PSI"},
                      {"RA_CMP", "202403"},
                      {"RA_UID", "1234567"},
                      {"RA_CNSPCT", "898000000000001"},
                      {"RA_DTINIC", "20240301"}};
  Values header = key;
  header.push_back({"RA_FLER", "AS"});
  header.push_back({"RA_INERPP", "S"});
  const uint32_t raas = Add("RAS", header);
  const auto action = [](const std::string& dtini, const std::string& pa, const std::string& qt) {
    return Values{{"RAPA_INSRG", "PSI"},   {"RAPA_CMP", "202403"},
                  {"RAPA_UID", "1234567"}, {"RAPA_CNSPC", "898000000000001"},
                  {"RAPA_DTINI", dtini},   {"RAPA_PA", pa},
                  {"RAPA_FLPA", "0"},      {"RAPA_FLEMA", "3"},
                  {"RAPA_FLCBO", "0"},     {"RAPA_FLQT", qt},
                  {"RAPA_FLER", "0"}};
  };
  Add("RAPA", action("20240301", "0301080011", "0"));
  Add("RAPA", action("20240302", "0301080029", "1"));  // another start date
  Add("RAPA", action("20240301", "0301080037", "N"));
  Current("RAS", raas);
  keys("<ESC>");
  EXPECT_TRUE(STEMRASERRO());
  EXPECT_EQ(Shown(5), (std::vector<std::string>{
                          Padded("Corpo   - REGISTRO RAAS DUPLICADO"),
                          Padded("Proc.:0301080011 - CBO INEXISTENTE"),
                          Padded("Proc.:0301080037 - CBO INEXISTENTE"),
                          Padded("Proc.:0301080037 - NAO APROVADO (ULTRAPASSOU TETO FISICO)"),
                          Padded(""),
                      }));
}

TEST_F(ErrorWindowsTest, RaasWithoutActions) {
  const uint32_t raas =
      Add("RAS", {{"RA_INSRG", "AD "}, {"RA_CMP", "202403"}, {"RA_FLER", ""}, {"RA_INERPP", "S"}});
  ASSERT_TRUE(create_table(*store_, "S_RAPA", false));
  Current("RAS", raas);
  keys("<ESC>");
  EXPECT_TRUE(STEMRASERRO());
  EXPECT_EQ(Shown(1), (std::vector<std::string>{Padded("-> sem acoes")}));
}

}  // namespace
}  // namespace kav
