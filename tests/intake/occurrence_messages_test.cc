#include "intake/occurrences/occurrence_messages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "intake/occurrences/message_index.h"
#include "intake/occurrences/occurrence_tables.h"

namespace kav {
namespace {

struct Case {
  const char* key;
  std::string text;
};

TEST(OccurrenceMessages, ProcedureLineKeys) {
  const std::string unknown = "ERRO DESCONHECIDO : ";
  const Case cases[] = {
      {"QTD ", "SEM ERRO          "},
      {"QTD0", "SEM ERRO          "},
      {"QTD4", "EXCEDE QTD.MAXIMA DO PROCED. POR PACIENTE/COMP"},
      {"QTDK", "APROVADO TOTALMENTE"},
      {"QTDT", "APROVADO PARCIALMENTE (TETO FINANCEIRO CMP ATUAL)"},
      {"ERRA", "CNPJ DIGITO INVALIDO"},
      {"ERRa", "EXCEDE QTD.MAXIMA DO PROCED. POR PACIENTE/COMP"},
      {"PAMA", "PROCED.INFORMADO NAO E' PRINCIPAL"},
      {"PAMa", "PROCED.NAO ACEITO PELA REGRA CONDICIONADA 0001"},
      {"ERRo", "PROC.PRINC. EXIGE, PROC. SECUNDARIO OBRIGATORIO. "},
      {"CAR2", "CARATER DE ATENDIMENTO INVALIDO"},
      {"PAMh", "HABILITA\xC7\xC3O 29.02 S\xD3 PODE SER UTIL.PROG.NAC.RED.FILAS"},
      {"ERRh", "O CAMPO INE \xC9 OBRIGAT\xD3RIO EM APAC COM O QUINTO D\xCDGITO 9"},
      {"PAM0", unknown + "PAM0"},
      {"pam1", unknown + "pam1"},
      {"CARa", unknown + "CARa"},
      {"QTD", unknown + "QTD"},
      {"PAM1 ", unknown + "PAM1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(FMSGBPA(c.key), c.text) << c.key;
}

TEST(OccurrenceMessages, RecordCodes) {
  const Case cases[] = {
      {"Y5", "PROCEDIMENTO N\xC3O PERMITIDO EM APAC DO PMAE"},
      {"N8",
       "PROC.DO ANEXO III PTVOXT4282 19/06/26 S\xD3 PERMITIDO EM ESTAB.HAB.3805 FNT "
       "ORCAMENT(03 OU 04)"},
      {"90", "C.I.D. INVALIDO"},
      {"9O", "NUMERO DE CAMPOS PLANEJADOS SUPERIOR AO DAS AREAS IRRADIADAS"},
      {"NM", "aaHIV INVALIDO"},
      {"X1", "NO.CAMPO/INC COM DADO INVALIDO "},
      {"WW", "NAO CONSISTIDO"},
      {"4B", "CID INVALIDO PARA SEXO MASCULINO"},
      {"  ", "ERRO DESCONHECIDO :   "},
      {"y5", "ERRO DESCONHECIDO : y5"},
      {"00", "ERRO DESCONHECIDO : 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FMSGAPA(c.key), c.text) << c.key;
}

// Every row of the code lists is there, and each answers its own text.
TEST(OccurrenceMessages, TablesHoldEveryRow) {
  const std::map<std::string, size_t> families = {{"PAM", 41}, {"ATI", 4}, {"FET", 4}, {"QTD", 18},
                                                  {"ERR", 58}, {"CID", 4}, {"CAR", 2}};
  std::map<std::string, size_t> counted;
  for (size_t i = 0; i < kBpaMessageCount; ++i) {
    const MessageRow& r = kBpaMessages[i];
    ASSERT_EQ(r.key.size(), 4u) << r.key;
    ++counted[std::string(r.key.substr(0, 3))];
    EXPECT_EQ(FMSGBPA(r.key), r.text) << r.key;
  }
  EXPECT_EQ(counted, families);
  EXPECT_EQ(kApaMessageCount, 254u);
  for (size_t i = 0; i < kApaMessageCount; ++i) {
    const MessageRow& r = kApaMessages[i];
    ASSERT_EQ(r.key.size(), 2u) << r.key;
    EXPECT_EQ(FMSGAPA(r.key), r.text) << r.key;
  }
}

TEST(MessageIndex, FirstRowOfAKeyWins) {
  const MessageRow rows[] = {
      {"Y5", "first"}, {"A1", "a"}, {"Y5", "second"}, {"B2", "b"}, {"Y5", "third"}};
  const MessageIndex index(rows, std::size(rows));
  ASSERT_NE(index.find("Y5"), nullptr);
  EXPECT_EQ(index.find("Y5")->text, "first");
  EXPECT_EQ(index.find("B2")->text, "b");
  EXPECT_EQ(index.find("Y"), nullptr);
  EXPECT_EQ(index.find("Y55"), nullptr);
  EXPECT_EQ(index.find("y5"), nullptr);
}

}  // namespace
}  // namespace kav
