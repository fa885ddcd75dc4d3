#include "registry/reference/table_walk.h"

#include "base/money.h"
#include "base/val.h"
#include "shell/toolkit/dbf_cursor.h"

namespace kav {

bool walk_records(xbase::Table& t, const std::function<bool()>& visit) {
  const int order = t.order();
  checked(t.SetOrder(0));
  checked(t.GoTop());
  bool whole = true;
  for (; !t.eof(); checked(t.Skip())) {
    if (!visit()) {
      whole = false;
      break;
    }
  }
  checked(t.SetOrder(order));
  return whole;
}

int64_t hundredths(std::string_view text) { return val_scaled(text, kCentsScale); }

}  // namespace kav
