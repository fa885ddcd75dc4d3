#include "intake/validators/care_checks.h"

#include <gtest/gtest.h>

#include "intake/validators/competence_dates.h"
#include "lookup_fixture.h"

namespace kav {
namespace {

TEST_F(LookupTest, CharacterOfCare) {
  Cdn({{"53", "01"}, {"53", "02"}});
  struct Case {
    const char* character;
    const char* competence;
    const char* instrument;
    const char* start;
    const char* number;
    const char* code;
  } cases[] = {
      {"  ", "201203", "BPI", "", "", "0"},
      {"  ", "201204", "BPI", "", "", "2"},
      {"02", "202401", "BPI", "", "", "0"},
      {"09", "202401", "PSI", "", "", "2"},
      {"  ", "201204", "APA", "20120301", "", ""},
      {"  ", "201204", "APA", "20120401", "", "8A"},
      {"09", "202401", "APA", "20240101", "3524200000013", "8A"},
      // Elective numbers (kind digit 6) must be of character 01.
      {"02", "202401", "APA", "20150801", "3515600000012", "AZ"},
      {"01", "202401", "APA", "20150801", "3515600000012", ""},
      {"02", "202401", "APA", "20150701", "3515600000012", ""},
      {"02", "202401", "APA", "20220501", "3522600000012", ""},
      {"02", "202401", "APA", "20230228", "3523600000012", ""},
      {"02", "202401", "APA", "20230301", "3523600000012", "AZ"},
      {"02", "202401", "APA", "20240101", "3524200000013", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_CA(c.character, c.competence, c.instrument, c.start, c.number), c.code)
        << "[" << c.character << "] " << c.competence << " " << c.instrument << " " << c.start
        << " " << c.number;
}

TEST_F(LookupTest, ExitReason) {
  Cdn({{"30", "11"}, {"30", "21"}, {"30", "26"}, {"30", "41"}});
  struct Case {
    const char* reason;
    const char* date;
    const char* competence;
    const char* start;
    const char* type;
    const char* procedure;
    const char* code;
  } cases[] = {
      {"99", "", "202401", "20240110", "1", "", "62"},
      {"11", "", "202401", "20240110", "X", "", ""},  // RAAS: the reason only
      {"21", "", "200908", "20090810", "3", "", "NT"},
      {"21", "", "200907", "20090710", "3", "", ""},
      {"26", "", "200908", "20090810", "3", "", "85"},
      {"21", "", "202202", "20220201", "1", "0304020010", "Z7"},
      {"21", "", "202202", "20220201", "1", "0304090010", ""},
      {"21", "", "202203", "20220301", "1", "0304020010", ""},
      {"21", "20220310", "202203", "20220301", "1", "0304020010", "86"},
      {"11", "", "202401", "20240110", "1", "", "85"},
      {"11", "20240230", "202401", "20240110", "1", "", "63"},
      {"11", "20240215", "202401", "20240110", "1", "", "52"},
      {"11", "20240105", "202401", "20240110", "1", "", "87"},
      {"11", "20240115", "202401", "20240110", "1", "", ""},
      {"41", "20240110", "202401", "20240110", "1", "", ""},
      {"21", "", "202401", "20240110", "4", "", "85"},
      {"21", "20240120", "202401", "20240110", "4", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_MOTCOB(c.reason, c.date, c.competence, c.start, c.type, c.procedure), c.code)
        << c.reason << " [" << c.date << "] " << c.competence << " type " << c.type << " "
        << c.procedure;
}

TEST_F(LookupTest, BudgetSourceOriginDestinationAndFamilyHealthCover) {
  EXPECT_EQ(V_FONT_ORC("05", "202511", "3525200000011"), "");
  EXPECT_EQ(V_FONT_ORC("05", "20251201", "3525200000011"), "R8");
  EXPECT_EQ(V_FONT_ORC("  ", "202512", "3525200000011"), "R8");
  EXPECT_EQ(V_FONT_ORC("01", "202608", "3526900000012"), "");
  EXPECT_EQ(V_FONT_ORC("01", "202607", "9926900000012"), "");
  EXPECT_EQ(V_FONT_ORC("01", "202608", "9926900000012"), "N1");
  EXPECT_EQ(V_FONT_ORC("04", "202608", "9926900000012"), "");
  EXPECT_EQ(V_FONT_ORC("01", "202608", "9926200000012"), "");

  Cdn({{"28", "01"}, {"29", "02"}, {"62", "03"}, {"63", "04"}});
  EXPECT_EQ(V_ORI_DEST("AD", "202401", "01", "02"), "");
  EXPECT_EQ(V_ORI_DEST("AD", "202401", "03", "02"), "AE");
  EXPECT_EQ(V_ORI_DEST("AD", "202401", "01", "04"), "AG");
  EXPECT_EQ(V_ORI_DEST("PSI", "201303", "99", "99"), "");
  EXPECT_EQ(V_ORI_DEST("PSI", "201304", "03", "04"), "");
  EXPECT_EQ(V_ORI_DEST("PSI", "201304", "01", "04"), "AE");
  EXPECT_EQ(V_ORI_DEST("PSI", "201304", "03", "02"), "AG");
  EXPECT_EQ(V_ORI_DEST("APA", "202401", "99", "99"), "");

  struct Case {
    const char* instrument;
    const char* flag;
    const char* cnes;
    const char* code;
  } cover[] = {
      {"PSI", "X", "", ""},         {"AD", "S", "1000004", ""},   {"AD", "S", "1000005", "AF"},
      {"AD", "S", "0000000", "AF"}, {"AD", "S", "       ", "AF"}, {"AD", "S", "10000A4", "AF"},
      {"AD", "N", "       ", ""},   {"AD", "N", "1000004", "AF"}, {"AD", "X", "", "AD"},
      {"AD", " ", "", "AD"},
  };
  for (const Case& c : cover)
    EXPECT_EQ(V_COESF(c.instrument, "202401", c.flag, c.cnes), c.code)
        << c.instrument << " " << c.flag << " [" << c.cnes << "]";
}

TEST_F(LookupTest, AntineoplasticDrugs) {
  Cdn({{"65", "M01"}, {"65", "M02"}, {"65", "M03"}});
  using Drugs = std::array<std::string_view, 10>;
  const std::string_view b = "   ";
  struct Case {
    Drugs drugs;
    const char* code;
  } cases[] = {
      {{b, b, b, b, b, b, b, b, b, b}, "Z8"},
      {{"XXX", b, b, b, b, b, b, b, b, b}, "Z9"},
      {{"M01", b, b, b, b, b, b, b, b, b}, ""},
      {{"M01", b, "M02", b, b, b, b, b, b, "M03"}, ""},
      {{"M01", "XXX", b, b, b, b, b, b, b, b}, "ZB"},
      {{"M01", "M01", b, b, b, b, b, b, b, b}, "ZA"},
      {{"M01", "M02", "M02", b, b, b, b, b, b, b}, "ZC"},
      {{"M01", b, b, b, b, b, b, b, b, "XXX"}, "ZS"},
      {{"M01", b, b, b, b, b, b, b, b, "M01"}, "ZR"},
      {{"M01", "XXX", "M01", b, b, b, b, b, b, b}, "ZB"},  // the first finding stops
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view d : c.drugs) shown += std::string(d) + "|";
    EXPECT_EQ(V_MED_ANT(c.drugs), c.code) << shown;
  }
}

// C509 admits staging and 5 fields up to 2020, neither after; D010
// admits staging without fields.
class CidTest : public LookupTest {
 protected:
  CidTest() {
    Table("CID", {{{"CD_COD", "C509"}, {"ESTADIO", "S"}, {"CAMPOS_RAD", "005"},
                   {"CMP_INI", "200001"}, {"CMP_FIM", "202012"}},
                  {{"CD_COD", "C509"}, {"ESTADIO", "N"}, {"CAMPOS_RAD", "000"},
                   {"CMP_INI", "202101"}, {"CMP_FIM", "209912"}},
                  {{"CD_COD", "D010"}, {"ESTADIO", "S"}, {"CAMPOS_RAD", "000"},
                   {"CMP_INI", "200001"}, {"CMP_FIM", "209912"}}});
  }
};

TEST_F(CidTest, TumourStage) {
  struct Case {
    const char* stage;
    const char* topography;
    const char* start;
    const char* care;
    const char* morphology;
    const char* competence;
    const char* code;
  } cases[] = {
      {"1", "Z000", "20090101", "03", "", "200901", "89"},
      {"1", "Q281", "20090101", "03", "", "200901", ""},  // not in the table
      {"1", "D010", "20090101", "04", "", "200901", "92"},
      {"1", "D010", "20090101", "03", "", "200901", ""},
      {"1", "D010", "20110101", "04", "D010", "201101", ""},
      {"1", "Z000", "20150101", "03", "C509", "201501", ""},  // the morphology from 201008
      {"5", "C509", "20150101", "03", "C509", "201501", "99"},
      {" ", "C509", "20150101", "03", "C509", "201501", "99"},
      {" ", "C509", "20240101", "03", "C509", "202401", ""},
      {"2", "C509", "20240101", "03", "C509", "202401", "9H"},
      {"2", "C509", "19990101", "03", "C509", "199901", "9Q"},
      {"2", "C509", "20240101", "03", "X999", "202401", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(V_ESTADIO(c.stage, c.topography, c.start, c.care, c.morphology, c.competence),
              c.code)
        << "[" << c.stage << "] " << c.topography << " " << c.start << " " << c.care << " "
        << c.morphology << " " << c.competence;
}

TEST_F(CidTest, RadiotherapyFields) {
  struct Case {
    const char* current;
    const char* fields;
    const char* cid;
    const char* start;
    const char* code;
  } cases[] = {
      {"202401", "   ", "C509", "20080601", "9R"},
      {"202401", "A", "C509", "20240101", "9R"},
      {"202401", "003", "C509", "20240101", "9O"},  // none in 2024
      {"202401", "000", "C509", "20240101", ""},
      {"202401", "001", "X999", "20240101", "9R"},
      {"201501", "003", "C509", "20150101", ""},
      {"201501", " 5 ", "C509", "20150101", ""},
      {"201501", "006", "C509", "20150101", "9O"},
      {"201501", "000", "C509", "20150101", "9R"},
      {"201501", "000", "X999", "20100101", "9R"},
      {"201501", "000", "X999", "20120101", ""},
      {"201501", "002", "X999", "20100101", "9O"},
  };
  for (const Case& c : cases) {
    set_current_competence(c.current);
    EXPECT_EQ(V_CAMPOS(c.fields, c.cid, c.start), c.code)
        << c.current << " [" << c.fields << "] " << c.cid << " " << c.start;
  }
}

TEST_F(LookupTest, DuplicateRaasKeepsTheRecordAndOrder) {
  const Row first = {{"RA_INSRG", "PSI"}, {"RA_CMP", "202401"}, {"RA_UID", "1234560"},
                     {"RA_CNSPCT", "123456789010000"}, {"RA_DTINIC", "20240105"}};
  Row other = first;
  other[4].second = "20240106";
  Table("RAS", {first, other, first});
  xbase::Table* ras = store_->table("RAS");
  ASSERT_TRUE(ras->SetOrder(0).ok());
  for (uint32_t recno : {1u, 2u, 3u}) {
    ASSERT_TRUE(ras->GoTo(recno).ok());
    EXPECT_EQ(V_RAS_DUPL(), recno == 2 ? "" : "AS") << recno;
    EXPECT_EQ(ras->recno(), recno);
    EXPECT_EQ(ras->order(), 0);
  }
}

TEST_F(LookupTest, EndOfValidity) {
  Table("PADET", {{{"DET_CMP", "202401"}, {"DET_PA", "030401001"}, {"DET_COD", "041"}},
                  {{"DET_CMP", "202407"}, {"DET_PA", "090101001"}, {"DET_COD", "054"}},
                  {{"DET_CMP", "202604"}, {"DET_PA", "030402001"}, {"DET_COD", "054"}}});
  struct Case {
    const char* current;
    const char* start;
    const char* end;
    const char* competence;
    const char* care;
    const char* type;
    const char* procedure;
    const char* code;
  } cases[] = {
      {"202401", "20240101", "        ", "202401", "  ", "", "", ""},
      {"202401", "20240101", "20241340", "202401", "01", "", "", "22"},
      {"202401", "20240110", "20240105", "202401", "01", "", "", "20"},
      // APAC.
      {"202401", "20240101", "20240331", "202401", "01", "1", "0301010072", ""},
      {"202401", "20240101", "20240430", "202401", "01", "1", "0301010072", "24"},
      {"202402", "20240101", "20240131", "202402", "01", "1", "0301010072", "19"},
      {"201501", "20150101", "20150430", "201501", "01", "1", "0301010072", "24"},
      {"202401", "20240101", "20241231", "202401", "01", "1", "0304010014", ""},
      {"202401", "20240101", "20240331", "202401", "01", "1", "0304010014", "AY"},
      {"202407", "20240701", "20240731", "202407", "01", "1", "0901010014", ""},
      {"202407", "20240701", "20240930", "202407", "01", "1", "0901010014", "Y3"},
      {"202409", "20240701", "20240731", "202407", "01", "1", "0901010014", "Y8"},
      {"202604", "20260401", "20260730", "202604", "01", "1", "0304020014", "24"},
      {"202401", "20240101", "20240331", "202401", "07", "1", "0301010072", ""},
      {"202401", "20240101", "20240229", "202401", "07", "1", "0301010072", "22"},
      // RAAS.
      {"202401", "20240101", "20240430", "202401", "  ", "", "", "24"},
      {"202403", "20240101", "20240229", "202403", "  ", "", "", "19"},
      {"202403", "20240101", "20240331", "202403", "  ", "", "", ""},
      {"202402", "20240101", "20240331", "202402", "  ", "1", "", "19"},
      {"202403", "20240101", "20240331", "202403", "  ", "1", "", ""},
  };
  for (const Case& c : cases) {
    set_current_competence(c.current);
    EXPECT_EQ(V_DTFIVAL(c.start, c.end, c.competence, c.care, c.type, c.procedure), c.code)
        << c.start << "-" << c.end << " " << c.competence << " care [" << c.care << "] "
        << c.procedure << " current " << c.current;
  }
}

}  // namespace
}  // namespace kav
