#include "budget/input_file.h"

namespace kav {

std::string file_failure(const std::string& named, const char* what, const Status& st) {
  const bool own = !st.ok() && st.error_number() == 0;
  return "ARQUIVO " + named + " - " + what + " : " +
         (own ? st.message() : std::to_string(st.error_number()));
}

bool is_end_mark(std::string_view line) {
  return line.find_first_not_of(" \x1a") == std::string_view::npos;
}

}  // namespace kav
