#include "platform/firebird_session.h"

#include <cerrno>
#include <vector>

namespace kav {
namespace {

// What kind of failure an entry of a status vector makes of the whole; the
// first row found in the vector wins, anything else is an I/O error.
struct ErrorKind {
  ISC_STATUS argument;  // isc_arg_gds or isc_arg_unix
  ISC_STATUS value;
  Status::Code code;
};
constexpr ErrorKind kErrorKinds[] = {
    {isc_arg_unix, ENOENT, Status::Code::kNotFound},
    {isc_arg_gds, isc_lock_conflict, Status::Code::kInUse},
    {isc_arg_gds, isc_deadlock, Status::Code::kInUse},
    {isc_arg_gds, isc_lock_timeout, Status::Code::kInUse},
    {isc_arg_gds, isc_obj_in_use, Status::Code::kInUse},
    {isc_arg_gds, isc_already_opened, Status::Code::kInUse},  // by another process
    {isc_arg_gds, isc_bad_db_format, Status::Code::kCorrupt},
    {isc_arg_gds, isc_db_corrupt, Status::Code::kCorrupt},
    {isc_arg_gds, isc_bad_checksum, Status::Code::kCorrupt},
    {isc_arg_gds, isc_wrong_ods, Status::Code::kCorrupt},
    {isc_arg_gds, isc_badodsver, Status::Code::kCorrupt},
    {isc_arg_gds, isc_dsql_error, Status::Code::kInvalid},
    {isc_arg_gds, isc_convert_error, Status::Code::kInvalid},
};

// The (argument, value) pairs of the errors of `status`, warnings left out.
std::vector<std::pair<ISC_STATUS, ISC_STATUS>> error_entries(const ISC_STATUS* status) {
  std::vector<std::pair<ISC_STATUS, ISC_STATUS>> out;
  size_t i = 0;
  while (i + 1 < ISC_STATUS_LENGTH && status[i] != isc_arg_end && status[i] != isc_arg_warning) {
    out.emplace_back(status[i], status[i + 1]);
    i += status[i] == isc_arg_cstring ? 3 : 2;
  }
  return out;
}

std::string engine_text(const ISC_STATUS* status) {
  std::string text;
  char line[1024];
  const ISC_STATUS* next = status;
  while (fb_interpret(line, sizeof line, &next) > 0) {
    if (!text.empty()) text += " - ";
    text += line;
  }
  return text.empty() ? "erro desconhecido do banco de dados Firebird" : text;
}

}  // namespace

Status FirebirdSession::NeedTransaction() const {
  if (!attached()) return Status::Invalid("Firebird: banco de dados nao conectado");
  if (tr == 0) return Status::Invalid("Firebird: nenhuma transacao aberta");
  return Status::Ok();
}

Status engine_error(const ISC_STATUS* status) {
  const auto entries = error_entries(status);
  Status::Code code = Status::Code::kIoError;
  bool found = false;
  for (const ErrorKind& kind : kErrorKinds) {
    for (const auto& [argument, value] : entries) {
      found = found || (argument == kind.argument && value == kind.value);
    }
    if (found) {
      code = kind.code;
      break;
    }
  }
  int error_number = 0;
  for (const auto& [argument, value] : entries) {
    if (argument == isc_arg_unix) error_number = static_cast<int>(value);
  }
  return Status::SystemError(code, engine_text(status), error_number);
}

Status check_sql(std::string_view sql) {
  if (sql.empty()) return Status::Invalid("Firebird: comando SQL vazio");
  if (sql.size() > 65535) return Status::Invalid("Firebird: comando SQL com mais de 65535 bytes");
  return Status::Ok();
}

StatementHandle::~StatementHandle() {
  if (handle_ == 0 || !session_->attached()) return;  // a detach drops every statement
  ISC_STATUS_ARRAY status;
  isc_dsql_free_statement(status, &handle_, DSQL_drop);
}

Status StatementHandle::Prepare(std::string_view sql, bool* select) {
  KAV_RETURN_IF_ERROR(check_sql(sql));
  KAV_RETURN_IF_ERROR(session_->NeedTransaction());
  ISC_STATUS_ARRAY status;
  if (isc_dsql_allocate_statement(status, &session_->db, &handle_) != 0) {
    return engine_error(status);
  }
  const std::string text(sql);
  if (isc_dsql_prepare(status, &session_->tr, &handle_, static_cast<unsigned short>(text.size()),
                       text.c_str(), static_cast<unsigned short>(session_->dialect),
                       nullptr) != 0) {
    return engine_error(status);
  }
  int type = 0;
  KAV_RETURN_IF_ERROR(StatementType(&type));
  *select = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
  return Status::Ok();
}

Status StatementHandle::StatementType(int* type) {
  const ISC_SCHAR item = isc_info_sql_stmt_type;
  ISC_SCHAR answer[16];
  ISC_STATUS_ARRAY status;
  if (isc_dsql_sql_info(status, &handle_, 1, &item, sizeof answer, answer) != 0) {
    return engine_error(status);
  }
  if (answer[0] != isc_info_sql_stmt_type) {
    return Status::IoError("Firebird: tipo do comando nao informado");
  }
  const short length = static_cast<short>(isc_vax_integer(answer + 1, 2));
  if (length < 1 || length > 4) return Status::IoError("Firebird: tipo do comando nao informado");
  *type = static_cast<int>(isc_vax_integer(answer + 3, length));
  return Status::Ok();
}

Status StatementHandle::Describe(bool parameters, Xsqlda* out) {
  short room = 1;
  for (;;) {
    Xsqlda da(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(room))));
    if (da == nullptr) return Status::IoError("Firebird: memoria insuficiente");
    da->version = SQLDA_VERSION1;
    da->sqln = room;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS failed =
        parameters ? isc_dsql_describe_bind(status, &handle_, SQLDA_VERSION1, da.get())
                   : isc_dsql_describe(status, &handle_, SQLDA_VERSION1, da.get());
    if (failed != 0) return engine_error(status);
    if (da->sqld <= da->sqln) {
      *out = std::move(da);
      return Status::Ok();
    }
    room = da->sqld;
  }
}

}  // namespace kav
