// The check value of a shipment row: the validator library's enciphered form
// of the row's check text, without the end-of-line marker. Its leading block
// comes from the clock, so two values of one text differ: only the library
// tells whether a value belongs to a text.
#pragma once

#include <string>

#include "base/status.h"
#include "platform/cadcheck_loader.h"

namespace kav {

// The width of the check value's column.
inline constexpr size_t kCheckValueWidth = 200;

// The check value of `text`; a value wider than its column is an error,
// never cut.
Status make_check_value(CadcheckSession& library, const std::string& text, std::string* value);

// Whether `value` is the check value of `text`.
Status test_check_value(CadcheckSession& library, const std::string& value, const std::string& text,
                        bool* belongs);

}  // namespace kav
