// ADVERTENCIA_SEXO and its report R0350_SEXO: the rows of BPA-I lines and
// APAC rows, the report against its text, and no report without a row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../intake/lookup_fixture.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "consistency/register/r0350_sex_advisory_report.h"
#include "consistency/register/sex_advisory_table.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

class SexAdvisoryTest : public LookupTest {
 protected:
  void SetUp() override {
    shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
    shell().DEF_TAB_VER = "202401a";
    ASSERT_TRUE(create_sex_advisory_table().ok());
  }

  // A BPA-I line of a man for a procedure of women, read back as BPI
  // stores it.
  SexAdvisory Bpi(const std::string& cns, const std::string& cpf, const std::string& sheet) {
    Table("BPI", {{{"BPI_UID", "2077485"},
                   {"BPI_CMP", "202401"},
                   {"BPI_MVM", "202401"},
                   {"BPI_FLH", sheet},
                   {"BPI_SEQ", "07"},
                   {"BPI_PA", "0201020033"},
                   {"BPI_CBO", "225250"},
                   {"BPI_CNSMED", "700000000000001"},
                   {"BPI_CNSPAC", cns},
                   {"BPI_CPFPCT", cpf},
                   {"BPI_SEXO", "M"}}});
    xbase::Table* bpi = store().table("BPI");
    EXPECT_TRUE(bpi->GoTo(bpi->record_count()).ok());
    return bpi_sex_advisory(*bpi, 'Q');
  }

  // An APAC row of a woman for a procedure of men.
  SexAdvisory Apac(const std::string& competence) {
    Table("APA", {{{"APA_UID", "2077477"},
                   {"APA_NUM", "3524100000011"},
                   {"APA_CMP", competence},
                   {"APA_MVM", "202401"},
                   {"APA_CNSPCT", "898000000000002"},
                   {"APA_CPFPCT", "12345678909"},
                   {"APA_SEXPCN", "F"},
                   {"APA_CNSRES", "700000000000019"}}});
    Table("PAP", {{{"PAP_UID", "2077477"},
                   {"PAP_NUM", "3524100000011"},
                   {"PAP_CMP", competence},
                   {"PAP_PA", "0409050083"},
                   {"PAP_SEQ", "02"},
                   {"PAP_CBO", "225285"}}});
    xbase::Table* apa = store().table("APA");
    xbase::Table* pap = store().table("PAP");
    EXPECT_TRUE(apa->GoTo(apa->record_count()).ok());
    EXPECT_TRUE(pap->GoTo(pap->record_count()).ok());
    return apac_sex_advisory(*pap, *apa, 'Q');
  }

  // Every row of ADVERTENCIA_SEXO in index order, fields right-trimmed and
  // joined by "|".
  std::vector<std::string> Rows() {
    xbase::Table* t = nullptr;
    EXPECT_TRUE(open_run_table(sex_advisory_table(), &t).ok());
    std::vector<std::string> out;
    EXPECT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      std::string line;
      for (size_t i = 0; i < t->fields().size(); ++i)
        line += (i ? "|" : "") + rtrim(t->raw(int(i)));
      out.push_back(line);
      EXPECT_TRUE(t->Skip().ok());
    }
    return out;
  }

  // The report file's lines, right-trimmed, without the blank ones at its end.
  std::vector<std::string> ReportLines() {
    std::string text;
    EXPECT_TRUE(read_file(file("R0350_SEXO.JAN"), &text).ok());
    std::vector<std::string> lines;
    for (const std::string& l : text_lines(text)) lines.push_back(rtrim(l));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

TEST_F(SexAdvisoryTest, RowsOfBpaILinesAndApacRows) {
  ASSERT_TRUE(add_sex_advisory(Bpi("898000000000010", "11144477735", "003")).ok());
  ASSERT_TRUE(add_sex_advisory(Bpi("000000000000000", "11144477735", "001")).ok());
  ASSERT_TRUE(add_sex_advisory(Bpi("", "52998224725", "002")).ok());
  ASSERT_TRUE(add_sex_advisory(Apac("202312")).ok());
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "APAC|2077477|202312|898000000000002|3524100000011|040905008|3|F|202401|"
                        "700000000000019|225285||02|Q",
                        "BPI|2077485|202401|11144477735||020102003|3|M|202401|700000000000001|"
                        "225250|001|07|Q",
                        "BPI|2077485|202401|52998224725||020102003|3|M|202401|700000000000001|"
                        "225250|002|07|Q",
                        "BPI|2077485|202401|898000000000010||020102003|3|M|202401|"
                        "700000000000001|225250|003|07|Q",
                    }));
}

TEST_F(SexAdvisoryTest, ReportListsTheRowsInIndexOrder) {
  ASSERT_TRUE(add_sex_advisory(Bpi("898000000000010", "", "003")).ok());
  ASSERT_TRUE(add_sex_advisory(Apac("202312")).ok());
  shell().LCREDAUTO = true;  // the closing run's mode: the report goes to its file
  EXPECT_EQ(print_sex_advisories(), RunReport::kPrinted);
  const std::vector<std::string> expected = {
      "\f",
      " BDKAV202401a************************************************************ 06.05",
      " SMS-TESTE                  CENTRAL DE PRODUCAO KAV         ZAV/TELVORA/0350ADS",
      " 07/03/2024RELATORIO DE APRESENTACAO DE ADVERTENCIA SEXO - JAN/2024    09:05:00",
      " ******************************************************************************",
      " LISTAGEM DE PROCEDIMENTOS COM ADVERTENCIA SEXO NA COMP. 12/2023 :",
      " COMPET. MOVNTO. CNES    NUMERO APAC      PROCEDIMENTO TIPO CNS             CNS DO MEDICO "
      "  CBO    FOL SEQ",
      " 12/2023 01/2024 2077477 3524100000011    040905008-3  APAC 898000000000002 "
      "700000000000019 225285     02",
      " 01/2024 01/2024 2077485                  020102003-3  BPI  898000000000010 "
      "700000000000001 225250 003 07",
      " Conforme",
  };
  EXPECT_EQ(ReportLines(), expected);
}

TEST_F(SexAdvisoryTest, LongListingRepeatsTheHeaderOnEachPage) {
  for (int i = 0; i < 70; ++i) {
    char sheet[4];
    std::snprintf(sheet, sizeof sheet, "%03d", i);
    ASSERT_TRUE(add_sex_advisory(Bpi("898000000000010", "", sheet)).ok());
  }
  shell().LCREDAUTO = true;
  EXPECT_EQ(print_sex_advisories(), RunReport::kPrinted);
  int pages = 0, headings = 0, first_lines = 0, rows = 0;
  for (const std::string& l : ReportLines()) {
    pages += l.find("RELATORIO DE APRESENTACAO DE ADVERTENCIA SEXO") != std::string::npos;
    headings += l.starts_with(" COMPET. MOVNTO.");
    first_lines += l.starts_with(" LISTAGEM DE PROCEDIMENTOS");
    rows += l.starts_with(" 01/2024");
  }
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(first_lines, 1);
  EXPECT_EQ(rows, 70);
}

// Without a row there is no first line to write: nothing is offered.
TEST_F(SexAdvisoryTest, NoRowNoReport) {
  shell().LCREDAUTO = true;
  EXPECT_EQ(print_sex_advisories(), RunReport::kNothing);
  ASSERT_TRUE(store().workspace().CloseAll().ok());
  std::remove(file("ADVERTENCIA_SEXO.DBF").c_str());
  EXPECT_EQ(print_sex_advisories(), RunReport::kNothing);
  EXPECT_FALSE(file_exists("R0350_SEXO.JAN"));
  EXPECT_EQ(shell().AMENSAGENS, std::vector<std::string>{});
}

TEST_F(SexAdvisoryTest, RefusedOutputIsTold) {
  ASSERT_TRUE(add_sex_advisory(Apac("202401")).ok());
  Keys("<ESC>x");  // the output choice left, the notice acknowledged
  shell().header_data = [] { return HeaderData{"SMS-TESTE", std::string("MP"), "202401", "A"}; };
  EXPECT_EQ(print_sex_advisories(), RunReport::kRefused);
  EXPECT_EQ(shell().last_message, "OPERADOR CANCELOU RELATORIO DA ADVERTENCIA DE SEXO");
  EXPECT_FALSE(file_exists("R0350_SEXO.JAN"));
}

// A table made by an earlier run is made empty again.
TEST_F(SexAdvisoryTest, EachRunStartsEmpty) {
  ASSERT_TRUE(add_sex_advisory(Apac("202401")).ok());
  ASSERT_TRUE(store().workspace().CloseAll().ok());
  ASSERT_TRUE(create_sex_advisory_table().ok());
  EXPECT_EQ(Rows(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav
