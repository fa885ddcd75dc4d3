#include "shell/report/print_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_test_env.h"
#include "shell/toolkit/shell_state.h"
#include "test_files.h"

namespace kav {
namespace {

// One laid-out page: the two empty rows of its top, then `rows`.
std::string page(const std::vector<std::string>& rows) {
  std::string out = "\r\n\r\n";
  for (const std::string& r : rows) out += r + "\r\n";
  return out;
}

std::string numbered_lines(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "L" + std::to_string(i) + "\r\n";
  return out;
}

std::vector<std::string> numbered_rows(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back("L" + std::to_string(i));
  return out;
}

class PrintJobTest : public ReportTest {
 protected:
  // A spool file in the program folder holding `text`.
  std::string spool(const std::string& text) {
    const std::string path = file("S_SPOOL.TMP");
    write(path, text);
    return path;
  }
  bool shown(const std::string& text) const {
    for (size_t w = 0; w < console_->screens().size(); ++w)
      for (int r = 0; r < 25; ++r)
        if (row_at_wait(w, r).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(PrintJobTest, LaysTheTextOutOnPages) {
  const std::string a85(85, 'a'), c150(150, 'c');
  const struct {
    const char* what;
    std::string text;
    int width;
    int page_lines;
    std::string expected;
  } cases[] = {
      {"normal print cuts at 85", a85 + "bc\r\n" + a85, 80, 60, page({a85, "bc", a85})},
      {"condensed print cuts at 150", c150 + "d\r\n" + c150, 136, 60, page({c150, "d", c150})},
      {"empty lines, LF ends and Latin-1 stay", "Saída\n\n\xC7\xE3o", 80, 60,
       page({"Saída", "", "\xC7\xE3o"})},
      // A page of 8 rows holds 3 text rows: 2 empty on top, full at row 5.
      {"a full page goes on to the next", numbered_lines(4), 80, 8,
       page(numbered_rows(1, 3)) + "\f" + page({"L4"})},
      {"a page just full leaves no empty page", numbered_lines(3), 80, 8,
       page(numbered_rows(1, 3))},
      {"rows cut from one line cross pages", std::string(200, 'x') + "\r\nY", 80, 8,
       page({std::string(85, 'x'), std::string(85, 'x'), std::string(30, 'x')}) + "\f" +
           page({"Y"})},
      {"a 60-line page holds 55 rows", numbered_lines(56), 80, 60,
       page(numbered_rows(1, 55)) + "\f" + page({"L56"})},
      {"a form feed after blanks starts a page", "A\r\n   \fB\r\nC", 80, 60,
       page({"A"}) + "\f" + page({"B", "C"})},
      {"a leading form feed prints no empty page", "\f\r\nHEADER", 80, 60, page({"", "HEADER"})},
      {"two form feeds in a row start one page", "A\f\fB", 80, 60,
       page({"A"}) + "\f" + page({"B"})},
      // The report writer ends a page with a form feed on its last line.
      {"a form feed ending a line starts a page", "\f\r\nP1\f\r\nP2", 80, 60,
       page({"", "P1"}) + "\f" + page({"", "P2"})},
      {"a form feed ending the text adds no page", "A\r\n      .\f", 80, 60,
       page({"A", "      ."})},
  };
  for (const auto& c : cases) {
    printer_.jobs.clear();
    printer_.page_lines = c.page_lines;
    const std::string path = spool(c.text);
    ASSERT_TRUE(IMPRIME_WINDOWS(path, c.width, "HP_LASER")) << c.what;
    ASSERT_EQ(printer_.jobs.size(), 1u) << c.what;
    const PrintJob& job = printer_.jobs[0];
    EXPECT_EQ(job.data, c.expected) << c.what;
    EXPECT_FALSE(job.raw) << c.what;
    EXPECT_EQ(job.size, c.width == 80 ? PrintSize::kNormal : PrintSize::kCondensed) << c.what;
    EXPECT_EQ(job.destination, "HP_LASER") << c.what;
    EXPECT_EQ(job.title, "KAV / SUS - Impressao") << c.what;
    EXPECT_FALSE(file_exists("S_SPOOL.TMP")) << c.what;
  }
}

TEST_F(PrintJobTest, NoPrinterNameMeansTheDefault) {
  ASSERT_TRUE(IMPRIME_WINDOWS(spool("A"), 136, ""));
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].destination, "PRN");
}

TEST_F(PrintJobTest, AJobNotStartedKeepsTheFile) {
  const struct {
    const char* what;
    std::string printer;
    bool refuse;
    const char* message;
  } cases[] = {
      {"unknown printer", "NENHUMA", false, "Favor Verificar se a Impressora esta Ligada."},
      {"job refused", "HP_LASER", true, "Favor Verificar a Impressora"},
  };
  for (const auto& c : cases) {
    printer_.refuse_jobs = c.refuse;
    keys(" ");
    const std::string path = spool("LINHA 1");
    EXPECT_FALSE(IMPRIME_WINDOWS(path, 80, c.printer)) << c.what;
    EXPECT_TRUE(shown("ATENCAO !!! Nao foi possivel Iniciar a Impressao,")) << c.what;
    EXPECT_TRUE(shown(c.message)) << c.what;
    EXPECT_EQ(read(path), "LINHA 1") << c.what;
    EXPECT_TRUE(printer_.jobs.empty()) << c.what;
  }
  // Unattended, the message goes to the run's log and nothing waits.
  shell().LCREDAUTO = true;
  keys("");
  EXPECT_FALSE(IMPRIME_WINDOWS(spool("LINHA 1"), 80, "HP_LASER"));
  ASSERT_FALSE(shell().AMENSAGENS.empty());
  EXPECT_NE(shell().AMENSAGENS.back().find("Favor Verificar a Impressora"), std::string::npos);
  EXPECT_TRUE(file_exists("S_SPOOL.TMP"));
}

TEST_F(PrintJobTest, MissingFileSendsNothing) {
  keys("");  // no message waits
  EXPECT_FALSE(IMPRIME_WINDOWS(file("S_SPOOL.TMP"), 80, "HP_LASER"));
  EXPECT_TRUE(printer_.jobs.empty());
}

TEST_F(PrintJobTest, EscapeEndsThePrintingWithItsRow) {
  keys("<INTERRUPT>");
  ASSERT_TRUE(IMPRIME_WINDOWS(spool(numbered_lines(5)), 80, "HP_LASER"));
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].data, page({" *** IMPRESSAO CANCELADA PELO USUARIO **** "}));
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
}

TEST_F(PrintJobTest, UnchangedFileGoesRawToTheChosenPrinter) {
  const std::string bytes("\x1B@A\r\n\fB\xE9\x00\x0F\r\nfim", 15);
  const std::string path = file("RELNOTES.TXT");
  write(path, bytes);
  for (const char* cimp : {"EPSON_LX", ""}) {
    printer_.jobs.clear();
    shell().CIMP = cimp;
    ASSERT_TRUE(print_file_unchanged(path).ok()) << cimp;
    ASSERT_EQ(printer_.jobs.size(), 1u) << cimp;
    const PrintJob& job = printer_.jobs[0];
    EXPECT_TRUE(job.raw);
    EXPECT_EQ(job.data, bytes);
    EXPECT_EQ(job.destination, *cimp ? cimp : "PRN");
    EXPECT_EQ(job.title, "RELNOTES.TXT");
    EXPECT_EQ(read(path), bytes);
  }
  printer_.refuse_jobs = true;
  EXPECT_FALSE(print_file_unchanged(path).ok());
  EXPECT_TRUE(print_file_unchanged(file("NADA.TXT")).is_not_found());
}

}  // namespace
}  // namespace kav
