#include "intake/apac_file/variable_part.h"

namespace kav {

namespace {

struct Letter {
  std::string_view type;
  char letter;
};
constexpr Letter kLetters[] = {{"10", '3'}, {"07", 'Q'}, {"08", 'R'}, {"09", 'N'}, {"11", 'B'},
                               {"12", 'M'}, {"17", 'P'}, {"18", 'T'}, {"19", 'M'}, {"20", 'F'}};

constexpr size_t kContentWidth = 140;

}  // namespace

char variable_part_letter(std::string_view type) {
  for (const Letter& l : kLetters)
    if (l.type == type) return l.letter;
  return 'O';
}

std::string variable_part(std::string_view type, std::string_view content) {
  std::string c(content.substr(0, kContentWidth));
  c.resize(kContentWidth, ' ');
  if (type == "07") c = c.substr(0, 62) + c.substr(76, 5) + c.substr(62, 14) + c.substr(81);
  return variable_part_letter(type) + c;
}

}  // namespace kav
