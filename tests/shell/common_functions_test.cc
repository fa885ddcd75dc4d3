#include <gtest/gtest.h>

#include <string>

#include "shell/common/cripta_position_scrambling.h"
#include "shell/common/elapsed_time.h"

namespace kav {
namespace {

// Every byte value at every position of texts up to 255 bytes comes back.
TEST(CriptaTest, RoundTripOfEveryByteAtEveryPosition) {
  for (int first = 0; first < 256; ++first) {
    std::string text(255, '\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>((first + i) & 0xFF);
    const std::string scrambled = CRIPTA(text);
    ASSERT_EQ(scrambled.size(), text.size());
    ASSERT_EQ(DECRIPTA(scrambled), text) << first;
    for (size_t len = 0; len <= text.size(); len += 17)
      ASSERT_EQ(DECRIPTA(CRIPTA(text.substr(0, len))), text.substr(0, len));
  }
}

TEST(CriptaTest, ShiftDependsOnThePosition) {
  // Position 1: 113 + 7; 2: 113 + 6; 3: 113 + 21; 255: 113 + 1785 (wraps).
  const std::string scrambled = CRIPTA(std::string("AAA") + std::string(252, ' '));
  EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), 65 + 120);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[1]), 65 + 119);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[2]), (65 + 134) % 256);
  EXPECT_EQ(static_cast<unsigned char>(scrambled[254]), (32 + 113 + 7 * 255) % 256);
  EXPECT_EQ(DECRIPTA(std::string(1, '\xB9')), "A");
}

struct PeriodCase {
  const char* start_time;
  const char* end_time;
  const char* start_date;
  const char* end_date;
  const char* total;
  const char* years;
  const char* months;
  const char* days;
  const char* hours;
};

TEST(HoraPeriodoTest, StringMode) {
  const PeriodCase cases[] = {
      // Same day; across midnight on the same date the clock wraps.
      {"080000", "092345", "20240301", "20240301", "01:23:45", "0", "0", "0", "1:23:45"},
      {"230000", "010000", "20240301", "20240301", "02:00:00", "0", "0", "0", "2:00:00"},
      {"000000", "240000", "20240301", "20240301", "24:00:00", "0", "0", "1", "0:00:00"},
      {"100000", "100000", "20240301", "20240301", "00:00:00", "0", "0", "0", "0:00:00"},
      // An end date before the start counts as the same day.
      {"080000", "090000", "20240305", "20240301", "01:00:00", "0", "0", "0", "1:00:00"},
      // Across midnight.
      {"230000", "010000", "20240301", "20240302", "2:00:00", "0", "0", "0", "2:00:00"},
      {"230000", "010000", "20240301", "20240303", "26:00:00", "0", "0", "1", "2:00:00"},
      {"080000", "092345", "20240301", "20240302", "25:23:45", "0", "0", "1", "1:23:45"},
      {"100000", "090000", "20240301", "20240303", "47:00:00", "0", "0", "1", "23:00:00"},
      {"100000", "100000", "20240301", "20240302", "24:00:00", "0", "0", "1", "0:00:00"},
      {"080000", "092345", "20240301", "20240303", "49:23:45", "0", "0", "2", "1:23:45"},
      // Periods that start at midnight or end at 24:00:00.
      {"000000", "050000", "20240301", "20240302", "29:00:00", "0", "0", "1", "5:00:00"},
      {"000000", "050000", "20240301", "20240303", "53:00:00", "0", "0", "2", "5:00:00"},
      {"100000", "240000", "20240301", "20240302", "38:00:00", "0", "0", "1", "14:00:00"},
      {"100000", "240000", "20240301", "20240303", "62:00:00", "0", "0", "2", "14:00:00"},
      {"000000", "240000", "20240301", "20240302", "48:00:00", "0", "0", "2", "0:00:00"},
      {"000000", "000000", "20240301", "20240302", "24:00:00", "0", "0", "1", "0:00:00"},
      // 744 hours: 31 days of 24 hours, a month of 30 days and one day.
      {"000000", "240000", "20240101", "20240131", "744:00:00", "0", "1", "1", "0:00:00"},
      {"000000", "000000", "20240101", "20240201", "744:00:00", "0", "1", "1", "0:00:00"},
      // 400 days: 13 months of 30 days and 10 days.
      {"000000", "000000", "20240101", "20250204", "9600:00:00", "1", "1", "10", "0:00:00"},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(std::string(c.start_time) + " " + c.start_date + " - " + c.end_time + " " +
                 c.end_date);
    const auto e = HORAPERIODO(c.start_time, c.end_time, c.start_date, c.end_date, "STRING");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->total, c.total);
    EXPECT_EQ(e->years, c.years);
    EXPECT_EQ(e->months, c.months);
    EXPECT_EQ(e->days, c.days);
    EXPECT_EQ(e->hours, c.hours);
  }
}

TEST(HoraPeriodoTest, DateTimeModeTakesDates) {
  const Date start = *Date::from_ymd(2024, 2, 28), end = *Date::from_ymd(2024, 3, 1);
  const auto e = HORAPERIODO("10:00:00", "09:00:00", start, end);  // a leap day between
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->total, "47:00:00");
  EXPECT_EQ(e->days, "1");
  EXPECT_EQ(e->hours, "23:00:00");
  EXPECT_EQ(HORAPERIODO("23:00:00", "01:00:00", start, start)->total, "02:00:00");
}

TEST(HoraPeriodoTest, MalformedMomentsGiveNothing) {
  const Date d = *Date::from_ymd(2024, 3, 1);
  EXPECT_FALSE(HORAPERIODO("      ", "100000", "20240301", "20240301", "STRING"));
  EXPECT_FALSE(HORAPERIODO("100000", "250000", "20240301", "20240301", "STRING"));
  EXPECT_FALSE(HORAPERIODO("100000", "240100", "20240301", "20240301", "STRING"));
  EXPECT_FALSE(HORAPERIODO("10:00:00", "100000", "20240301", "20240301", "STRING"));
  EXPECT_FALSE(HORAPERIODO("100000", "110000", "        ", "20240301", "STRING"));
  EXPECT_FALSE(HORAPERIODO("100000", "110000", "20240230", "20240301", "STRING"));
  EXPECT_FALSE(HORAPERIODO("100000", "11:00:00", d, d));
  EXPECT_FALSE(HORAPERIODO("10:60:00", "11:00:00", d, d));
}

}  // namespace
}  // namespace kav
