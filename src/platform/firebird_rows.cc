// The rows of a SELECT, fetched one at a time, each column read as text.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/firebird_session.h"
#include "platform/firebird_values.h"

namespace kav {
namespace {

// The bytes a column of `var`'s type needs to be read; 0 for a type that is
// not read as text.
size_t column_bytes(const XSQLVAR& var) {
  switch (var.sqltype & ~1) {
    case SQL_TEXT:
      return static_cast<size_t>(var.sqllen);
    case SQL_VARYING:
      return static_cast<size_t>(var.sqllen) + sizeof(short);
    case SQL_SHORT:
      return sizeof(ISC_SHORT);
    case SQL_LONG:
      return sizeof(ISC_LONG);
    case SQL_INT64:
      return sizeof(ISC_INT64);
    case SQL_FLOAT:
      return sizeof(float);
    case SQL_DOUBLE:
      return sizeof(double);
    default:
      return 0;
  }
}

template <typename T>
T read_as(const char* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

std::string without_trailing_blanks(const char* data, size_t n) {
  while (n > 0 && data[n - 1] == ' ') --n;
  return std::string(data, n);
}

// The text of the value `var` holds (not NULL); false when a floating value
// is not a number.
bool column_text(const XSQLVAR& var, std::string* out) {
  const char* data = var.sqldata;
  switch (var.sqltype & ~1) {
    case SQL_TEXT:
      *out = without_trailing_blanks(data, var.sqllen);
      return true;
    case SQL_VARYING: {
      const short length = read_as<short>(data);
      if (length < 0 || length > var.sqllen) return false;
      out->assign(data + sizeof(short), length);
      return true;
    }
    case SQL_SHORT:
      *out = scaled_integer_text(read_as<ISC_SHORT>(data), var.sqlscale);
      return true;
    case SQL_LONG:
      *out = scaled_integer_text(read_as<ISC_LONG>(data), var.sqlscale);
      return true;
    case SQL_INT64:
      *out = scaled_integer_text(read_as<ISC_INT64>(data), var.sqlscale);
      return true;
    case SQL_FLOAT:
      return floating_text(read_as<float>(data), out);
    case SQL_DOUBLE:
      return floating_text(read_as<double>(data), out);
    default:
      return false;
  }
}

// The column's alias, or its name when it has none.
std::string name_of(const XSQLVAR& var) {
  const size_t n = static_cast<size_t>(std::clamp<short>(var.aliasname_length, 0, 31));
  return std::string(var.aliasname, n);
}

class EngineRows : public FirebirdRows {
 public:
  EngineRows(std::unique_ptr<StatementHandle> statement, Xsqlda columns)
      : statement_(std::move(statement)), columns_(std::move(columns)) {
    const size_t n = static_cast<size_t>(columns_->sqld);
    storage_.resize(n);
    indicators_.resize(n);
    texts_.resize(n);
    nulls_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      XSQLVAR& var = columns_->sqlvar[i];
      names_.push_back(name_of(var));
      const size_t bytes = column_bytes(var);
      if (bytes == 0 && status_.ok()) {
        status_ = Status::Invalid("Firebird: a coluna " + names_.back() +
                                  " e de um tipo que nao se le como texto");
      }
      storage_[i].resize(bytes / sizeof(ISC_INT64) + 1);
      var.sqldata = reinterpret_cast<char*>(storage_[i].data());
      var.sqlind = &indicators_[i];
    }
  }

  // Runs the query; a column that cannot be read is told by status() instead.
  Status Open() {
    if (!status_.ok()) return Status::Ok();
    ISC_STATUS_ARRAY status;
    if (isc_dsql_execute(status, &statement_->session().tr, statement_->get(), SQLDA_VERSION1,
                         nullptr) != 0) {
      return engine_error(status);
    }
    return Status::Ok();
  }

  bool Next() override {
    if (!status_.ok() || done_) return false;
    status_ = statement_->session().NeedTransaction();
    if (!status_.ok()) return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS fetched =
        isc_dsql_fetch(status, statement_->get(), SQLDA_VERSION1, columns_.get());
    if (fetched == 100) {
      done_ = true;
      return false;
    }
    if (fetched != 0) {
      status_ = engine_error(status);
      return false;
    }
    return ReadRow();
  }

  Status status() const override { return status_; }
  size_t column_count() const override { return names_.size(); }
  const std::string& column_name(size_t i) const override { return names_.at(i); }
  const std::string& text(size_t i) const override { return texts_.at(i); }
  bool is_null(size_t i) const override { return nulls_.at(i); }

 private:
  bool ReadRow() {
    for (size_t i = 0; i < names_.size(); ++i) {
      const XSQLVAR& var = columns_->sqlvar[i];
      nulls_[i] = (var.sqltype & 1) != 0 && indicators_[i] < 0;
      texts_[i].clear();
      if (!nulls_[i] && !column_text(var, &texts_[i])) {
        status_ = Status::Corrupt("Firebird: valor invalido na coluna " + names_[i]);
        return false;
      }
    }
    return true;
  }

  std::unique_ptr<StatementHandle> statement_;
  Xsqlda columns_;
  std::vector<std::vector<ISC_INT64>> storage_;  // where each column's value lands
  std::vector<short> indicators_;                // below 0: NULL
  std::vector<std::string> names_;
  std::vector<std::string> texts_;
  std::vector<bool> nulls_;
  Status status_;
  bool done_ = false;
};

}  // namespace

Status open_rows(std::shared_ptr<FirebirdSession> session, std::string_view sql,
                 std::unique_ptr<FirebirdRows>* out) {
  auto statement = std::make_unique<StatementHandle>(std::move(session));
  bool select = false;
  KAV_RETURN_IF_ERROR(statement->Prepare(sql, &select));
  if (!select) return Status::Invalid("Firebird: a consulta nao e um SELECT");
  Xsqlda columns;
  KAV_RETURN_IF_ERROR(statement->Describe(false, &columns));
  auto rows = std::make_unique<EngineRows>(std::move(statement), std::move(columns));
  KAV_RETURN_IF_ERROR(rows->Open());
  *out = std::move(rows);
  return Status::Ok();
}

}  // namespace kav
