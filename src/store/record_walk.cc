#include "store/record_walk.h"

namespace kav {

Status TablePosition::Restore() {
  if (t_ == nullptr) return Status::Ok();
  xbase::Table* t = t_;
  t_ = nullptr;
  KAV_RETURN_IF_ERROR(t->SetOrder(order_));
  return t->GoTo(recno_);
}

Status walk_records(xbase::Table& t, const std::function<Status(Walk*)>& visit, bool* whole) {
  TablePosition position(t);
  KAV_RETURN_IF_ERROR(t.SetOrder(0));
  KAV_RETURN_IF_ERROR(t.GoTop());
  Walk next = Walk::kNext;
  while (!t.eof() && next == Walk::kNext) {
    KAV_RETURN_IF_ERROR(visit(&next));
    if (next == Walk::kNext) KAV_RETURN_IF_ERROR(t.Skip());
  }
  if (whole != nullptr) *whole = next == Walk::kNext;
  return position.Restore();
}

}  // namespace kav
