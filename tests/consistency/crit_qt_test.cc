#include "consistency/rules/crit_qt.h"

#include <gtest/gtest.h>

#include "rule_fixture.h"

namespace kav {
namespace {

TEST(QtmaximaTest, AlternateWeekdaysBetweenTheDates) {
  struct Case {
    const char* competence;
    const char* start;
    const char* end;
    const char* closing;
    int maximum;
  } cases[] = {
      // June 2026 has 30 days from a Monday; December 2025 31 from a Monday.
      {"202606", "", "", "", 13},
      {"202512", "", "", "", 14},
      // February 2026 begins on a Sunday and has no day 29 to 31.
      {"202602", "", "", "", 12},
      // Dates of other months leave the whole month.
      {"202606", "20260520", "20260710", "20260801", 13},
      // Wednesday to Friday.
      {"202606", "20260603", "20260605", "", 2},
      // The closing date lowers the end date's day, never raises it.
      {"202606", "", "20260620", "20260612", 6},
      {"202606", "", "20260612", "20260620", 6},
      // Equal first and last day.
      {"202606", "20260610", "20260610", "", 1},
      {"202606", "20260615", "", "20260615", 1},
      // Kept as it is: a closing date before the start day leaves no day.
      {"202606", "20260610", "", "20260605", 0},
      // A date that is no real day counts as not given.
      {"202606", "20260631", "", "", 13},
      {"202606", "2026061", "", "", 13},
      {"", "", "", "", 0},
      {"202613", "", "", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QTMAXIMA(c.competence, c.start, c.end, c.closing), c.maximum)
        << c.competence << " " << c.start << " " << c.end << " " << c.closing;
}

class CritQtTest : public RuleTest {
 protected:
  CritQtTest() {
    Procedure("202606", "030101007", {{"PA_QTDMAX", "10"}});
    Procedure("202606", "030101008", {{"PA_QTDMAX", "1"}});
    Procedure("202606", "030101009", {{"PA_QTDMAX", "1"}, {"PA_CCMANAL", "C2"}});
    Procedure("202606", "060438004", {{"PA_QTDMAX", "1"}});
    Procedure("201106", "060438004", {{"PA_QTDMAX", "1"}});
    Procedure("202606", "030101010");
    Table("PAPA", {Pair("030101007", "3"), Pair("030101008", "3"), Pair("030101009", "C2"),
                   Pair("030101010", ""), Pair("030101011", "C2")});
    Procedure("202606", "030101011", {{"PA_QTDMAX", "2"}});
  }

  // The secondary paired under "01" with principal 030201001.
  static Row Pair(const std::string& secondary, const std::string& maximum) {
    return {{"PAPA_CMP", "202606"},
            {"PAPA_TRAT", "01"},
            {"PAPA_PRINC", "030201001"},
            {"PAPA_SECUN", secondary},
            {"PAPA_QTMAX", maximum}};
  }
};

TEST_F(CritQtTest, QuantityOfTheLine) {
  struct Case {
    const char* competence;
    const char* procedure;
    long quantity;
    const char* origin;
    const char* closing;
    const char* principal;
    const char* attendance;
    const char* apac_type;
    const char* verdict;
  } cases[] = {
      {"202606", "0301010072", -1, "BPA", "", "", "", "", "3"},
      {"202606", "0301010072", -1, "APA", "", "", "", "", "3"},
      // Zero is refused on BPA lines only.
      {"202606", "0301010072", 0, "BPA", "", "", "", "", "1"},
      {"202606", "0301010072", 0, "BPI", "", "", "", "", "1"},
      {"202606", "0301010072", 0, "APA", "", "", "01", "1", "0"},
      {"202606", "0301010090", 0, "APA", "", "", "", "", "0"},
      // A BPA-C quantity has no maximum.
      {"202606", "0301010080", 5, "BPA", "", "", "", "", "0"},
      // Continuation APAC of attendance "07".
      {"202606", "0301010072", 1, "APA", "", "", "07", "2", "2"},
      {"202606", "0301010072", 1, "APA", "", "", "07", "1", "0"},
      // PA_QTDMAX.
      {"202606", "0301010072", 10, "BPI", "", "", "", "", "0"},
      {"202606", "0301010072", 11, "BPI", "", "", "", "", "2"},
      {"202606", "0301010080", 2, "APA", "", "", "01", "1", "2"},
      // PA_CCMANAL "C2": the weekday maximum, PA_QTDMAX ignored.
      {"202606", "0301010090", 13, "APA", "", "", "01", "1", "0"},
      {"202606", "0301010090", 14, "APA", "", "", "01", "1", "2"},
      {"202606", "0301010090", 7, "APA", "20260612", "", "01", "1", "2"},
      // The QJR maxima pass from their competence on; above them the
      // catalogue decides.
      {"202606", "0604380040", 8, "QJR", "", "", "", "", "0"},
      {"202606", "0604380040", 9, "QJR", "", "", "", "", "2"},
      {"201106", "0604380040", 8, "QJR", "", "", "", "", "2"},
      {"202606", "0604380040", 8, "APA", "", "", "", "", "2"},
      // A numeric PAPA_QTMAX is the maximum, above or below PA_QTDMAX.
      {"202606", "0301010072", 3, "APA", "", "030201001", "01", "1", "0"},
      {"202606", "0301010072", 4, "APA", "", "030201001", "01", "1", "2"},
      {"202606", "0301010080", 3, "APA", "", "0302010010", "01", "1", "0"},
      // As principal of its own APAC the pairing does not apply.
      {"202606", "0301010080", 3, "APA", "", "030101008", "01", "1", "2"},
      // PAPA_QTMAX "C2" with a date given: the weekday maximum.
      {"202606", "0301010110", 6, "APA", "20260612", "030201001", "01", "1", "0"},
      {"202606", "0301010110", 7, "APA", "20260612", "030201001", "01", "1", "2"},
      // ... without dates, or a pairing without maximum: the catalogue.
      {"202606", "0301010110", 3, "APA", "", "030201001", "01", "1", "2"},
      {"202606", "0301010100", 50, "APA", "", "030201001", "01", "1", "0"},
      {"202606", "0301010090", 14, "APA", "", "030201001", "01", "1", "2"},
      // An unpaired principal leaves the catalogue to decide.
      {"202606", "0301010072", 4, "APA", "", "030201002", "01", "1", "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRIT_QT(c.competence, c.procedure, c.quantity, c.origin, "", "", c.closing,
                      c.principal, c.attendance, c.apac_type),
              c.verdict)
        << c.competence << " " << c.procedure << " " << c.quantity << " " << c.origin << " "
        << c.principal;
}

}  // namespace
}  // namespace kav
