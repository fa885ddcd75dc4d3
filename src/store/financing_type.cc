#include "store/financing_type.h"

#include "base/trim.h"

namespace kav {

std::string TIPO_FINANC(std::string_view financing_code) {
  static const struct {
    const char* code;
    const char* type;
  } kTypes[] = {{"", "1"},  {"01", "1"}, {"07", "1"}, {"05", "2"},
                {"06", "2"}, {"04", "3"}, {"02", "3"}, {"08", "4"}};
  const std::string code = trim(financing_code);
  for (const auto& t : kTypes)
    if (code == t.code) return t.type;
  return "0";
}

std::string financing_name(std::string_view type) {
  if (type == "1") return "PAB";
  if (type == "2") return "MAC";
  if (type == "3") return "FAEC";
  return "OUT";
}

}  // namespace kav
