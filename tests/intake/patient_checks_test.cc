#include "intake/validators/patient_checks.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"

namespace kav {
namespace {

const char* const kCard = "123456789010000";  // a definitive card
const char* const kCpf = "11144477735";

TEST_F(LookupTest, HealthCard) {
  // The procedure demands the patient's CPF from 202607.
  Table("PA", {{{"PA_CMP", "202607"}, {"PA_ID", "030101007"}, {"PA_CPFPCN", "S"}},
               {{"PA_CMP", "202608"}, {"PA_ID", "030101007"}, {"PA_CPFPCN", "S"}}});
  struct Case {
    const char* cns;
    const char* role;
    const char* competence;
    const char* procedure;
    const char* nationality;
    const char* start;
    const char* character;
    const char* exit;
    const char* instrument;
    const char* cpf;
    const char* code;
  } cases[] = {
      {kCard, "PACIENTE", "202401", "0301010072", "010", "20240105", "01", "11", "APA", "", "0"},
      {"898001160660761", "PACIENTE", "202401", "", "010", "", "", "", "BPI", "", "0"},
      {"123456789010001", "PACIENTE", "202401", "", "010", "", "", "", "BPI", "", "C1"},
      {"123456789010001", "MEDICO RESPONSAVEL", "202401", "", "", "", "", "", "APA", "", "C2"},
      {"123456789010001", "DIRETOR", "202401", "", "", "", "", "", "APA", "", "C3"},
      {"1234567890100X0", "PACIENTE", "200301", "", "", "", "", "", "APA", "", "C1"},
      // A blank or zero card.
      {"", "PACIENTE", "200405", "", "", "", "", "", "APA", "", "0"},
      {"000000000000000", "PACIENTE", "200405", "", "", "", "", "", "AD", "", "C1"},
      {"", "MEDICO RESPONSAVEL", "200405", "", "", "", "", "", "AD", "", "C2"},
      {"", "DIRETOR", "202401", "", "", "", "", "", "APA", "", "C3"},
      {"", "PACIENTE", "201112", "", "024", "", "", "", "BPI", "", "0"},
      {"", "PACIENTE", "201201", "", "024", "", "", "", "BPI", "", "C1"},
      {"", "PACIENTE", "202401", "0503010010", "010", "20120105", "02", "41", "APA", "", "0"},
      {"", "PACIENTE", "202401", "0503010010", "010", "20120105", "02", "31", "APA", "", "C1"},
      {"", "PACIENTE", "202401", "0503010010", "010", "20120105", "01", "41", "APA", "", "C1"},
      {"", "PACIENTE", "202401", "0503010010", "010", "20111205", "02", "41", "APA", "", "C1"},
      {"", "PACIENTE", "202402", "", "010", "20240201", "", "", "APA", kCpf, "0"},
      {"", "PACIENTE", "202402", "", "010", "20240115", "", "", "APA", kCpf, "C1"},
      {"", "PACIENTE", "202402", "", "010", "20240115", "", "", "PSI", kCpf, "0"},
      {"", "PACIENTE", "202402", "", "010", "20240201", "", "", "APA", "00000000000", "C1"},
      // The CPF the procedure demands: APAC by start month, others by competence.
      {kCard, "PACIENTE", "202607", "0301010072", "010", "20260701", "", "", "APA", "", "M4"},
      {kCard, "PACIENTE", "202607", "0301010072", "010", "20260701", "", "", "APA", kCpf, "0"},
      {kCard, "PACIENTE", "202607", "0301010072", "010", "20260601", "", "", "APA", "", "0"},
      {kCard, "PACIENTE", "202608", "0301010072", "010", "", "", "", "BPI", "", "M4"},
      {kCard, "PACIENTE", "202608", "0301010064", "010", "", "", "", "BPI", "", "0"},
      {kCard, "MEDICO RESPONSAVEL", "202608", "0301010072", "", "", "", "", "BPI", "", "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_CNS(c.cns, c.role, c.competence, c.procedure, c.nationality, c.start, "",
                    c.character, c.exit, c.instrument, c.cpf),
              c.code)
        << "[" << c.cns << "] " << c.role << " " << c.competence << " " << c.instrument << " "
        << c.start;
}

TEST_F(LookupTest, MunicipalityAndPostalCode) {
  Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
  EXPECT_TRUE(VALIDAMUNICIPIO("355030"));
  EXPECT_TRUE(VALIDAMUNICIPIO("3550308"));  // with its check digit
  EXPECT_FALSE(VALIDAMUNICIPIO("355031"));
  EXPECT_EQ(V_MUNIC("355030"), "");
  EXPECT_EQ(V_MUNIC("      "), "34");
  EXPECT_EQ(V_MUNIC("330455"), "34");

  Table("CEP", {{{"CEP", "01001000"}, {"MUNICIPIO", "355030"}}});
  struct Case {
    const char* cep;
    const char* competence;
    const char* instrument;
    const char* origin;
    const char* code;
  } cases[] = {
      {"01001000", "202401", "APAC", "", ""},    {"        ", "201001", "APAC", "", "37"},
      {"0100100A", "201302", "RAAS", "", "38"},  {"0100100A", "201303", "RAAS", "", "37"},
      {"99999999", "201302", "APAC", "", ""},    {"99999999", "201303", "APAC", "", "37"},
      {"01001000", "202401", "BPI", "BPA", "0"}, {"99999999", "201001", "BPI", "BPA", "Z"},
      {"99999999", "202401", "BPI", "QKH", "0"}, {"        ", "201305", "BPI", "BPA", "0"},
      {"        ", "201306", "BPI", "BPA", "Z"}, {"        ", "201306", "BPI", "QVT", "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_CEP(c.cep, c.competence, c.instrument, c.origin), c.code)
        << "[" << c.cep << "] " << c.competence << " " << c.instrument << " " << c.origin;
}

TEST_F(LookupTest, Address) {
  Cdn({{"61", "081"}});
  struct TypeCase {
    const char* type;
    const char* competence;
    const char* instrument;
    const char* origin;
    const char* code;
  } types[] = {
      {"081", "202401", "APAC", "", ""},    {"999", "201001", "APAC", "", "AO"},
      {"   ", "201305", "RAAS", "", ""},    {"   ", "201306", "RAAS", "", "AO"},
      {"000", "201306", "APAC", "", "AO"},  {"000", "201305", "APAC", "", ""},
      {"081", "202401", "BPI", "BPA", "0"}, {"999", "202401", "BPI", "QWD", "K"},
      {"   ", "201306", "BPI", "QWD", "0"}, {"   ", "201306", "BPI", "BPA", "K"},
  };
  for (const TypeCase& c : types)
    EXPECT_EQ(V_LOGRADOURO(c.type, c.competence, c.instrument, c.origin), c.code)
        << "[" << c.type << "] " << c.competence << " " << c.instrument << " " << c.origin;

  struct Case {
    const char* street;
    const char* district;
    const char* number;
    const char* instrument;
    const char* competence;
    const char* origin;
    const char* code;
  } cases[] = {
      {"RUA A", "CENTRO", "10", "APAC", "201306", "", ""},
      {"RUA A", "", "10", "APAC", "201306", "", "AT"},
      {"RUA A", "CENTRO", "", "APAC", "201306", "", "33"},
      {"RUA A", "", "", "APAC", "201306", "", "33"},
      {"RUA A", "", "", "APAC", "201305", "", ""},
      {"", "CENTRO", "10", "APAC", "201201", "", "33"},
      {"", "", "", "RAAS", "201201", "", ""},
      {"", "CENTRO", "10", "RAAS", "201306", "", "33"},
      {"RUA A", "", "10", "BPI", "201306", "BPA", "K"},
      {"RUA A", "", "10", "BPI", "201306", "QKH", "0"},
      {"", "", "", "BPI", "201305", "BPA", "0"},
      {"RUA A", "CENTRO", "10", "BPI", "201306", "BPA", "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_LOGRA(c.street, c.district, c.instrument, c.competence, c.number, c.origin),
              c.code)
        << "[" << c.street << "|" << c.district << "|" << c.number << "] " << c.instrument << " "
        << c.competence << " " << c.origin;
}

TEST_F(LookupTest, RaceAndEthnicGroup) {
  Cdn({{"54", "01"}, {"54", "05"}, {"54", "99"}, {"58", "0001"}});
  EXPECT_EQ(CRIT_RACA("01", "APAC", "20240101"), "");
  EXPECT_EQ(CRIT_RACA("07", "APAC", "20240101"), "35");
  EXPECT_EQ(CRIT_RACA("07", "BPI", "20240101"), "I");
  EXPECT_EQ(CRIT_RACA("0", "RAAS", "20240101"), "35");
  EXPECT_EQ(CRIT_RACA("99", "APAC", "20230331"), "");
  EXPECT_EQ(CRIT_RACA("99", "APAC", "20230401"), "35");
  EXPECT_EQ(CRIT_RACA("99", "BPI", "202304"), "I");

  struct Case {
    const char* race;
    const char* instrument;
    const char* ethnic;
    const char* competence;
    const char* nationality;
    const char* origin;
    const char* code;
  } cases[] = {
      {"01", "APAC", "0001", "202401", "020", "", ""},  // foreigners are not asked
      {"01", "APAC", "    ", "202401", "010", "", ""},
      {"01", "APAC", "0001", "202401", "010", "", "84"},
      {"01", "BPI", "0001", "202401", "010", "BPA", "R"},
      {"05", "APAC", "    ", "201009", "010", "", ""},
      {"05", "APAC", "    ", "201012", "010", "", ""},
      {"05", "APAC", "9999", "201011", "010", "", ""},
      {"05", "APAC", "    ", "201101", "010", "", "84"},
      {"05", "BPI", "    ", "201101", "010", "QVT", ""},
      {"05", "BPI", "9999", "201102", "010", "NAT", ""},
      {"05", "BPI", "    ", "201103", "010", "QVT", "R"},
      {"05", "APAC", "0001", "202401", "010", "", ""},
      {"05", "APAC", "0002", "202401", "010", "", "84"},
      {"05", "APAC", "9999", "202401", "010", "", "84"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_ETNIA(c.race, c.instrument, c.ethnic, c.competence, c.nationality, c.origin),
              c.code)
        << c.race << " [" << c.ethnic << "] " << c.instrument << " " << c.competence << " "
        << c.nationality << " " << c.origin;
}

}  // namespace
}  // namespace kav
