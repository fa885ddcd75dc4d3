// Printing through a CUPS scheduler that the test runs itself: the queues
// and their state as libcups reports them, and the exact bytes of raw and
// laid-out jobs as they reach the queue's device file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../shell/report_test_env.h"
#include "cups_server.h"
#include "platform/printer.h"
#include "shell/report/print_job.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "test_files.h"

namespace kav {
namespace {

using kav::testing::CupsServer;

// The formats jobs are queued with: a raw one reaches any printer as it
// is, a text one goes through the printer's text filter.
const std::string kRaw = "application/vnd.cups-raw:";
const std::string kText = "text/plain:";

// Two queues, KAVTEST the default; KAV2 sorts first.
class CupsPrintTest : public ReportTest {
 protected:
  void SetUp() override {
    std::string why;
    if (!server_.Start(&why)) GTEST_SKIP() << "cannot run a CUPS scheduler here: " << why;
    ASSERT_TRUE(server_.AddQueue("KAVTEST", &why)) << why;
    ASSERT_TRUE(server_.AddQueue("KAV2", &why)) << why;
    ASSERT_TRUE(server_.Admin("lpadmin", {"-d", "KAVTEST"}, &why)) << why;
  }

  // What reached queue `name` by the time its `jobs`-th job completed,
  // after the format the job was queued with.
  std::string printed(const std::string& name, int jobs = 1) {
    std::string why;
    EXPECT_TRUE(server_.WaitForCompletedJobs(name, jobs, &why)) << why;
    return server_.LastJobFormat(name) + ":" + read(server_.device_file(name));
  }
  void admin(const std::string& program, const std::string& queue) {
    std::string why;
    ASSERT_TRUE(server_.Admin(program, {queue}, &why)) << why;
  }

  CupsServer server_;
  ScopedPrinter real_printer_{nullptr};
};

TEST_F(CupsPrintTest, QueuesTheirStateAndPageLength) {
  Printer& cups = cups_printer();
  std::vector<std::string> names;
  ASSERT_TRUE(cups.Destinations(&names).ok());
  // Printers found on the network may come along; ours are there once,
  // the default first.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "KAVTEST");
  std::vector<std::string> ours;
  for (const std::string& n : names) {
    if (n.rfind("KAV", 0) == 0) ours.push_back(n);
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"KAVTEST", "KAV2"}));

  for (const char* dest : {"KAVTEST", "KAV2", "PRN"}) {
    bool ready = false;
    std::string reason = "?";
    ASSERT_TRUE(cups.Ready(dest, &ready, &reason).ok()) << dest;
    EXPECT_TRUE(ready) << dest;
    EXPECT_EQ(reason, "") << dest;
  }
  bool ready = true;
  std::string reason;
  EXPECT_TRUE(cups.Ready("NENHUMA", &ready, &reason).is_not_found());

  // A4 less the driver's inch at the top and bottom: 9.69 inches.
  EXPECT_EQ(cups.PageLines("KAVTEST", PrintSize::kNormal), 58);
  EXPECT_EQ(cups.PageLines("PRN", PrintSize::kCondensed), 116);

  // Stopped, refusing jobs.
  admin("cupsdisable", "KAVTEST");
  admin("cupsreject", "KAV2");
  ASSERT_TRUE(cups.Ready("KAVTEST", &ready, &reason).ok());
  EXPECT_FALSE(ready);
  EXPECT_EQ(reason.rfind("parada", 0), 0u) << reason;
  ASSERT_TRUE(cups.Ready("KAV2", &ready, &reason).ok());
  EXPECT_FALSE(ready);
  EXPECT_EQ(reason.rfind("nao aceita trabalhos", 0), 0u) << reason;

  // No scheduler: an error, not an empty list.
  server_.Stop();
  const Status down = cups.Destinations(&names);
  EXPECT_FALSE(down.ok());
  EXPECT_NE(down.message().find("servico de impressao indisponivel"), std::string::npos)
      << down.message();
  EXPECT_FALSE(cups.Ready("KAVTEST", &ready, &reason).ok());
}

TEST_F(CupsPrintTest, RawJobArrivesByteForByte) {
  // Every byte value, then more than one 64 KiB chunk of them (not opening
  // with the gzip signature, which the copying filter would unpack).
  std::string data;
  for (int i = 0; i < 256; ++i) data += char(i);
  data += "\x1B" "E\f\r\n";
  while (data.size() < 200000) data += data.substr(0, 256);
  PrintJob job;
  job.destination = "KAV2";
  job.title = "teste bruto";
  job.data = data;
  ASSERT_TRUE(cups_printer().Print(job).ok());
  EXPECT_EQ(printed("KAV2"), kRaw + data);

  job.destination = "PRN";
  job.data = "\x1B@PADRAO\xC7\xC3O\f";
  ASSERT_TRUE(cups_printer().Print(job).ok());
  EXPECT_EQ(printed("KAVTEST"), kRaw + job.data);
}

TEST_F(CupsPrintTest, LaidOutTextArrivesAsWeLaidItOut) {
  // Two pages of the report writer, the first longer than a 58-line page.
  std::string text = "\f\r\n";
  for (int i = 1; i <= 60; ++i) text += "Linha " + std::to_string(i) + " Saúde\r\n";
  text += std::string(160, '*') + "\f\r\nPágina 2\r\n";
  const std::string spool = file("S_SPOOL.TMP");

  RecordingPrinter layout;
  layout.page_lines = cups_printer().PageLines("KAVTEST", PrintSize::kNormal);
  {
    ScopedPrinter scoped(&layout);
    write(spool, text);
    ASSERT_TRUE(IMPRIME_WINDOWS(spool, 80, "KAVTEST"));
  }
  ASSERT_EQ(layout.jobs.size(), 1u);
  const std::string& ours = layout.jobs[0].data;
  EXPECT_EQ(std::count(ours.begin(), ours.end(), '\f'), 2);

  write(spool, text);
  ASSERT_TRUE(IMPRIME_WINDOWS(spool, 80, "KAVTEST"));
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));
  EXPECT_EQ(printed("KAVTEST"), kText + ours);
}

TEST_F(CupsPrintTest, ReportOnTheChosenPrinterOrTheDefault) {
  const auto run_report = [this](const std::string& script) {
    keys(script);
    ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
    report().say(1, 0, "LINHA 1 Saída");
    ASSERT_TRUE(OPTA_SAIDA(FECHAR));
  };
  // The list: KAVTEST, KAV2, PRN. A named printer: the spool laid out at
  // 136 columns on its condensed page.
  run_report("<ENTER><ENTER> ");
  EXPECT_EQ(shell().CIMP, "KAVTEST");
  EXPECT_EQ(shell().MAXLINPAG, 110);
  EXPECT_EQ(printed("KAVTEST"), kText + "\r\n\r\n\r\nLINHA 1 Saída\r\n\r\n  \r\n  \r\n");
  EXPECT_FALSE(file_exists("S_SPOOL.TMP"));

  // PRN: the report's own bytes on the default queue.
  run_report("<ENTER><DOWN><DOWN><ENTER> ");
  EXPECT_EQ(shell().CIMP, "PRN");
  EXPECT_EQ(printed("KAVTEST", 2), kRaw + "\r\nLINHA 1 Saída\r\n\r\n  \r\n  ");
}

TEST_F(CupsPrintTest, QueueRefusingJobsKeepsTheFile) {
  admin("cupsreject", "KAV2");
  PrintJob job;
  job.destination = "KAV2";
  job.data = "X";
  EXPECT_FALSE(cups_printer().Print(job).ok());

  keys(" ");
  const std::string spool = file("S_SPOOL.TMP");
  write(spool, "LINHA 1");
  EXPECT_FALSE(IMPRIME_WINDOWS(spool, 136, "KAV2"));
  EXPECT_EQ(read(spool), "LINHA 1");
  ASSERT_EQ(console_->screens().size(), 1u);  // the message waited for its key
  std::string screen;
  for (int r = 0; r < 25; ++r) screen += row_at_wait(0, r);
  EXPECT_NE(screen.find("Favor Verificar a Impressora"), std::string::npos) << screen;
  EXPECT_FALSE(std::ifstream(server_.device_file("KAV2")).good());
}

}  // namespace
}  // namespace kav
