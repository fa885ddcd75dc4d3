#include "intake/occurrences/message_index.h"

#include <algorithm>

namespace kav {

namespace {

bool key_less(const MessageRow* a, const MessageRow* b) { return a->key < b->key; }

}  // namespace

MessageIndex::MessageIndex(const MessageRow* rows, size_t count) {
  sorted_.reserve(count);
  for (size_t i = 0; i < count; ++i) sorted_.push_back(rows + i);
  std::stable_sort(sorted_.begin(), sorted_.end(), key_less);
}

const MessageRow* MessageIndex::find(std::string_view key) const {
  const MessageRow probe{key, {}};
  const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), &probe, key_less);
  return it != sorted_.end() && (*it)->key == key ? *it : nullptr;
}

}  // namespace kav
