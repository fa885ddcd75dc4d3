// Firebird databases through the embedded engine of libfbclient: a database
// file is created and attached by its path, with no server. The engine keeps
// its lock and temporary files in a folder of ours, so two installations or
// two test runs never share them. Connection character set NONE: bytes pass
// unchanged. Every call answers a Status; errors carry the engine's text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav {

// The database administrator account the program uses; the embedded engine
// takes it on trust.
inline constexpr const char* kFirebirdUser = "SYSDBA";
inline constexpr const char* kFirebirdPassword = "plumtrove";

// Points FIREBIRD_LOCK and FIREBIRD_TMP at `folder` (made when missing) and
// arranges for the engine to shut down at exit. Must come before the first
// create or attach; a later call with another folder is refused.
Status firebird_use_folder(const std::string& folder);

struct FirebirdDatabase {
  std::string path;
  int dialect = 1;  // of every statement of the connection (1 or 3)
  // Kept in the file at its creation: every page written through to the
  // disk at once. Off for a work file that is packed when complete (the
  // packing syncs what it writes).
  bool forced_writes = true;
  std::string user = kFirebirdUser;
  std::string password = kFirebirdPassword;
};

// The rows of a query, read one at a time. Columns come back as text:
// integers plain, DOUBLE PRECISION and NUMERIC with exactly two decimals
// (rounded half away from zero, "." whatever the locale), CHAR without its
// trailing blanks, VARCHAR as stored, NULL as empty.
class FirebirdRows {
 public:
  virtual ~FirebirdRows() = default;
  // Moves to the next row; false at the end (or on error, see status()).
  virtual bool Next() = 0;
  virtual Status status() const = 0;
  virtual size_t column_count() const = 0;
  virtual const std::string& column_name(size_t i) const = 0;
  virtual const std::string& text(size_t i) const = 0;
  virtual bool is_null(size_t i) const = 0;
};

// A statement with "?" parameters, prepared once and executed many times
// in the connection's transaction. Parameters are given as text.
class FirebirdStatement {
 public:
  virtual ~FirebirdStatement() = default;
  virtual size_t parameter_count() const = 0;
  virtual Status Execute(const std::vector<std::string>& parameters) = 0;
};

// One attachment. Statements, prepared statements and queries run inside the
// transaction Begin started; Commit or Rollback ends it. Rows and prepared
// statements must be released before the transaction ends. A table made by
// CREATE TABLE is known only to the transactions begun after its own commit.
class FirebirdConnection {
 public:
  virtual ~FirebirdConnection() = default;
  virtual Status Begin() = 0;
  virtual Status Execute(std::string_view sql) = 0;
  virtual Status Prepare(std::string_view sql, std::unique_ptr<FirebirdStatement>* out) = 0;
  virtual Status Query(std::string_view sql, std::unique_ptr<FirebirdRows>* out) = 0;
  virtual Status Commit() = 0;
  virtual Status Rollback() = 0;
  // Rolls back an open transaction and detaches; the destructor does the same.
  virtual Status Detach() = 0;
};

// Creates an empty database file at `db.path` (which must not exist) in the
// dialect of `db`, with `page_size` and default character set NONE.
Status firebird_create(const FirebirdDatabase& db, int page_size);

Status firebird_attach(const FirebirdDatabase& db, std::unique_ptr<FirebirdConnection>* out);

// For tests: wraps a connection so that its `nth` statement (counting from 1
// every Execute and every execution of a prepared statement) fails with an
// error as the engine would give one, and the rest pass through.
std::unique_ptr<FirebirdConnection> failing_connection(std::unique_ptr<FirebirdConnection> inner,
                                                       int nth);

}  // namespace kav
