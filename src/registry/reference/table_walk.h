// Walks over kit and control tables for the checks of this subsystem. A
// storage failure met on the way ends the program with its message (the
// remedy is the last backup).
#pragma once

#include <cstdint>
#include <functional>

#include "base/status.h"
#include "shell/toolkit/dbf_cursor.h"
#include "xbase/table.h"

namespace kav {

// Visits every record not marked deleted in record order (the table's
// order comes back afterwards). `visit` answers false to stop; the answer
// is false when it stopped.
bool walk_records(xbase::Table& t, const std::function<bool()>& visit);

// The value of a number written in a text (as VAL reads it), in hundredths.
int64_t hundredths(std::string_view text);

}  // namespace kav
