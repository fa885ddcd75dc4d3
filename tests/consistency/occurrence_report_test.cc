// The occurrence report R0350: the totals with the legend, the detail of
// every kind of finding with the blocks of duplicate pairs, against its
// golden copy; the continued totals, the banner of one instrument alone,
// Esc, a refused output and a report that cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "../intake/lookup_fixture.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "consistency/register/occurrence_register.h"
#include "consistency/register/r0350_occurrence_report.h"
#include "every_fault.h"
#include "shell/toolkit/shell_state.h"
#include "store/store_global.h"

namespace kav {
namespace {

constexpr const char* kReport = "R0350.JAN";

class OccurrenceReportTest : public LookupTest {
 protected:
  void SetUp() override {
    shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
    shell().DEF_TAB_VER = "202401a";
    shell().LCREDAUTO = true;  // the closing run's mode: the report goes to its file
    Table("UPS", {{{"UPS_ID", "2077485"}, {"UPS_NMFN", "HOSPITAL DE TESTE"}},
                  {{"UPS_ID", "2077477"}, {"UPS_NMFN", "CLINICA DE TESTE"}}});
    ASSERT_TRUE(OccurrenceRegister::Create(&reg_).ok());
  }

  void Counted(Occurrence o, std::string_view group = kGroupNormal) {
    ASSERT_TRUE(reg_->AddCounted(o, group).ok());
  }

  // A finding with its pair rows: "AA" the record in hand, "BB" the other.
  void WithPair(Occurrence o, const std::string& aa, const std::string& bb) {
    Counted(o);
    const std::string code = trim(o.cod_erro);
    for (const auto& [suffix, detail] : {std::pair{"AA", aa}, std::pair{"BB", bb}}) {
      const std::string pair_code = code + suffix;
      Occurrence row = o;
      row.cod_erro = pair_code;
      row.erro_67 = detail;
      ASSERT_TRUE(reg_->Add(row).ok());
    }
  }

  // A few findings of every kind.
  void FillEveryKind() {
    Counted({.uid = "2077485",
             .cmp = "202401",
             .tipo = "U",
             .cod_erro = "DPRA",
             .descr_erro = "* ERRO DE CONSISTENCIA INTERNA, EXECUTAR O DE-PARA NOVAMENTE!"},
            "GRV");
    Counted({.uid = "000000",
             .cmp = "202401",
             .tipo = "M",
             .apac = "1234567890123",
             .cod_erro = "DPRA",
             .descr_erro = "* 12345678901234, ERRO DE CONSISTENCIA INTERNA,EXECUTAR O DE-PARA "
                           "NOVAMENTE!"},
            "GRV");
    const Occurrence apac = {.uid = "2077485",
                             .cmp = "202312",
                             .tipo = "A",
                             .apac = "3524100000011",
                             .seq = "01",
                             .procedim = "0304030150",
                             .cbo = "225121",
                             .cnsmed = "0007",
                             .cnspct = "898000000000002",
                             .dtinic = "20231201"};
    Occurrence a = apac;
    a.cod_erro = "67";
    a.descr_erro = "APAC COM PERIODO SIMULTANEO";
    WithPair(a,
             "898000000000002 352410000001-1 0304030150 20231201 20231231 00000000 00 2077485 "
             "202312 202401",
             "898000000000002 352410000002-2 0304030150 20231215 20240114 00000000 00 2077485 "
             "202312 202312");
    a.cod_erro = "ERR5";
    a.descr_erro = "CID INCOMPATIVEL COM O PROCEDIMENTO";
    Counted(a);
    Occurrence i = {.uid = "2077485",
                    .cmp = "202401",
                    .tipo = "I",
                    .folha = "001",
                    .seq = "02",
                    .procedim = "0301010072",
                    .cbo = "225125",
                    .cnsmed = "700000000000001",
                    .cnspct = "898000000000010",
                    .dtinic = "20240105",
                    .cod_erro = "LL  ",
                    .descr_erro = "PROCEDIMENTO EM DUPLICIDADE"};
    WithPair(i, "898000000000010 2077485 0301010072 225125 700000000000001 001 02 202401 202401",
             "898000000000010 2077485 0301010072 225125 700000000000001 004 11 202312 202312");
    i.seq = "03";
    i.cod_erro = "PAM1";
    i.descr_erro = "PROCEDIMENTO NAO ENCONTRADO";
    Counted(i);
    Counted({.uid = "2077477",
             .cmp = "202401",
             .tipo = "C",
             .folha = "003",
             .seq = "05",
             .procedim = "0301010048",
             .cbo = "225125",
             .cod_erro = "ATI2",
             .descr_erro = "CBO INCOMPATIVEL COM O PROCEDIMENTO"});
    for (const char* tipo : {"D", "P"})
      Counted({.uid = "2077477",
               .cmp = "202401",
               .tipo = tipo,
               .procedim = "0301080208",
               .cbo = "225133",
               .cnsmed = "700000000000001",
               .cnspct = "898000000000029",
               .dtinic = "20240110",
               .cod_erro = "A5",
               .descr_erro = "DATA DE INICIO INVALIDA",
               .equipe = "000123"});
    Counted({.uid = "2077477",
             .cmp = "202401",
             .tipo = "F",
             .procedim = "0301010048",
             .cod_erro = "TPIN",
             .descr_erro = "AVISO : TP.FINANC. INVALIDO! ORCAMENTO EXCLUIDO"},
            "AVS");
    Counted({.cmp = "202401",
             .tipo = "V",
             .procedim = "0301010048",
             .cod_erro = "XXXX",
             .descr_erro = "AVISO : TABELA DE VALORES DUPLICADA, IMPORTE DO FPO"},
            "GRV");
  }

  RunReport Print(const OccurrenceReportScope& scope = {}) {
    EXPECT_TRUE(reg_->Finish().ok());
    return print_occurrence_report(scope);
  }

  std::string Text() {
    std::string text;
    EXPECT_TRUE(read_file(file(kReport), &text).ok());
    return text;
  }

  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::string& l : text_lines(Text())) lines.push_back(rtrim(l));
    return lines;
  }

  int Count(const std::string& line) {
    int n = 0;
    for (const std::string& l : Lines()) n += l == line;
    return n;
  }

  // The report against tests/consistency/golden/<name>; a difference leaves
  // the report beside the test's temporary files.
  void ExpectGolden(const std::string& name) {
    expect_golden(Text(), "tests/consistency/golden", name);
  }


  std::unique_ptr<OccurrenceRegister> reg_;
};

TEST_F(OccurrenceReportTest, EveryKindOfFinding) {
  FillEveryKind();
  EXPECT_EQ(Print(), RunReport::kPrinted);
  ExpectGolden("R0350.JAN");
}

TEST_F(OccurrenceReportTest, NoFindingNoReport) {
  EXPECT_EQ(Print(), RunReport::kNothing);
  EXPECT_FALSE(file_exists(kReport));
}

// Totals that fill a page go on under the continued heading; the legend
// follows them.
TEST_F(OccurrenceReportTest, LongTotalsAreContinued) {
  for (int n = 0; n < 70; ++n) {
    const std::string code = "E" + std::to_string(100 + n);
    Counted({.uid = "2077485",
             .cmp = "202401",
             .tipo = "C",
             .cod_erro = code,
             .descr_erro = "OCORRENCIA " + code});
  }
  EXPECT_EQ(Print(), RunReport::kPrinted);
  const std::vector<std::string> lines = Lines();
  int totals = 0, legend_at = -1, continued_at = -1;
  for (int n = 0; n < int(lines.size()); ++n) {
    totals += lines[size_t(n)].starts_with("   NOR E1");
    if (lines[size_t(n)] == " *** TOTAIS DE OCORRENCIAS ENCONTRADAS **** CONTINUACAO *****")
      continued_at = n;
    if (lines[size_t(n)] == " LEGENDA DE GRUPO DE OCORRENCIAS :") legend_at = n;
  }
  EXPECT_EQ(totals, 70);
  EXPECT_EQ(Count(" *** TOTAIS DE OCORRENCIAS ENCONTRADAS ****"), 1);
  ASSERT_GT(continued_at, 0);
  EXPECT_EQ(lines[size_t(continued_at) + 2], " GRUPO COD.ERRO  QTD. DESCRICAO");
  EXPECT_EQ(lines[size_t(continued_at) + 4], "   NOR E147         1 OCORRENCIA E147");
  EXPECT_GT(legend_at, continued_at);
  EXPECT_EQ(Count(" ESTAB.       OCORRENCIA"), 0);
  EXPECT_EQ(Count(" TIPO COMPET. FL/SEQ         PROCED.    CBO    REMESSA       OCORRENCIA"), 1);
}

// A run of one instrument says so once, on the first detail page.
TEST_F(OccurrenceReportTest, BannerOfOneInstrument) {
  struct Case {
    OccurrenceReportScope scope;
    std::vector<std::string> banner;
  };
  const Case cases[] = {
      {{'A', true, "0007"},
       {"  *** Apenas APACs ***", "   - consistir apenas os ainda nao consistidos -",
        "   - Apenas a remessa : 0007"}},
      {{'A', false, ""}, {"  *** Apenas APACs ***"}},
      {{'C', false, ""}, {"  ************** Apenas BPA-C ***************"}},
      {{'I', false, ""}, {"  ************** Apenas BPA-I ***************"}},
      {{'R', false, ""}, {"  ************** Apenas RAAS ***************"}},
      {{'T', false, ""}, {}},
  };
  FillEveryKind();
  ASSERT_TRUE(reg_->Finish().ok());
  for (const Case& c : cases) {
    ASSERT_EQ(print_occurrence_report(c.scope), RunReport::kPrinted);
    const std::vector<std::string> lines = Lines();
    std::vector<std::string> said;
    for (size_t n = 0; n < lines.size(); ++n)
      if (lines[n].find("Apenas") != std::string::npos ||
          lines[n].find("consistir apenas") != std::string::npos)
        said.push_back(lines[n]);
    EXPECT_EQ(said, c.banner) << c.scope.choice;
    if (c.banner.empty()) continue;
    // Right under the header of the page of the first finding.
    size_t at = 0;
    while (at < lines.size() && lines[at] != c.banner.front()) ++at;
    ASSERT_LT(at + c.banner.size(), lines.size());
    EXPECT_EQ(lines[at - 1], " " + std::string(78, '*')) << c.scope.choice;
    EXPECT_EQ(lines[at + c.banner.size()],
              " TIPO COMPET.                PROCED.                         OCORRENCIA")
        << c.scope.choice;
  }
}

// A finding that heads a pair block starts a new page when the block would
// not fit: 5 lines kept free for an APAC pair, 6 for a BPA-I pair, none
// for another finding.
TEST_F(OccurrenceReportTest, PairBlocksStayOnTheirPage) {
  struct Case {
    std::string tipo, code;
    int fillers;  // findings before it on the page, from line 8 on
    bool breaks;
  };
  const Case cases[] = {
      {"A", "67", 42, false},  {"A", "67", 43, true},    {"I", "LL  ", 41, false},
      {"I", "LL  ", 42, true}, {"I", "PAM1", 47, false}, {"I", "PAM1", 48, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OccurrenceRegister::Create(&reg_).ok());
    for (int n = 0; n <= c.fillers; ++n) {
      const bool last = n == c.fillers;
      const std::string seq = std::to_string(10 + n);
      Occurrence o = {.uid = "2077485",
                      .cmp = "202401",
                      .tipo = c.tipo,
                      .apac = c.tipo == "A" ? "35241000000" + seq : "",
                      .folha = last ? "999" : "001",
                      .seq = seq,
                      .cod_erro = last ? c.code : "ERR1",
                      .descr_erro = last ? "PAR" : "ENCHE"};
      ASSERT_TRUE(reg_->Add(o).ok());
      if (!last || c.code == "PAM1") continue;
      for (const char* suffix : {"AA", "BB"}) {
        const std::string code = trim(c.code) + suffix, detail = std::string("DETALHE ") + suffix;
        o.cod_erro = code;
        o.erro_67 = detail;
        ASSERT_TRUE(reg_->Add(o).ok());
      }
    }
    ASSERT_EQ(Print(), RunReport::kPrinted);
    const std::vector<std::string> lines = Lines();
    size_t at = 0;
    while (at < lines.size() && !lines[at].ends_with(" PAR")) ++at;
    ASSERT_LT(at, lines.size()) << c.code << c.fillers;
    EXPECT_EQ(lines[at - 2].starts_with(" TIPO COMPET."), c.breaks) << c.code << c.fillers;
    if (c.code == "PAM1") continue;
    ASSERT_LT(at + 4, lines.size());
    EXPECT_EQ(lines[at + 2], "    DETALHE AA") << c.code;
    EXPECT_EQ(lines[at + 3], "    DETALHE BB") << c.code;
    EXPECT_EQ(lines[at + 4], "") << c.code;
  }
}

TEST_F(OccurrenceReportTest, EscStopsTheListing) {
  FillEveryKind();
  Keys("<INTERRUPT>");  // Esc pressed while the report is written
  shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
  shell().LCREDAUTO = true;
  EXPECT_EQ(Print(), RunReport::kCancelled);
  const std::string text = Text();
  EXPECT_NE(text.find("I M P R E S S A O   C A N C E L A D A"), std::string::npos);
  EXPECT_EQ(text.find("CLINICA DE TESTE"), std::string::npos);
}

TEST_F(OccurrenceReportTest, RefusedOutputIsTold) {
  FillEveryKind();
  shell().LCREDAUTO = false;
  Keys("<ESC>x");  // the output choice left, the notice acknowledged
  shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
  EXPECT_EQ(Print(), RunReport::kRefused);
  EXPECT_EQ(shell().last_message, "OPERADOR CANCELOU RELATORIO DA CONSISTENCIA");
  EXPECT_FALSE(file_exists(kReport));
}

// A report that cannot be written whole is a failure, and the report of
// an earlier run stays as it was.
TEST_F(OccurrenceReportTest, WriteFailureIsNoSuccess) {
  FillEveryKind();
  ASSERT_TRUE(reg_->Finish().ok());
  ASSERT_TRUE(replace_file_contents(file(kReport), "earlier report").ok());
  const auto step = [] {
    return print_occurrence_report({}) == RunReport::kPrinted ? Status::Ok()
                                                              : Status::IoError("not printed");
  };
  under_every_fault(step, [&](const std::string& where, bool fired, const Status& st) {
    if (fired) {
      EXPECT_FALSE(st.ok()) << where;
      EXPECT_EQ(Text(), "earlier report") << where;
    } else {
      EXPECT_TRUE(st.ok()) << where;
      ASSERT_TRUE(replace_file_contents(file(kReport), "earlier report").ok());
    }
  });
}

}  // namespace
}  // namespace kav
