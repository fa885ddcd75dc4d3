// A statement with "?" parameters, prepared once and executed many times;
// every parameter goes in as text and the engine converts it to the
// column's type.
#include <limits>

#include "platform/firebird_session.h"

namespace kav {
namespace {

class EngineStatement : public FirebirdStatement {
 public:
  EngineStatement(std::unique_ptr<StatementHandle> statement, Xsqlda parameters)
      : statement_(std::move(statement)), parameters_(std::move(parameters)) {}

  size_t parameter_count() const override { return static_cast<size_t>(parameters_->sqld); }

  Status Execute(const std::vector<std::string>& parameters) override {
    if (parameters.size() != parameter_count()) {
      return Status::Invalid("Firebird: o comando espera " + std::to_string(parameter_count()) +
                             " parametros e recebeu " + std::to_string(parameters.size()));
    }
    KAV_RETURN_IF_ERROR(statement_->session().NeedTransaction());
    for (size_t i = 0; i < parameters.size(); ++i) {
      KAV_RETURN_IF_ERROR(Bind(i, parameters[i]));
    }
    ISC_STATUS_ARRAY status;
    if (isc_dsql_execute(status, &statement_->session().tr, statement_->get(), SQLDA_VERSION1,
                         parameters_.get()) != 0) {
      return engine_error(status);
    }
    return Status::Ok();
  }

 private:
  Status Bind(size_t i, const std::string& value) {
    if (value.size() > static_cast<size_t>(std::numeric_limits<ISC_SHORT>::max())) {
      return Status::Invalid("Firebird: parametro " + std::to_string(i + 1) +
                             " com mais de 32767 bytes");
    }
    XSQLVAR& var = parameters_->sqlvar[i];
    var.sqltype = SQL_TEXT;
    var.sqlsubtype = 0;  // character set NONE: the bytes as they are
    var.sqlscale = 0;
    var.sqllen = static_cast<ISC_SHORT>(value.size());
    var.sqldata = const_cast<char*>(value.data());
    var.sqlind = nullptr;
    return Status::Ok();
  }

  std::unique_ptr<StatementHandle> statement_;
  Xsqlda parameters_;
};

}  // namespace

Status prepare_statement(std::shared_ptr<FirebirdSession> session, std::string_view sql,
                         std::unique_ptr<FirebirdStatement>* out) {
  auto statement = std::make_unique<StatementHandle>(std::move(session));
  bool select = false;
  KAV_RETURN_IF_ERROR(statement->Prepare(sql, &select));
  if (select) return Status::Invalid("Firebird: um SELECT se le com uma consulta");
  Xsqlda parameters;
  KAV_RETURN_IF_ERROR(statement->Describe(true, &parameters));
  *out = std::make_unique<EngineStatement>(std::move(statement), std::move(parameters));
  return Status::Ok();
}

}  // namespace kav
