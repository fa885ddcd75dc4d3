// Constant text expressions of the printer profiles: literals in double or
// single quotes, CHR(n) with n from 0 to 255, joined by "+", with blanks
// anywhere between. Nothing else is accepted (no fields, macros or other
// functions), so a profile row cannot make the program do anything but
// produce bytes.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace kav::xbase {

class ConstantExpression {
 public:
  // Parses `text` once; a blank text is the empty sequence. An error names
  // the 1-based position where the text stops making sense.
  static Status Parse(std::string_view text, ConstantExpression* out);

  // The bytes the expression stands for.
  const std::string& value() const { return value_; }

 private:
  std::string value_;
};

}  // namespace kav::xbase
