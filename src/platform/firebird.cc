#include "platform/firebird.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "base/file_system.h"
#include "platform/firebird_session.h"

namespace kav {
namespace {

// The folder of the engine's lock and temporary files, once it is set.
struct EngineFolder {
  std::mutex mutex;
  std::string path;
};
EngineFolder& engine_folder() {
  static EngineFolder folder;
  return folder;
}

// The process that started the engine; a child forked from it has none of
// the engine's threads and must not shut it down at its exit.
pid_t& engine_process() {
  static pid_t pid = 0;
  return pid;
}

void shut_down_engine() {
  if (::getpid() == engine_process()) fb_shutdown(0, fb_shutrsn_exit_called);
}

// The engine catches SIGINT and SIGTERM and would drop every attachment on
// them; the program ends in its own order instead (close_request.h), so the
// engine's shutdown on a signal is refused.
int refuse_signal_shutdown(const int reason, const int, void*) {
  return reason == fb_shutrsn_signal ? 1 : 0;
}

Status need_engine_folder() {
  EngineFolder& folder = engine_folder();
  std::lock_guard<std::mutex> lock(folder.mutex);
  if (folder.path.empty()) {
    return Status::Invalid("Firebird: pasta de trabalho do banco de dados nao definida");
  }
  return Status::Ok();
}

Status make_private_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return Status::Ok();
  const int error = errno;
  if (error == EEXIST && is_folder(path)) return Status::Ok();
  return Status::SystemError(Status::Code::kIoError, "erro ao criar a pasta " + path, error);
}

bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

Status check_database(const FirebirdDatabase& db) {
  if (db.dialect != 1 && db.dialect != 3) {
    return Status::Invalid("Firebird: dialeto SQL " + std::to_string(db.dialect) + " invalido");
  }
  if (db.path.empty() || db.path.size() > 4095 || has_nul(db.path)) {
    return Status::Invalid("Firebird: caminho do banco de dados invalido");
  }
  if (db.user.size() > 255 || db.password.size() > 255 || has_nul(db.user) ||
      has_nul(db.password)) {
    return Status::Invalid("Firebird: usuario ou senha invalidos");
  }
  return Status::Ok();
}

// The parameters of an attachment or a creation, in the engine's layout.
class ParameterBlock {
 public:
  // Those of every attachment: the account, character set NONE, and the
  // embedded engine alone (never a server found on the machine).
  explicit ParameterBlock(const FirebirdDatabase& db) {
    Text(isc_dpb_user_name, db.user);
    Text(isc_dpb_password, db.password);
    Text(isc_dpb_lc_ctype, "NONE");
    Text(isc_dpb_config, "Providers=Engine12");
  }
  void Text(char item, std::string_view value) {  // at most 255 bytes
    bytes_ += item;
    bytes_ += static_cast<char>(value.size());
    bytes_.append(value);
  }
  void Number(char item, uint32_t value) {
    bytes_ += item;
    bytes_ += static_cast<char>(4);
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(value >> shift);
  }
  const char* data() const { return bytes_.data(); }
  short size() const { return static_cast<short>(bytes_.size()); }

 private:
  std::string bytes_ = std::string(1, static_cast<char>(isc_dpb_version1));
};

// Removes what a failed creation may have left at `path`.
void discard(const std::string& path) {
  if (path_exists(path)) (void)file_system().RemoveFile(path);
}

// The transaction of every connection: read and write, one snapshot, and a
// conflict with another attachment told at once instead of waited for.
struct TransactionBlock {  // the engine's layout of one database of a transaction
  isc_db_handle* db;
  long length;
  const char* parameters;
};
constexpr char kTransactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                                           isc_tpb_nowait};

class EngineConnection : public FirebirdConnection {
 public:
  explicit EngineConnection(std::shared_ptr<FirebirdSession> session)
      : session_(std::move(session)) {}
  ~EngineConnection() override { (void)Detach(); }

  Status Begin() override {
    if (!session_->attached()) return Status::Invalid("Firebird: banco de dados nao conectado");
    if (session_->tr != 0) return Status::Invalid("Firebird: ja existe uma transacao aberta");
    TransactionBlock block{&session_->db, sizeof kTransactionParameters, kTransactionParameters};
    ISC_STATUS_ARRAY status;
    if (isc_start_multiple(status, &session_->tr, 1, &block) != 0) return engine_error(status);
    return Status::Ok();
  }

  Status Execute(std::string_view sql) override {
    KAV_RETURN_IF_ERROR(check_sql(sql));
    KAV_RETURN_IF_ERROR(session_->NeedTransaction());
    const std::string text(sql);
    ISC_STATUS_ARRAY status;
    if (isc_dsql_execute_immediate(status, &session_->db, &session_->tr,
                                   static_cast<unsigned short>(text.size()), text.c_str(),
                                   static_cast<unsigned short>(session_->dialect), nullptr) != 0) {
      return engine_error(status);
    }
    return Status::Ok();
  }

  Status Prepare(std::string_view sql, std::unique_ptr<FirebirdStatement>* out) override {
    return prepare_statement(session_, sql, out);
  }

  Status Query(std::string_view sql, std::unique_ptr<FirebirdRows>* out) override {
    return open_rows(session_, sql, out);
  }

  Status Commit() override {
    KAV_RETURN_IF_ERROR(session_->NeedTransaction());
    ISC_STATUS_ARRAY status;
    if (isc_commit_transaction(status, &session_->tr) != 0) return engine_error(status);
    return Status::Ok();
  }

  Status Rollback() override {
    KAV_RETURN_IF_ERROR(session_->NeedTransaction());
    ISC_STATUS_ARRAY status;
    if (isc_rollback_transaction(status, &session_->tr) != 0) return engine_error(status);
    return Status::Ok();
  }

  Status Detach() override {
    if (!session_->attached()) return Status::Ok();
    if (session_->tr != 0) KAV_RETURN_IF_ERROR(Rollback());
    ISC_STATUS_ARRAY status;
    if (isc_detach_database(status, &session_->db) != 0) return engine_error(status);
    return Status::Ok();
  }

 private:
  std::shared_ptr<FirebirdSession> session_;
};

}  // namespace

Status firebird_use_folder(const std::string& folder) {
  if (folder.empty() || has_nul(folder)) return Status::Invalid("Firebird: pasta invalida");
  std::string full;
  KAV_RETURN_IF_ERROR(file_system().AbsolutePath(folder, &full));
  full = normal_path(full);
  EngineFolder& engine = engine_folder();
  std::lock_guard<std::mutex> lock(engine.mutex);
  if (!engine.path.empty()) {
    if (engine.path == full) return Status::Ok();
    return Status::Invalid("Firebird: o banco de dados ja usa a pasta " + engine.path);
  }
  KAV_RETURN_IF_ERROR(make_private_folder(full));
  if (::setenv("FIREBIRD_LOCK", full.c_str(), 1) != 0 ||
      ::setenv("FIREBIRD_TMP", full.c_str(), 1) != 0) {
    return Status::SystemError(Status::Code::kIoError, "Firebird: erro ao definir a pasta", errno);
  }
  ISC_STATUS_ARRAY status;
  if (fb_shutdown_callback(status, refuse_signal_shutdown, fb_shut_confirmation, nullptr) != 0) {
    return engine_error(status);
  }
  engine_process() = ::getpid();
  std::atexit(shut_down_engine);
  engine.path = full;
  return Status::Ok();
}

Status firebird_create(const FirebirdDatabase& db, int page_size) {
  KAV_RETURN_IF_ERROR(need_engine_folder());
  KAV_RETURN_IF_ERROR(check_database(db));
  if (page_size != 4096 && page_size != 8192 && page_size != 16384) {
    return Status::Invalid("Firebird: tamanho de pagina " + std::to_string(page_size) +
                           " invalido");
  }
  if (path_exists(db.path)) return Status::Invalid("Firebird: o arquivo " + db.path + " ja existe");
  ParameterBlock parameters(db);
  parameters.Text(isc_dpb_set_db_charset, "NONE");
  parameters.Number(isc_dpb_page_size, static_cast<uint32_t>(page_size));
  parameters.Number(isc_dpb_sql_dialect, static_cast<uint32_t>(db.dialect));
  parameters.Number(isc_dpb_force_write, db.forced_writes ? 1 : 0);
  isc_db_handle handle = 0;
  ISC_STATUS_ARRAY status;
  if (isc_create_database(status, 0, db.path.c_str(), &handle, parameters.size(), parameters.data(),
                          0) != 0 ||
      isc_detach_database(status, &handle) != 0) {
    const Status failed = engine_error(status);
    discard(db.path);
    return failed;
  }
  return Status::Ok();
}

Status firebird_attach(const FirebirdDatabase& db, std::unique_ptr<FirebirdConnection>* out) {
  KAV_RETURN_IF_ERROR(need_engine_folder());
  KAV_RETURN_IF_ERROR(check_database(db));
  auto session = std::make_shared<FirebirdSession>();
  session->dialect = db.dialect;
  const ParameterBlock parameters(db);
  ISC_STATUS_ARRAY status;
  if (isc_attach_database(status, 0, db.path.c_str(), &session->db, parameters.size(),
                          parameters.data()) != 0) {
    return engine_error(status);
  }
  *out = std::make_unique<EngineConnection>(std::move(session));
  return Status::Ok();
}

}  // namespace kav
