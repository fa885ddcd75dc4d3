// Colour schemes. A pair is written foreground/background with the letters
// N B G BG R RB GR W ("+" bright foreground, "*" bright background); a
// scheme is up to five pairs: normal, selected, border, background,
// unselected.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace kav {

struct Scheme {
  Attr normal, selected, border, background, unselected;
};

// A pair; `fallback` when it names no colour.
Attr parse_pair(std::string_view pair, Attr fallback);
// A scheme; empty positions keep the default "W/N,N/W,N,N,N/W".
Scheme parse_scheme(std::string_view scheme);

// Sets the current colour and answers the previous one.
std::string set_colour(const std::string& scheme);
Scheme current_scheme();

// Restores the current colour when it goes out of scope.
class ColourGuard {
 public:
  ColourGuard();
  ~ColourGuard();
  ColourGuard(const ColourGuard&) = delete;
  ColourGuard& operator=(const ColourGuard&) = delete;

 private:
  std::string saved_;
};

// The twelve schemes of the colour table, in the order of its fields.
// Their names are also names of functions (CABEC, MENSAGEM, SOMBRA), so
// they are written in full: SETCOR(Colour::MENU).
enum class Colour {
  CABEC, MENSAGEM, CAMPOGET, CAMPOSAY, MENU, PMENU, PISCA, ASTER, SOMBRA, OUTRO1, OUTRO2, OUTRO3
};

// Fixed schemes independent of the colour table.
enum class FixedColour { NORMAL, BROWSE, MENU, REGUA, FUNDO, MENSAGEM, BOX, FINAL };

// A scheme of the colour table; loads the table on the first call.
std::string SETCOR(Colour name);
std::string FSETCOR(FixedColour name);
bool TEMCOR();

}  // namespace kav
