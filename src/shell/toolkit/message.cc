#include "shell/toolkit/message.h"

#include <algorithm>
#include <cstdio>

#include "base/clock.h"
#include "base/latin1.h"
#include "base/trim.h"
#include "platform/message_box.h"
#include "shell/toolkit/box_text.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"

namespace kav {

namespace {

constexpr size_t kLineLimit = 64;
constexpr int kLineFirst = 1, kLineLast = 78;  // the message row inside the frame
constexpr char kBarPrompt[] = " - tecle <BARRA>";
// The message box wraps at 60 columns and holds 19 lines on the screen.
constexpr size_t kMessageBoxWidth = 60, kMessageBoxLines = 19;
constexpr char kMessageBoxTitle[] = "KAV/SUS - Atenção";
// The widest box keeps a blank and its frame each side within 80 columns;
// the tallest has its frame on rows 0 and 23.
constexpr size_t kBoxWidth = 76, kBoxRows = 22;

int half(size_t n) { return int(n / 2); }

bool waits(MessageKind kind) { return kind == ESPERE || kind == ESPEREBARRA; }

// Waits for any key, or only for the space bar.
void wait_for(bool space_only) {
  keyboard().discard_typed_ahead();
  for (;;) {
    const KeyEvent k = keyboard().inkey();
    if (!space_only || k.code == key::kSpace) return;
  }
}

// The text in as many message boxes as it needs, one after the other.
void message_box_pages(const std::string& text) {
  const std::vector<std::string> lines = wrap_text(text, kMessageBoxWidth);
  for (size_t first = 0; first < lines.size(); first += kMessageBoxLines) {
    const size_t end = std::min(first + kMessageBoxLines, lines.size());
    std::string page = lines[first];
    for (size_t i = first + 1; i < end; ++i) page += " " + lines[i];
    keyboard().discard_typed_ahead();
    message_box(keyboard(), page, kMessageBoxTitle);
  }
}

void waiting_message(bool space_only, const std::string& text, int row, Attr a) {
  Screen& s = screen();
  const Region saved = s.save(row, 0, row, Screen::kCols - 1);
  s.fill(row, kLineFirst, row, kLineLast, ' ', a);
  if (text.size() < kLineLimit) {
    // Moved left, then cut at the frame, when the prompt would cross it.
    std::string shown = text + kBarPrompt;
    const int col = std::max(kLineFirst, std::min(33 - half(text.size()),
                                                  kLineLast + 1 - int(shown.size())));
    shown.resize(std::min(shown.size(), size_t(kLineLast + 1 - col)));
    s.put(row, col, shown, a);
    shell().console->tone(300, 5);
    wait_for(space_only);
  } else {
    s.put(row, 9, "Veja a mensagem na janela acima e tecle <ENTER>", a);
    shell().console->tone(300, 5);
    message_box_pages(text);
  }
  s.restore(saved);
}

void notice(MessageKind kind, const std::string& text, int row, Region* buffer, Attr a) {
  Screen& s = screen();
  Region& single = shell().saved_line;
  if (kind == AVISERECUPERA) {
    Region r = buffer != nullptr ? *buffer : single;
    if (buffer != nullptr) r.top = r.bottom = row;
    s.restore(r);
    return;
  }
  if (kind == AVISESALVA) (buffer != nullptr ? *buffer : single) = s.save(row, 0, row, 79);
  s.fill(row, kLineFirst, row, kLineLast, ' ', a);
  const std::string shown = fit_text(text, kLineLast - kLineFirst + 1);
  s.put(row, std::max(kLineFirst, 40 - half(shown.size())), shown, a);
}

// The lines of a box: those wider than the widest box wrapped.
std::vector<std::string> box_lines(const std::vector<std::string>& text) {
  std::vector<std::string> lines;
  for (const std::string& l : text) {
    if (l.size() <= kBoxWidth) {
      lines.push_back(l);
    } else {
      for (std::string& piece : wrap_text(l, kBoxWidth)) lines.push_back(std::move(piece));
    }
  }
  return lines;
}

// Draws a centred box of `lines`, then a blank line and `prompt` when one
// is given; answers what the box covered.
Region draw_box(std::vector<std::string> lines, const std::string& prompt) {
  size_t w = prompt.size();
  for (const std::string& l : lines) w = std::max(w, l.size());
  if (!prompt.empty()) {
    lines.push_back("");
    lines.push_back(std::string((w - prompt.size()) / 2, ' ') + prompt);
  }
  const int h = int(lines.size());
  const int r = (24 - h) / 2, c = (80 - int(w)) / 2;
  Screen& s = screen();
  const Region saved = s.save(r - 1, c - 2, r + h, c + int(w) + 1);
  const Attr box = parse_scheme(SETCOR(Colour::CAMPOSAY)).normal;
  const Attr message = parse_scheme(SETCOR(Colour::MENSAGEM)).normal;
  s.fill(r - 1, c - 2, r + h, c + int(w) + 1, ' ', box);
  draw_frame(r - 1, c - 2, r + h, c + int(w) + 1, 1, box);
  for (int i = 0; i < h; ++i) {
    std::string line = lines[i];
    line.resize(w, ' ');
    s.put(r + i, c, line, message);
  }
  return saved;
}

}  // namespace

void log_unattended(const std::string& text) {
  const DateTime now = current_clock().now();
  char hhmm[8];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d ", now.hour, now.minute);
  shell().AMENSAGENS.push_back(hhmm + text);
}

void fatal_end(const std::vector<std::string>& lines) {
  shell().LCREDAUTO = false;  // the operator must see it
  MENSAGEM2(lines);
  quit_on_failure(1);
}

void MENSAGEM(MessageKind kind, const std::string& text, int row, Region* saved) {
  const bool waiting = waits(kind);
  if (waiting) shell().last_message = text;
  if (waiting && shell().LCREDAUTO) return log_unattended(text);
  DialogGuard guard;
  set_colour(SETCOR(Colour::MENSAGEM));
  const Attr a = current_scheme().normal;
  if (waiting) {
    waiting_message(kind == ESPEREBARRA, text, row, a);
  } else {
    notice(kind, text, row, saved, a);
  }
}

bool MENSAGEM2(const std::vector<std::string>& text, MessageKind kind) {
  if (shell().LCREDAUTO) return true;
  if (waits(kind)) {
    std::string& last = shell().last_message;
    last.clear();
    for (const std::string& l : text) {
      const std::string t = trim(l);
      if (!t.empty()) last += (last.empty() ? "" : " ") + t;
    }
  }
  std::vector<std::string> lines = box_lines(text);
  DialogGuard guard;
  if (!waits(kind)) {
    // Left on the screen: what does not fit is cut, the cut marked.
    if (lines.size() > kBoxRows) {
      lines.resize(kBoxRows);
      lines.back() = fit_text(lines.back() + "...", int(kBoxWidth));
    }
    draw_box(lines, "");
    return true;
  }
  const bool space_only = kind == ESPEREBARRA;
  const std::string prompt =
      space_only ? "PRESSIONE <BARRA> PARA CONTINUAR" : "PRESSIONE ALGO PARA CONTINUAR";
  // A text taller than the screen is shown a boxful at a time.
  const size_t page = kBoxRows - 2;
  size_t first = 0;
  do {
    const size_t end = std::min(first + page, lines.size());
    const Region saved =
        draw_box(std::vector<std::string>(lines.begin() + first, lines.begin() + end), prompt);
    wait_for(space_only);
    screen().restore(saved);
    first = end;
  } while (first < lines.size());
  return true;
}

std::string CONFIRMA(const std::string& question, const std::string& default_answer) {
  DialogGuard guard;
  set_colour(SETCOR(Colour::MENSAGEM));
  const Scheme sc = current_scheme();
  Screen& s = screen();
  const Region saved = s.save(23, 0, 23, 79);
  s.fill(23, 1, 23, 78, ' ', sc.normal);
  const int col = 35 - half(question.size());
  s.put(23, col, question, sc.normal);
  shell().console->tone(440, 6);
  if (shell().LCREDAUTO) {
    s.restore(saved);
    return "S";
  }
  const bool no_first = latin1_upper(default_answer) == "N";
  const std::string choices[2] = {no_first ? "NAO" : "SIM", no_first ? "SIM" : "NAO"};
  const int cols[2] = {col + int(question.size()) + 1, col + int(question.size()) + 5};
  s.put(23, cols[1] + 3, "?", sc.normal);
  int current = 0;
  std::string chosen;
  while (chosen.empty()) {
    for (int i = 0; i < 2; ++i) s.put(23, cols[i], choices[i], i == current ? sc.selected : sc.normal);
    const KeyEvent k = keyboard().wait_key();
    const char letter = latin1_upper(char(k.code));
    if (k.code == key::kLeft || k.code == key::kRight || k.code == key::kUp ||
        k.code == key::kDown) {
      current = 1 - current;
    } else if (k.code == key::kEnter) {
      chosen = choices[current];
    } else if (k.code == key::kEsc) {
      chosen = choices[1];
    } else if (k.code == key::kMouseLeft && k.row == 23) {
      for (int i = 0; i < 2; ++i) {
        if (k.col >= cols[i] && k.col < cols[i] + 3) chosen = choices[i];
      }
    } else if (k.code > 0 && k.code < 256 && (letter == 'S' || letter == 'N')) {
      chosen = letter == 'S' ? "SIM" : "NAO";
    }
  }
  s.restore(saved);
  return chosen.substr(0, 1);
}

}  // namespace kav
