#include "shell/report/failure_list.h"

#include <gtest/gtest.h>

#include <string>

#include "report_test_env.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/shell_state.h"
#include "test_files.h"

namespace kav {
namespace {

class FailureListTest : public ReportTest {
 protected:
  void one_run() {
    FALHA("UPS", {{"CNES", 7}, {"CMP", 6}}, "1234567202401");
    FALHA("FECHAR", {}, "", "FECHAR");
  }
};

const std::string kHead =
    "                LISTA DE FALHAS DE ACESSO AO BANCO DE DADOS\r\n\r\n"
    "->  O B R I G A T O R I A   R E S T A U R A C A O  DE COPIA DE SEGURANCA  <-\r\n";
const std::string kTail =
    "              FIM DA LISTA DE FALHAS DE ACESSO AO BANCO DE DADOS\r\n"
    "->  R E S T A U R A C A O  DE COPIA DE SEGURANCA  O B R I G A T O R I A   <-\r\n";

TEST_F(FailureListTest, LinesOfOneRun) {
  FALHA("S_VPA", {{"PA", 10}, {"CMP", 6}, {"TIPO", 2}}, "0301010072202401");
  FALHA("$REGISTRO SEM CHAVE", {{"PA", 10}}, "0301010072");
  FALHA("", {}, "", "FECHAR");
  EXPECT_EQ(contents("falha.prn"),
            kHead +
                "FALHA ACESSANDO S_VPA :  PA (0301010072) CMP (202401) TIPO ()\r\n"
                "FALHA ACESSANDO REGISTRO SEM CHAVE : \r\n" +
                kTail);
  // Closing without a list open writes nothing.
  FALHA("", {}, "", "FECHAR");
  EXPECT_FALSE(file_exists("falha2.prn"));
}

TEST_F(FailureListTest, EachRunTakesTheFirstFreeNameAndReusesTheLastWhenAllExist) {
  write(file("falha.prn"), "UM");
  write(file("falha2.prn"), "DOIS");
  one_run();
  EXPECT_NE(contents("falha3.prn").find("CNES (1234567) CMP (202401)"), std::string::npos);
  EXPECT_FALSE(file_exists("falha4.prn"));

  write(file("falha4.prn"), "QUATRO");
  one_run();
  EXPECT_EQ(contents("falha.prn"), "UM");
  EXPECT_EQ(contents("falha2.prn"), "DOIS");
  EXPECT_NE(contents("falha3.prn").find("CNES (1234567)"), std::string::npos);
  EXPECT_NE(contents("falha4.prn").find("CNES (1234567)"), std::string::npos);
  EXPECT_EQ(contents("falha4.prn").find("QUATRO"), std::string::npos);
}

TEST_F(FailureListTest, OpenReportIsNeitherCutNorMixed) {
  shell().LCREDAUTO = true;
  ASSERT_TRUE(OPTA_SAIDA(ESCOLHER, "R0302"));
  report().say(1, 0, "ANTES");
  one_run();
  report().say_next(0, "DEPOIS");
  ASSERT_TRUE(OPTA_SAIDA(FECHAR));
  EXPECT_EQ(contents("R0302.JAN"), "\r\nANTES\r\nDEPOIS\r\n\r\n  \r\n  ");
  EXPECT_EQ(contents("falha.prn"),
            kHead + "FALHA ACESSANDO UPS :  CNES (1234567) CMP (202401)\r\n" + kTail);
}

}  // namespace
}  // namespace kav
