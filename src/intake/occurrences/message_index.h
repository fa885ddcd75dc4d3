// Rows of code and text, and the exact look-up over a constant table of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kav {

struct MessageRow {
  std::string_view key;
  std::string_view text;
};

// Exact, case-sensitive look-up of a key in rows that must outlive the
// index; when a key appears more than once the first row wins.
class MessageIndex {
 public:
  MessageIndex(const MessageRow* rows, size_t count);
  // The row of `key`, or null.
  const MessageRow* find(std::string_view key) const;

 private:
  std::vector<const MessageRow*> sorted_;  // by key, equal keys in row order
};

}  // namespace kav
