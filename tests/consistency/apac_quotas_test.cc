// The LMC and trastuzumab quotas: which principal rows are collected, the
// running shares of an establishment and competence with the APACs of the
// earlier movements, the marks on the APACs of the open movement, and the
// two reports against their golden copies.
#include "consistency/apac_quotas/apac_quotas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "apac_fixture.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "consistency/apac_quotas/quota_reports.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

using namespace apac_fixture;

// An APAC presented with its principal row.
struct Presented {
  std::string number;
  std::string principal;  // 9 digits
  long quantity = 1;
  std::string uid = kUnit;
  std::string cmp = kOpen;
  std::string mvm = kOpen;
};

class QuotaTest : public ApacRuleTest {
 protected:
  void SetUp() override {
    shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), kOpen, "A"}; };
    shell().DEF_TAB_VER = "202406a";
    ASSERT_TRUE(create_quota_tables().ok());
    Table("APA");
    Table("PAP");
  }

  // Adds the APAC and its principal row; one of the open movement is
  // collected as the APAC pass does, in `open`.
  void Present(const Presented& p, const std::string& open = kOpen, const std::string& seq = "01") {
    Table("APA", {Apac(p.principal, {{"APA_NUM", p.number},
                                     {"APA_UID", p.uid},
                                     {"APA_CMP", p.cmp},
                                     {"APA_MVM", p.mvm},
                                     {"APA_ADVLMC", " "},
                                     {"APA_ADVTZM", " "}})});
    Table("PAP", {Pap(seq, p.principal,
                      {{"PAP_NUM", p.number},
                       {"PAP_UID", p.uid},
                       {"PAP_CMP", p.cmp},
                       {"PAP_MVM", p.mvm},
                       {"PAP_QT_P", std::to_string(p.quantity)}})});
    if (p.mvm != kOpen) return;
    xbase::Table* apa = store().table("APA");
    xbase::Table* pap = store().table("PAP");
    ASSERT_TRUE(apa->GoTo(apa->record_count()).ok());
    ASSERT_TRUE(pap->GoTo(pap->record_count()).ok());
    ASSERT_TRUE(collect_quota_row(*apa, *pap, open).ok());
  }

  void PresentAll(const std::vector<Presented>& apacs) {
    for (const Presented& p : apacs) Present(p);
  }

  // A field of the APAC `number` presented in movement `mvm`.
  std::string Mark(const std::string& number, const std::string& field,
                   const std::string& uid = kUnit, const std::string& mvm = kOpen) {
    xbase::Table* apa = store().table("APA");
    for (uint32_t r = 1; r <= apa->record_count(); ++r) {
      EXPECT_TRUE(apa->GoTo(r).ok());
      if (field_value(*apa, "APA_NUM") == number && field_value(*apa, "APA_UID") == uid &&
          field_value(*apa, "APA_MVM") == mvm)
        return field_value(*apa, field);
    }
    ADD_FAILURE() << "no APAC " << number;
    return "";
  }

  std::vector<std::string> QuotaRows(Quota q) {
    xbase::Table* t = nullptr;
    EXPECT_TRUE(open_run_table(quota_table(q), &t).ok());
    return Rows(t);
  }

  // The quota tables worked out and the APACs marked.
  void WorkOut() {
    QuotaPhase phase{kOpen, [this](const std::string& title, uint64_t done, uint64_t total) {
                       titles_.push_back(title);
                       EXPECT_LE(done, total);
                     }};
    ASSERT_TRUE(lmc_quota(phase).ok());
    ASSERT_TRUE(trastuzumab_quota(phase).ok());
  }

  std::string ReportText(const std::string& name) {
    std::string text;
    EXPECT_TRUE(read_file(file(name), &text).ok()) << name;
    return text;
  }

  // The report against tests/consistency/golden/<name>; a difference leaves
  // the report beside the test's temporary files.
  void ExpectGolden(const std::string& name) {
    expect_golden(ReportText(name), "tests/consistency/golden", name);
  }


  std::vector<std::string> titles_;
};

std::string number(int n) {
  const std::string digits = std::to_string(n);
  return "352420000" + std::string(4 - digits.size(), '0') + digits;
}

TEST_F(QuotaTest, PrincipalRowsUnderAQuotaAreCollected) {
  struct Case {
    std::string open, principal;
    long quantity;
    std::string seq;
    bool lmc, trastuzumab;
  };
  const Case cases[] = {
      {"202406", "030403015", 3, "01", true, false},   // phase T, line 1
      {"201103", "030403008", 1, "01", true, false},   // first LMC competence
      {"201102", "030403008", 1, "01", false, false},  // before it
      {"202406", "030403008", 0, "01", false, false},  // no quantity
      {"202406", "030403008", 1, "02", false, false},  // not the principal row
      {"201302", "030404018", 2, "01", false, true},   // first trastuzumab competence
      {"201301", "030404018", 2, "01", false, false},
      {"202406", "030402013", 1, "01", false, true},  // not a limited one
      {"202406", "030401001", 1, "01", false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open + " " + c.principal + " " + c.seq);
    ASSERT_TRUE(create_quota_tables().ok());
    Present({number(++n), c.principal, c.quantity}, c.open, c.seq);
    EXPECT_EQ(QuotaRows(Quota::kLmc).size(), c.lmc ? 1u : 0u);
    EXPECT_EQ(QuotaRows(Quota::kTrastuzumab).size(), c.trastuzumab ? 1u : 0u);
  }
  ASSERT_TRUE(create_quota_tables().ok());
  Present({number(20), "030403014", 7});
  Present({number(21), "030405026", 2});
  Present({number(20), "030403014", 5});  // the same APAC again: the first row stays
  const std::string lmc_digit = DIG_PA("030403014").substr(9);
  const std::string tz_digit = DIG_PA("030405026").substr(9);
  EXPECT_EQ(QuotaRows(Quota::kLmc),
            std::vector<std::string>{"1234560|202406|3524200000020|030403014|" + lmc_digit +
                                     "|7|202406|T|2|||||||"});
  EXPECT_EQ(QuotaRows(Quota::kTrastuzumab),
            std::vector<std::string>{"1234560|202406|3524200000021|030405026|" + tz_digit +
                                     "|2|202406|0||||"});
}

// Each case is an establishment of its own; the marks follow the APACs
// in order.
TEST_F(QuotaTest, LmcMarksTheApacsThatPassALimit) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, long>> apacs;  // principal, quantity
    std::vector<const char*> marks;                   // APA_ADVLMC
  };
  const Case cases[] = {
      {"phase T passes 20% on the second APAC",
       {{"030403015", 4}, {"030403015", 2}, {"030403011", 18}},
       {" ", "1", " "}},
      {"a total of 20 is never marked",
       {{"030403015", 4}, {"030403015", 2}, {"030403011", 14}},
       {" ", " ", " "}},
      {"line 2 passes 15%; a line-1 row after it is not marked",
       {{"030403022", 2}, {"030403022", 2}, {"030403011", 20}},
       {" ", "2", " "}},
      {"phase and line", {{"030403014", 6}, {"030403011", 18}}, {"3", " "}},
      {"phase B passes 5%", {{"030403009", 2}, {"030403011", 22}}, {"1", " "}},
      {"phase C is free", {{"030403011", 20}, {"030403012", 4}}, {" ", " "}},
  };
  int n = 0, unit = 0;
  std::vector<std::pair<std::string, std::string>> apacs;  // unit, number
  for (const Case& c : cases) {
    const std::string uid = "770000" + std::to_string(++unit);
    for (const auto& [principal, quantity] : c.apacs) {
      apacs.emplace_back(uid, number(++n));
      Present({apacs.back().second, principal, quantity, uid});
    }
  }
  WorkOut();
  size_t i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* mark : c.marks) {
      EXPECT_EQ(Mark(apacs[i].second, "APA_ADVLMC", apacs[i].first), mark) << apacs[i].second;
      ++i;
    }
  }
  // The line-2 figures stay 0 on the line-1 row that follows the line-2 ones.
  const std::vector<std::string> rows = QuotaRows(Quota::kLmc);
  EXPECT_EQ(rows[6], "7700003|202406|3524200000007|030403022|" + DIG_PA("030403022").substr(9) +
                         "|2|202406|C|2|2|8|24|2|8||");
  EXPECT_EQ(rows[7].substr(rows[7].find("|C|2|4|")), "|C|2|4|17|24|4|17||*");
  EXPECT_EQ(rows[8].substr(rows[8].find("|C|1|")), "|C|1|24|100|24|0|0||");
  EXPECT_EQ(titles_.front(), "FASE 2b/8- CONSISTENCIA APAC LMC");
}

// The APACs of the establishment and competence presented in the three
// movements before the open one count in the shares; only those of the
// open movement are marked.
TEST_F(QuotaTest, EarlierMovementsAreCountedButNeverMarked) {
  const std::string cmp = "202402";
  PresentAll({
      {number(1), "030403015", 10, kUnit, cmp, "202402"},  // four movements back
      {number(2), "030403015", 5, kUnit, cmp, "202403"},
      {number(3), "030403015", 6, kUnit, cmp, "202405"},
      {number(4), "030403015", 9, "7654321", cmp, "202405"},  // another establishment
      {number(5), "030403011", 0, kUnit, cmp, "202405"},      // no quantity
      {number(6), "030403015", 1, kUnit, cmp, kOpen},
      {number(7), "030403011", 12, kUnit, cmp, kOpen},
      {number(8), "030403011", 4, kUnit, "202406", kOpen},  // another competence
  });
  xbase::Table* apa = store().table("APA");
  ASSERT_TRUE(apa->SetOrder(2).ok());
  ASSERT_TRUE(apa->GoTo(3).ok());
  WorkOut();
  EXPECT_EQ(apa->order(), 2);
  EXPECT_EQ(apa->recno(), 3u);
  std::vector<std::string> kept;
  for (const std::string& r : QuotaRows(Quota::kLmc)) kept.push_back(r.substr(0, 28));
  EXPECT_EQ(kept, (std::vector<std::string>{"1234560|202402|3524200000002",
                                            "1234560|202402|3524200000003",
                                            "1234560|202402|3524200000006",
                                            "1234560|202402|3524200000007",
                                            "1234560|202406|3524200000008"}));
  // Phase T in movement order: 5, 11, 12 of a total of 24.
  const std::vector<std::string> rows = QuotaRows(Quota::kLmc);
  EXPECT_EQ(rows[0].substr(rows[0].find("|T|")), "|T|1|5|21|24|0|0||");
  EXPECT_EQ(rows[1].substr(rows[1].find("|T|")), "|T|1|11|46|24|0|0||");
  EXPECT_EQ(rows[2].substr(rows[2].find("|T|")), "|T|1|12|50|24|0|0|*|");
  EXPECT_EQ(Mark(number(2), "APA_ADVLMC", kUnit, "202403"), " ");
  EXPECT_EQ(Mark(number(3), "APA_ADVLMC", kUnit, "202405"), " ");
  EXPECT_EQ(Mark(number(6), "APA_ADVLMC"), "1");
  EXPECT_EQ(Mark(number(7), "APA_ADVLMC"), " ");
}

TEST_F(QuotaTest, TrastuzumabMarksOnlyLimitedRowsOverTheLimit) {
  PresentAll({
      {number(1), "030402013", 1},  // not limited: sorted after the limited ones
      {number(2), "030404018", 1},
      {number(3), "030402014", 1},
      {number(4), "030405026", 1, "7700001"},  // 25% of its establishment
      {number(5), "030402013", 3, "7700001"},
  });
  WorkOut();
  EXPECT_EQ(Mark(number(2), "APA_ADVTZM"), "1");
  EXPECT_EQ(Mark(number(1), "APA_ADVTZM"), " ");
  EXPECT_EQ(Mark(number(3), "APA_ADVTZM"), " ");
  EXPECT_EQ(Mark(number(4), "APA_ADVTZM", "7700001"), " ");
  EXPECT_EQ(Mark(number(5), "APA_ADVTZM", "7700001"), " ");
  std::vector<std::string> shares;
  for (const std::string& r : QuotaRows(Quota::kTrastuzumab))
    shares.push_back(r.substr(15, 13) + r.substr(r.rfind("|202406|") + 7));
  EXPECT_EQ(shares, (std::vector<std::string>{
                        "3524200000001|1|2|67|3|N",
                        "3524200000002|0|1|33|3|S",
                        "3524200000003|1|3|100|3|N",
                        "3524200000004|0|1|25|4|N",
                        "3524200000005|1|4|100|4|N",
                    }));
}

class QuotaReportTest : public QuotaTest {
 protected:
  void SetUp() override {
    QuotaTest::SetUp();
    Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_NMFN", "HOSPITAL DE TESTE"}}});
    shell().LCREDAUTO = true;  // the closing run's mode: each report goes to its file
  }

  // The report's lines, right-trimmed.
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    for (const std::string& l : text_lines(ReportText(name))) lines.push_back(rtrim(l));
    return lines;
  }
};

TEST_F(QuotaReportTest, LmcReport) {
  PresentAll({
      {number(1), "030403015", 3, kUnit, "202405", "202405"},  // an earlier movement
      {number(2), "030403014", 4, kUnit, "202405"},
      {number(3), "030403009", 2, kUnit, "202405"},
      {number(4), "030403011", 12, kUnit, "202405"},
      {number(5), "030403022", 2, kUnit, "202405"},
      {number(6), "030403011", 5},
      {number(7), "030403015", 1, "7654321"},  // an establishment without a name
  });
  WorkOut();
  EXPECT_EQ(IMP_CRIT_LMC(), RunReport::kPrinted);
  ExpectGolden("R0350LMC.JUN");
}

TEST_F(QuotaReportTest, TrastuzumabReport) {
  PresentAll({
      {number(12), "030404018", 1, kUnit, "202405", "202405"},  // before the open movement
      {number(11), "030404018", 1, kUnit, "202405"},
      {number(13), "030402013", 2, kUnit, "202405"},
      {number(14), "030402014", 1, "7654321"},
  });
  WorkOut();
  EXPECT_EQ(IMP_CRIT_TRASTUZUMABE(), RunReport::kPrinted);
  ExpectGolden("R0350_TRASTUZUMABE.JUN");
}

// A new competence stays on the page while fewer than 50 lines are used;
// a page that fills up starts another with its headings.
TEST_F(QuotaReportTest, PagesOfTheLmcReport) {
  int n = 0;
  for (const auto& [cmp, rows] : std::vector<std::pair<std::string, int>>{
           {"202403", 2}, {"202404", 60}, {"202405", 22}, {"202406", 1}})
    for (int i = 0; i < rows; ++i) Present({number(++n), "030403011", 1, kUnit, cmp});
  WorkOut();
  EXPECT_EQ(IMP_CRIT_LMC(), RunReport::kPrinted);
  int pages = 0, units = 0, competences = 0, first_headings = 0, headings = 0, rows = 0;
  for (const std::string& l : Lines("R0350LMC.JUN")) {
    pages += l.find("RELATORIO DE APRESENTACAO DE APAC DE LCM") != std::string::npos;
    units += l.starts_with(" CNES : 1234560 HOSPITAL DE TESTE");
    competences += l.starts_with(" QUANTITATIVO DE PROCEDIMENTOS LMC NA COMP.");
    first_headings += l.starts_with(" COMPET. MOVNTO.") && l.find("ST2LIN") == std::string::npos;
    headings += l.starts_with(" COMPET. MOVNTO.") && l.find("ST2LIN") != std::string::npos;
    rows += l.starts_with(" 0") && l.find("/2024 06/2024") != std::string::npos;
  }
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(units, 3);
  EXPECT_EQ(competences, 5);  // the page that the second competence overflows repeats it
  EXPECT_EQ(first_headings, 2);
  EXPECT_EQ(headings, 3);
  EXPECT_EQ(rows, n);
}

TEST_F(QuotaReportTest, RefusedOutputIsTold) {
  Present({number(1), "030403011", 1});
  Present({number(2), "030404018", 1});
  WorkOut();
  shell().LCREDAUTO = false;
  Keys("<ESC>x<ESC>x");  // each output choice left, each notice acknowledged
  EXPECT_EQ(IMP_CRIT_LMC(), RunReport::kRefused);
  EXPECT_EQ(shell().last_message, "OPERADOR CANCELOU RELATORIO DA LMC");
  EXPECT_EQ(IMP_CRIT_TRASTUZUMABE(), RunReport::kRefused);
  EXPECT_EQ(shell().last_message, "OPERADOR CANCELOU RELATORIO DA TRASTUZUMABE");
  EXPECT_FALSE(file_exists("R0350LMC.JUN"));
  EXPECT_FALSE(file_exists("R0350_TRASTUZUMABE.JUN"));
}

TEST_F(QuotaReportTest, EscStopsTheListing) {
  Present({number(1), "030403011", 1});
  Present({number(2), "030403011", 1});
  WorkOut();
  Keys("<INTERRUPT>");  // Esc pressed while the report is written
  shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), kOpen, "A"}; };
  shell().LCREDAUTO = true;
  EXPECT_EQ(IMP_CRIT_LMC(), RunReport::kCancelled);
  const std::string text = ReportText("R0350LMC.JUN");
  EXPECT_NE(text.find("I M P R E S S A O   C A N C E L A D A"), std::string::npos);
  EXPECT_EQ(text.find("3524200000002"), std::string::npos);
  EXPECT_EQ(text.find("Conforme"), std::string::npos);
}

TEST_F(QuotaReportTest, NoRowNoReport) {
  Present({number(1), "030401001", 1});
  WorkOut();
  EXPECT_EQ(IMP_CRIT_LMC(), RunReport::kNothing);
  EXPECT_EQ(IMP_CRIT_TRASTUZUMABE(), RunReport::kNothing);
  EXPECT_FALSE(file_exists("R0350LMC.JUN"));
  EXPECT_EQ(shell().AMENSAGENS, std::vector<std::string>{});
}

}  // namespace
}  // namespace kav
