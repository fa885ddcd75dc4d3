#include "shell/report/report_output.h"

#include <gtest/gtest.h>

#include <string>

#include "report_test_env.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "test_files.h"

namespace kav {
namespace {

TEST(FileValidTest, Cases) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"R03021.JAN", true},
      {"R0302.JAN", true},
      {"R0350_SEXO.JAN", true},
      {"R0350_TRASTUZUMABE.FEV", true},
      {"r0302-b.dez", true},
      {"R0302.", true},
      {"R123456789012345678901234567890.JAN", true},   // prefix and 30 characters
      {"R1234567890123456789012345678901.JAN", false},  // one more
      {"R0302.JANE", false},
      {"R0302", false},
      {"", false},
      {".JAN", false},
      {"R+0302.JAN", false},
      {"R0302.J+N", false},
      {"R03/02.JAN", false},
      {"R..JAN", false},
      {"R0302..JAN", false},
      {"R03\\02.JAN", false},
      {"R03'02.JAN", false},
      {"R03\"02.JAN", false},
      {"R03@02.JAN", false},
      {"R03ª02.JAN", false},
      {"R03§02.JAN", false},
      {"R03\t02.JAN", false},
      {"R03:02.JAN", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FILEVALID(c.name), c.valid) << c.name;
}

class ReportOutputTest : public ReportTest {
 protected:
  // Chooses the output with `script`, writes one line and closes.
  bool run_report(const std::string& script, const std::string& line = "LINHA 1") {
    keys(script);
    if (!OPTA_SAIDA(ESCOLHER, "R0302")) return false;
    report().say(1, 0, line);
    return OPTA_SAIDA(FECHAR);
  }
};

// Keys: the printer button, the third destination (PRN), a key for
// "PREPARE A IMPRESSORA".
constexpr const char* kChoosePrn = "<ENTER><DOWN><DOWN><ENTER> ";
constexpr const char* kChooseLaser = "<ENTER><ENTER> ";

TEST_F(ReportOutputTest, PrnSendsOneRawJobWithoutSpool) {
  ASSERT_TRUE(run_report(kChoosePrn));
  ASSERT_EQ(printer_.jobs.size(), 1u);
  const PrintJob& job = printer_.jobs[0];
  EXPECT_EQ(job.destination, "PRN");
  EXPECT_TRUE(job.raw);
  EXPECT_EQ(job.data, "\r\nLINHA 1\r\n\r\n  \r\n  ");
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
  EXPECT_FALSE(file_exists("R0302.JAN"));
  EXPECT_EQ(shell().CIMP, "PRN");
  EXPECT_TRUE(file_exists("IMPRESS.MEM"));
  EXPECT_TRUE(shown("PREPARE A IMPRESSORA"));
}

TEST_F(ReportOutputTest, NamedPrinterSpoolsAndPrintsAtTheEnd) {
  keys(kChooseLaser);
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  report().say(1, 0, "LINHA 1");
  EXPECT_TRUE(file_exists("S_SPOOL.TMP") || printer_.jobs.empty());
  EXPECT_TRUE(printer_.jobs.empty());
  ASSERT_TRUE(OPTA_SAIDA(FECHAR));
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].destination, "HP_LASER");
  EXPECT_NE(printer_.jobs[0].data.find("LINHA 1"), std::string::npos);
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
  EXPECT_EQ(shell().CIMP, "HP_LASER");
}

TEST_F(ReportOutputTest, StaleSpoolIsNeverSent) {
  shell().CIMP = "HP_LASER";
  write(file("S_SPOOL.TMP"), "VELHO");
  // A file report: nothing is printed.
  ASSERT_TRUE(run_report("R<ENTER>"));
  EXPECT_TRUE(printer_.jobs.empty());
  EXPECT_TRUE(file_exists("R0302.JAN"));
  // A spooled report starts from an empty spool.
  ASSERT_TRUE(run_report(kChooseLaser));
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].data.find("VELHO"), std::string::npos);
}

TEST_F(ReportOutputTest, PrinterNotReadyAsksAgain) {
  printer_.ready = false;
  EXPECT_FALSE(run_report(std::string(kChooseLaser) + "N"));
  EXPECT_EQ(open_report(), nullptr);
  EXPECT_TRUE(printer_.jobs.empty());
  EXPECT_TRUE(shown("IMPRESSORA NAO ESTA PREPARADA.  VERIFICO DE NOVO ?"));

  struct ReadyOnSecondAsk : RecordingPrinter {
    Status Ready(const std::string&, bool* ready, std::string*) override {
      *ready = ++asks > 1;
      return Status::Ok();
    }
    int asks = 0;
  } flaky;
  flaky.destinations = {"HP_LASER"};
  ScopedPrinter scoped(&flaky);
  EXPECT_TRUE(run_report(std::string(kChooseLaser) + "S"));
  EXPECT_EQ(flaky.asks, 3);  // twice for the report, once more when its job starts
  EXPECT_EQ(flaky.jobs.size(), 1u);
}

TEST_F(ReportOutputTest, EscapeGivesUp) {
  for (const char* script : {"<ESC>", "<ENTER><ESC>", "<ENTER><ENTER><ESC>", "R<ESC>"}) {
    keys(script);
    EXPECT_FALSE(OPTA_SAIDA(ESCOLHER, "R0302")) << script;
    EXPECT_EQ(open_report(), nullptr) << script;
  }
  EXPECT_FALSE(file_exists("R0302.JAN"));
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
  EXPECT_TRUE(printer_.jobs.empty());
}

TEST_F(ReportOutputTest, TypedNameIsCheckedAndKeptAsTyped) {
  // "X/Y" over the name is refused and the field stays; Esc gives up.
  keys("RX/Y<ENTER><ESC>");
  EXPECT_FALSE(OPTA_SAIDA(ESCOLHER, "R0302"));
  EXPECT_TRUE(shown("ALTERE OU CONFIRME O NOME DO ARQUIVO"));
  // A name in lower case keeps its case.
  ASSERT_TRUE(run_report("Rabc<ENTER>"));
  EXPECT_TRUE(file_exists("Rabc2.JAN"));
  EXPECT_FALSE(file_exists("RABC2.JAN"));
}

TEST_F(ReportOutputTest, FailedPrintJobIsReported) {
  printer_.refuse_jobs = true;
  EXPECT_FALSE(run_report(std::string(kChoosePrn) + "<ENTER><ENTER> "));
  EXPECT_TRUE(printer_.jobs.empty());
}

TEST_F(ReportOutputTest, PrinterChoice) {
  printer_.page_lines = 70;
  keys("<DOWN><ENTER>");
  EXPECT_EQ(ESCOLHEIMP(), "EPSON_LX");
  EXPECT_EQ(shell().MAXLINPAG, 64);
  EXPECT_EQ(shell().CIMP, "EPSON_LX");
  EXPECT_TRUE(row_at_wait(0, 8).find("Escolha a saida da impressora") != std::string::npos);

  keys("<ESC>");
  EXPECT_EQ(ESCOLHEIMP(), "");
  EXPECT_EQ(shell().MAXLINPAG, 54);
  EXPECT_EQ(shell().CIMP, "EPSON_LX");

  printer_.destinations.clear();
  keys(" ");
  EXPECT_EQ(ESCOLHEIMP(), "");
  EXPECT_TRUE(shown("Impressora nao encontrada!"));
}

// Without a printer the output question comes again: the operator takes a
// file or gives up there.
TEST_F(ReportOutputTest, WithoutAPrinterTheQuestionComesAgain) {
  printer_.destinations.clear();
  ASSERT_TRUE(run_report("<ENTER> R<ENTER>"));
  EXPECT_TRUE(shown("Impressora nao encontrada!"));
  EXPECT_NE(contents("R0302.JAN").find("LINHA 1"), std::string::npos);
  EXPECT_FALSE(run_report("<ENTER> <ESC>"));
}

TEST_F(ReportOutputTest, EscapeCancelsAFileReport) {
  shell().LCREDAUTO = true;
  keys("<INTERRUPT>");
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  report().say(1, 0, "LINHA 1");
  ASSERT_TRUE(FTECLA_ESC());
  EXPECT_EQ(open_report(), nullptr);
  const std::string notice = " I M P R E S S A O   C A N C E L A D A ";
  EXPECT_EQ(contents("R0302.JAN"), "\r\nLINHA 1\r\n\r\n\r\n" + std::string(26, ' ') + notice +
                                       "\r" + std::string(26, ' ') + notice + "\r\n" +
                                       std::string(50, ' ') + ".\f");
  ASSERT_FALSE(shell().AMENSAGENS.empty());
  EXPECT_NE(shell().AMENSAGENS.back().find("IMPRESSAO CANCELADA."), std::string::npos);
  EXPECT_TRUE(OPTA_SAIDA(FECHAR));  // nothing left to close
  EXPECT_FALSE(FTECLA_ESC());
}

TEST_F(ReportOutputTest, EscapeCancelsASpooledReportUnprinted) {
  keys(std::string(kChooseLaser) + "<INTERRUPT> ");
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  report().say(1, 0, "LINHA 1");
  ASSERT_TRUE(FTECLA_ESC());
  EXPECT_TRUE(OPTA_SAIDA(FECHAR));
  EXPECT_TRUE(printer_.jobs.empty());
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
}

}  // namespace
}  // namespace kav
