#include "shell/report/report_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "report_test_env.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/toolkit/shell_state.h"
#include "test_files.h"

namespace kav {
namespace {

TEST(ReportWriterTest, PlacesTextByLineAndColumn) {
  std::unique_ptr<ReportWriter> r = ReportWriter::InMemory();
  r->say(0, 3, "AB");
  r->say(0, 7, "C");     // along the line with blanks
  r->say(2, 1, "D");     // down with line ends
  r->say(2, 0, "E");     // back on the same line: overstrike
  r->say_next(4, "F");
  r->say(1, 0, "G");     // above the current line: a new page
  EXPECT_EQ(r->bytes(), "   AB  C\r\n\r\n D\rE\r\n    F\f\r\nG");
  EXPECT_EQ(r->line(), 1);
  EXPECT_EQ(r->pages(), 1);
  EXPECT_TRUE(r->fits(53, 54));
  EXPECT_FALSE(r->fits(54, 54));
  EXPECT_TRUE(r->Close().ok());
}

TEST(ReportWriterTest, ControlSequencesTakeNoRoom) {
  std::unique_ptr<ReportWriter> r = ReportWriter::InMemory();
  r->control("\x0f");
  r->say(0, 2, "X");
  EXPECT_EQ(r->bytes(), "\x0f  X");
}

class ReportFileTest : public ReportTest {};

// Writes a report of five lines on pages whose last line is 8.
void write_sample_report() {
  CABEC_R("0302", "RELATORIO DE TESTE");
  for (int i = 1; i <= 5; ++i) {
    if (!report().fits(1, shell().MAXLINPAG)) CABEC_R("0302", "RELATORIO DE TESTE");
    report().say_next(2, "LINHA " + std::to_string(i));
  }
}

TEST_F(ReportFileTest, UnattendedReportGoesToItsDefaultFileWithHeadersAndClosingLines) {
  shell().LCREDAUTO = true;
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  EXPECT_EQ(shell().MAXLINPAG, 54);
  shell().MAXLINPAG = 8;
  write_sample_report();
  ASSERT_TRUE(OPTA_SAIDA(FECHAR));

  const std::string header =
      "\f\r\n"
      " BDKAV2401************************************************************ 06.05\r\n"
      " SES/XX                     CENTRAL DE PRODUCAO KAV            ZAV/TELVORA/0302\r\n"
      " 15/01/2024              RELATORIO DE TESTE - JAN/2024                 14:30:05\r\n"
      " ******************************************************************************";
  const std::string expected = header +
                               "\r\n  LINHA 1\r\n  LINHA 2\r\n  LINHA 3\r\n  LINHA 4" + header +
                               "\r\n  LINHA 5"
                               "\r\n\r\n  \r\n  ";
  EXPECT_EQ(contents("R0302.JAN"), expected);
  EXPECT_TRUE(shell().AMENSAGENS.empty());
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
  EXPECT_EQ(open_report(), nullptr);
}

TEST_F(ReportFileTest, WriteFailureIsReportedAndKeepsNoSuccess) {
  shell().LCREDAUTO = true;
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  write_sample_report();
  // The target cannot be replaced: a folder has taken its name.
  std::filesystem::create_directory(file("R0302.JAN"));
  EXPECT_FALSE(OPTA_SAIDA(FECHAR));
  ASSERT_EQ(shell().AMENSAGENS.size(), 1u);
  EXPECT_NE(shell().AMENSAGENS[0].find("ERRO AO GRAVAR O RELATORIO"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(file("R0302.JAN")));
}

TEST_F(ReportFileTest, FailedReportLeavesTheOldFile) {
  write(file("R0302.JAN"), "ANTERIOR");
  shell().LCREDAUTO = true;
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  write_sample_report();
  // The folder's entries go away under the report: its temporary file too.
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().find(".tmp") != std::string::npos)
      std::filesystem::remove(e.path());
  EXPECT_FALSE(OPTA_SAIDA(FECHAR));
  EXPECT_EQ(contents("R0302.JAN"), "ANTERIOR");
}

TEST_F(ReportFileTest, ManagementHeaderTakesTheDefinitionsWidth) {
  shell().LCREDAUTO = true;
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0950"));
  const ManagementHeader def{"0950", std::string(100, '-') + "   ", "PRODUCAO POR CBO"};
  CABEC_GER(def, "CBO    QUANTIDADE", 1);
  report().say_next(0, "X");
  CABEC_GER(def, "", 2);
  ASSERT_TRUE(OPTA_SAIDA(FECHAR));
  const std::string text = contents("R0950.JAN");
  const std::string stars(100, '*');
  const std::string first =
      "\r\nPagina :      1 " + std::string(78, '*') + " 06.05\r\n"
      "SES/XX " + std::string(26, ' ') + "CENTRAL DE PRODUCAO KAV" + std::string(27, ' ') +
      " ZAV/TELVORA/0950\r\n"
      "15/01/2024 " + std::string(28, ' ') + "PRODUCAO POR CBO - JAN/2024" +
      std::string(28, ' ') + " 14:30\r\n" + stars + "\r\nCBO    QUANTIDADE\r\n" + stars +
      "\r\nX\f\r\nPagina :      2 ";
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_EQ(text.find('\f'), first.size() - 19);  // one form feed: before the second page
}

}  // namespace
}  // namespace kav
