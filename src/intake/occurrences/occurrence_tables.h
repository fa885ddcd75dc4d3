// The constant tables of occurrence codes and their texts, in the order of
// the code lists.
#pragma once

#include <cstddef>

#include "intake/occurrences/message_index.h"

namespace kav {

// Procedure-line keys: family prefix and flag.
extern const MessageRow kBpaMessages[];
extern const size_t kBpaMessageCount;
// Two-character codes of APAC and RAAS records.
extern const MessageRow kApaMessages[];
extern const size_t kApaMessageCount;

}  // namespace kav
