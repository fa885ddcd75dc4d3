// Keeps the caller's selected table selected across a function that opens
// or selects other tables of the program's store.
#pragma once

#include <string>

#include "store/store_global.h"

namespace kav {

class SelectedTableGuard {
 public:
  SelectedTableGuard() {
    if (const WorkArea* a = store().workspace().selected()) alias_ = a->alias;
  }
  ~SelectedTableGuard() {
    if (!alias_.empty()) store().workspace().Select(alias_);
  }
  SelectedTableGuard(const SelectedTableGuard&) = delete;
  SelectedTableGuard& operator=(const SelectedTableGuard&) = delete;

 private:
  std::string alias_;
};

}  // namespace kav
