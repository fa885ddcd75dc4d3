#include "closing/shipment/shipment_verifier.h"

#include <memory>

#include "base/trim.h"
#include "closing/shipment/check_text.h"
#include "closing/shipment/check_value.h"
#include "closing/shipment/shipment_schema.h"

namespace kav {

namespace {

class TableVerifier {
 public:
  TableVerifier(const ShipmentTable& table, CadcheckSession& library, ShipmentVerdict* verdict)
      : table_(table), library_(library), check_(table), verdict_(verdict) {}

  Status Run(FirebirdConnection& db) {
    std::unique_ptr<FirebirdRows> rows;
    KAV_RETURN_IF_ERROR(db.Query(std::string("SELECT * FROM ") + table_.name, &rows));
    if (rows->column_count() != table_.columns.size()) {
      return Fail(0, "a tabela tem " + std::to_string(rows->column_count()) + " colunas, e nao " +
                         std::to_string(table_.columns.size()));
    }
    ShipmentRow row(table_.columns.size());
    uint64_t n = 0;
    while (verdict_->passed && rows->Next()) {
      ++n;
      for (size_t i = 0; i < row.size(); ++i) row[i] = rows->text(i);
      KAV_RETURN_IF_ERROR(Test(n, row));
    }
    KAV_RETURN_IF_ERROR(rows->status());
    verdict_->rows.emplace_back(table_.name, n);
    return Status::Ok();
  }

 private:
  Status Test(uint64_t n, const ShipmentRow& row) {
    if (!check_.has_check()) return Status::Ok();
    const std::string value = trim(row[size_t(check_.check_column())]);
    if (!check_.due(row)) {
      return value.empty() ? Status::Ok() : Fail(n, "valor de verificacao onde nao cabe");
    }
    if (value.empty()) return Fail(n, "valor de verificacao ausente");
    bool belongs = false;
    KAV_RETURN_IF_ERROR(test_check_value(library_, value, check_.Build(n, row), &belongs));
    return belongs ? Status::Ok() : Fail(n, "valor de verificacao nao confere");
  }

  Status Fail(uint64_t n, std::string reason) {
    verdict_->passed = false;
    verdict_->table = table_.name;
    verdict_->row = n;
    verdict_->reason = std::move(reason);
    return Status::Ok();
  }

  const ShipmentTable& table_;
  CadcheckSession& library_;
  CheckTextBuilder check_;
  ShipmentVerdict* verdict_;
};

}  // namespace

Status verify_shipment(FirebirdConnection& db, const CadcheckLibrary& library,
                       ShipmentVerdict* verdict) {
  *verdict = ShipmentVerdict();
  std::unique_ptr<CadcheckSession> session;
  KAV_RETURN_IF_ERROR(library.Open(&session));
  for (const ShipmentTable& table : shipment_tables()) {
    KAV_RETURN_IF_ERROR(TableVerifier(table, *session, verdict).Run(db));
    if (!verdict->passed) break;
  }
  return Status::Ok();
}

}  // namespace kav
