#include "base/line_reader.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

std::vector<std::string> read_all(LineReader& r) {
  std::vector<std::string> lines;
  std::string_view l;
  while (r.Next(&l)) lines.emplace_back(l);
  return lines;
}

// A line up to the limit is read whatever its end; one past it ends the
// reading with an error naming the line, even when it never ends (a file
// without line ends is not held whole).
TEST(LineReader, ALineLongerThanTheLimitIsRefusedByNumber) {
  TempDir dir;
  const std::string at(8, 'x'), over(9, 'x');
  struct Case {
    std::string content;
    size_t lines_read;
    bool refused;
  } cases[] = {
      {"a\n" + at + "\nb", 3, false},
      {"a\n" + at + "\r\nb", 3, false},
      {"a\n" + at, 2, false},
      {"a\n" + over + "\nb", 1, true},
      {"a\n" + over, 1, true},
      {"a\n" + std::string(3 << 20, 'y'), 1, true},  // past the reader's buffer
  };
  for (const Case& c : cases) {
    write(dir / "L.TXT", c.content);
    LineReader r(8);
    ASSERT_TRUE(r.Open(dir / "L.TXT").ok());
    EXPECT_EQ(read_all(r).size(), c.lines_read) << c.content.substr(0, 20);
    EXPECT_EQ(r.line_number(), c.lines_read);
    if (c.refused) {
      EXPECT_EQ(r.status().message(), "LINHA 2 COM MAIS DE 8 CARACTERES");
    } else {
      EXPECT_TRUE(r.status().ok());
    }
  }
}

}  // namespace
}  // namespace kav
