// What the parts of the Firebird service share: the attachment and its
// transaction, the engine's errors as a Status, statement handles and the
// descriptions of their columns and parameters.
#pragma once

#include <ibase.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"
#include "platform/firebird.h"

namespace kav {

// One attachment. Queries and prepared statements keep it alive; a handle
// of 0 means detached (or no transaction open).
struct FirebirdSession {
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  int dialect = 1;

  bool attached() const { return db != 0; }
  // Invalid unless attached with a transaction open.
  Status NeedTransaction() const;
};

// The engine's error of `status` (all its lines, joined by " - ").
Status engine_error(const ISC_STATUS* status);

// A statement text the engine takes: not empty and at most 64 KiB less one.
Status check_sql(std::string_view sql);

struct XsqldaFree {
  void operator()(XSQLDA* da) const { std::free(da); }
};
using Xsqlda = std::unique_ptr<XSQLDA, XsqldaFree>;

// A statement of a session, prepared in its dialect; dropped with the object.
class StatementHandle {
 public:
  explicit StatementHandle(std::shared_ptr<FirebirdSession> session)
      : session_(std::move(session)) {}
  ~StatementHandle();
  StatementHandle(const StatementHandle&) = delete;
  StatementHandle& operator=(const StatementHandle&) = delete;

  // Prepares `sql` in the session's transaction; `*select` tells whether it
  // gives rows.
  Status Prepare(std::string_view sql, bool* select);
  // The columns (or, with `parameters`, the "?" parameters) of the statement.
  Status Describe(bool parameters, Xsqlda* out);

  isc_stmt_handle* get() { return &handle_; }
  FirebirdSession& session() { return *session_; }
  const std::shared_ptr<FirebirdSession>& shared_session() const { return session_; }

 private:
  Status StatementType(int* type);

  std::shared_ptr<FirebirdSession> session_;
  isc_stmt_handle handle_ = 0;
};

// Runs the SELECT `sql` and answers its rows.
Status open_rows(std::shared_ptr<FirebirdSession> session, std::string_view sql,
                 std::unique_ptr<FirebirdRows>* out);

// Prepares `sql` (not a SELECT) to be executed many times.
Status prepare_statement(std::shared_ptr<FirebirdSession> session, std::string_view sql,
                         std::unique_ptr<FirebirdStatement>* out);

}  // namespace kav
