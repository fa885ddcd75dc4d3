#include "shell/report/report_header.h"

#include <algorithm>
#include <cstdio>

#include "base/clock.h"
#include "base/trim.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

int half(size_t n) { return int(n / 2); }

std::string secretariat() {
  return shell().header_data ? shell().header_data().SS_SIGL : std::string();
}

// `text` right-aligned in `width`, filled on the left with `fill`.
std::string pad_left(const std::string& text, int width, char fill) {
  if (width <= 0) return "";
  if (int(text.size()) >= width) return text.substr(text.size() - size_t(width));
  return std::string(size_t(width) - text.size(), fill) + text;
}

std::string centred(const std::string& text, int width) {
  if (width <= 0) return "";
  if (int(text.size()) >= width) return text.substr(0, size_t(width));
  const size_t left = (size_t(width) - text.size()) / 2;
  return std::string(left, ' ') + text + std::string(size_t(width) - text.size() - left, ' ');
}

std::string hh_mm(const DateTime& now) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour, now.minute);
  return buf;
}

}  // namespace

std::string open_competence() {
  return shell().header_data ? shell().header_data().CTR_MVM : shell().CCMP_KAV;
}

std::string competence_label() {
  const std::string c = open_competence();
  return month_abbreviation(c) + "/" + c.substr(0, std::min<size_t>(4, c.size()));
}

void CABEC_R(const std::string& code, const std::string& title) {
  const ShellState& s = shell();
  const std::string full_title = title + " - " + competence_label();
  const std::string centre = "CENTRAL DE PRODUCAO KAV";
  const std::string screen_code = "ZAV/TELVORA/" + trim(code);
  const DateTime now = current_clock().now();
  ReportWriter& r = report();
  r.eject();
  r.say(1, 1, "BDKAV" + s.DEF_TAB_VER + pad_left(" " + trim(s.DEF_KAV_VER), 66, '*'));
  r.say(2, 1, secretariat());
  r.say(2, 39 - half(centre.size()), centre);
  r.say(2, 79 - int(screen_code.size()), screen_code);
  r.say(3, 1, now.date.display());
  r.say(3, std::max(0, 39 - half(full_title.size())), full_title);
  r.say(3, 71, now.time_text());
  r.say(4, 1, std::string(78, '*'));
}

void CABEC_GER(const ManagementHeader& def, const std::string& columns, int page) {
  const int width = std::max<int>(80, int(trim(def.header_line).size()));
  const std::string sigl = secretariat();
  const std::string code_text = "ZAV/TELVORA/" + def.code;
  const DateTime now = current_clock().now();
  char page_text[16];
  std::snprintf(page_text, sizeof page_text, "%6d", page);
  ReportWriter& r = report();
  // Every page but the first of the output starts on a new sheet.
  if (!r.page_blank() || r.line() > 0) r.eject();
  r.say(1, 0, std::string("Pagina : ") + page_text + " " +
                  pad_left(" " + trim(shell().DEF_KAV_VER), width - 16, '*'));
  r.say_next(0, sigl + " " +
                    centred("CENTRAL DE PRODUCAO KAV",
                            width - int(sigl.size() + code_text.size() + 2)) +
                    " " + code_text);
  r.say_next(0, now.date.display() + " " +
                    centred(def.title + " - " + competence_label(), width - 17) + " " +
                    hh_mm(now));
  r.say_next(0, std::string(size_t(width), '*'));
  if (columns.empty()) return;
  r.say_next(0, columns);
  r.say_next(0, std::string(size_t(width), '*'));
}

}  // namespace kav
