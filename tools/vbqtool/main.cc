// vbqtool: opens a shipment archive with its password and checks every
// row's check value, counts the rows of its tables, or shows a table.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "base/file_system.h"
#include "base/latin1.h"
#include "closing/shipment/opened_shipment.h"
#include "closing/shipment/shipment_names.h"
#include "closing/shipment/shipment_schema.h"
#include "closing/shipment/shipment_verifier.h"
#include "platform/cadcheck_loader.h"
#include "platform/firebird.h"
#include "platform/firebird_temporary_folder.h"

namespace kav {
namespace {

constexpr const char* kUsage =
    "uso: vbqtool check ARQUIVO.VBQ     testa o valor de verificacao de cada linha\n"
    "     vbqtool count ARQUIVO.VBQ     conta as linhas de cada tabela\n"
    "     vbqtool dump ARQUIVO.VBQ TABELA   mostra as linhas de uma tabela\n";

// A folder of this run for the unpacked database, removed at the end.
class WorkFolder {
 public:
  WorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vbqtool." +
            std::to_string(::getpid());
  }
  ~WorkFolder() { remove_tree(path_); }
  Status Make() {
    KAV_RETURN_IF_ERROR(remove_tree(path_));
    KAV_RETURN_IF_ERROR(file_system().MakeFolder(path_));
    return firebird_use_temporary_folder();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Ctrl+C or a TERM signal ends the tool at once (the engine passes them on
// to this handler), taking the unpacked copy with it.
char unpacked_copy[4096];
char work_path[4096];

void on_signal(int signal) {
  ::unlink(unpacked_copy);
  ::rmdir(work_path);
  ::_exit(128 + signal);
}

void end_on_signals(const std::string& work, const std::string& archive) {
  std::snprintf(work_path, sizeof work_path, "%s", work.c_str());
  std::snprintf(unpacked_copy, sizeof unpacked_copy, "%s/%s.GDB", work.c_str(),
                shipment_base_of(archive).c_str());
  struct sigaction action = {};
  action.sa_handler = on_signal;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

int check(OpenedShipment& shipment) {
  ShipmentVerdict verdict;
  const Status st = verify_shipment(shipment.db(), CadcheckLibrary::Installed(), &verdict);
  if (!st.ok()) {
    std::fprintf(stderr, "vbqtool: %s\n", latin1_to_utf8(st.message()).c_str());
    return 2;
  }
  for (const auto& [table, rows] : verdict.rows) {
    std::printf("%-16s %llu\n", table.c_str(), static_cast<unsigned long long>(rows));
  }
  if (!verdict.passed) {
    std::printf("REMESSA COM ERRO: tabela %s, linha %llu: %s\n", verdict.table.c_str(),
                static_cast<unsigned long long>(verdict.row), verdict.reason.c_str());
    return 1;
  }
  std::printf("REMESSA INTEGRA: %s\n", shipment.base_name().c_str());
  return 0;
}

// Runs `sql` and gives each row's columns to `row`.
Status each_row(OpenedShipment& shipment, const std::string& sql,
                const std::function<void(FirebirdRows&)>& row) {
  std::unique_ptr<FirebirdRows> rows;
  KAV_RETURN_IF_ERROR(shipment.db().Query(sql, &rows));
  while (rows->Next()) row(*rows);
  return rows->status();
}

Status count(OpenedShipment& shipment) {
  for (const ShipmentTable& table : shipment_tables()) {
    KAV_RETURN_IF_ERROR(each_row(shipment, std::string("SELECT COUNT(*) FROM ") + table.name,
                                 [&](FirebirdRows& rows) {
                                   std::printf("%-16s %s\n", table.name, rows.text(0).c_str());
                                 }));
  }
  return Status::Ok();
}

Status dump(OpenedShipment& shipment, const std::string& name) {
  const ShipmentTable* table = find_shipment_table(name);
  if (table == nullptr) return Status::NotFound("tabela desconhecida: " + name);
  std::string header;
  for (const ShipmentColumn& column : table->columns) {
    header += std::string(header.empty() ? "" : "|") + column.name;
  }
  std::printf("%s\n", header.c_str());
  return each_row(shipment, std::string("SELECT * FROM ") + table->name, [](FirebirdRows& rows) {
    std::string line;
    for (size_t i = 0; i < rows.column_count(); ++i) line += (i == 0 ? "" : "|") + rows.text(i);
    std::printf("%s\n", latin1_to_utf8(printable(line)).c_str());
  });
}

int run(const std::string& command, const std::string& archive, const std::string& table) {
  WorkFolder work;
  std::unique_ptr<OpenedShipment> shipment;
  Status st = work.Make();
  end_on_signals(work.path(), archive);
  if (st.ok()) st = OpenedShipment::Open(archive, work.path(), &shipment);
  if (st.ok()) st = shipment->db().Begin();
  if (st.ok()) {
    if (command == "check") return check(*shipment);
    st = command == "count" ? count(*shipment) : dump(*shipment, table);
  }
  if (st.ok()) return 0;
  std::fprintf(stderr, "vbqtool: %s\n", latin1_to_utf8(st.message()).c_str());
  return 2;
}

}  // namespace
}  // namespace kav

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const bool known =
      ((command == "check" || command == "count") && argc == 3) || (command == "dump" && argc == 4);
  if (!known) {
    std::fputs(kav::kUsage, command == "--help" ? stdout : stderr);
    return command == "--help" ? 0 : 2;
  }
  return kav::run(command, argv[2], argc == 4 ? argv[3] : "");
}
