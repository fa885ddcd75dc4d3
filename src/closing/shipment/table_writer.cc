#include "closing/shipment/table_writer.h"

#include "base/val.h"
#include "closing/shipment/check_value.h"
#include "closing/shipment/shipment_text.h"

namespace kav {

namespace {

// Money with its two decimals: 2050 cents is "20.50".
std::string two_decimals(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - uint64_t(cents) : uint64_t(cents);
  const unsigned fraction = unsigned(magnitude % 100);
  return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         char('0' + fraction / 10) + char('0' + fraction % 10);
}

}  // namespace

ShipmentRow stored_values(const ShipmentTable& table, ShipmentRow row) {
  const std::span<const ColumnForm> forms = column_forms(table);
  for (size_t i = 0; i < row.size() && i < forms.size(); ++i) {
    std::string& value = row[i];
    switch (forms[i].kind) {
      case ColumnKind::kText:
        value.resize(value.find_last_not_of(' ') + 1);  // npos + 1 empties it
        sanitise_in_place(&value);
        break;
      case ColumnKind::kInteger:
        value = std::to_string(val_int(value));
        break;
      case ColumnKind::kMoney:
        value = two_decimals(val_scaled(value, 2));
        break;
    }
  }
  return row;
}

ShipmentTableWriter::ShipmentTableWriter(FirebirdConnection& db, const ShipmentTable& table,
                                         CadcheckSession& library)
    : db_(db), table_(table), library_(library), check_(table) {}

std::string ShipmentTableWriter::insert_statement() const {
  std::string names;
  std::string marks;
  for (const ShipmentColumn& column : table_.columns) {
    names += std::string(names.empty() ? "" : ", ") + column.name;
    marks += marks.empty() ? "?" : ", ?";
  }
  return std::string("INSERT INTO ") + table_.name + " (" + names + ") VALUES (" + marks + ")";
}

Status ShipmentTableWriter::CheckWidths(const ShipmentRow& row) const {
  const std::span<const ColumnForm> forms = column_forms(table_);
  for (size_t i = 0; i < row.size(); ++i) {
    const size_t width = forms[i].width;
    if (width != 0 && row[i].size() > width) {
      return Status::Invalid(std::string("valor de ") + table_.columns[i].name + " maior que " +
                             std::to_string(width) + " caracteres: " + row[i]);
    }
  }
  return Status::Ok();
}

Status ShipmentTableWriter::Add(ShipmentRow row) {
  if (row.size() != table_.columns.size()) {
    return Status::Invalid(std::string("linha de ") + table_.name + " com " +
                           std::to_string(row.size()) + " colunas");
  }
  last_ = stored_values(table_, std::move(row));
  if (check_.has_check()) {
    std::string& value = last_[size_t(check_.check_column())];
    value.clear();
    if (check_.due(last_)) {
      KAV_RETURN_IF_ERROR(make_check_value(library_, check_.Build(rows_ + 1, last_), &value));
    }
  }
  KAV_RETURN_IF_ERROR(CheckWidths(last_));
  if (insert_ == nullptr) KAV_RETURN_IF_ERROR(db_.Prepare(insert_statement(), &insert_));
  KAV_RETURN_IF_ERROR(insert_->Execute(last_));
  ++rows_;
  return Status::Ok();
}

}  // namespace kav
