#include "closing/shipment/opened_shipment.h"

#include <vector>

#include "base/file_system.h"
#include "closing/shipment/shipment_names.h"
#include "platform/zip_archive.h"

namespace kav {

namespace {

// The largest database a shipment may unpack to: a large state's month is a
// few gigabytes.
constexpr uint64_t kShipmentDatabaseLimit = uint64_t(64) << 30;

// A member name that could not leave the work folder.
bool bare_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

}  // namespace

OpenedShipment::OpenedShipment(std::string base_name, std::string database)
    : base_name_(std::move(base_name)), database_(std::move(database)) {}

OpenedShipment::~OpenedShipment() {
  if (db_ != nullptr) db_->Detach();
  db_.reset();
  file_system().RemoveFile(database_);
}

Status OpenedShipment::Open(const std::string& archive, const std::string& work_folder,
                            std::unique_ptr<OpenedShipment>* out) {
  std::vector<std::string> members;
  KAV_RETURN_IF_ERROR(zip_list(archive, &members));
  if (members.size() != 1 || !bare_name(members[0])) {
    return Status::Corrupt(kav::base_name(archive) +
                           ": a remessa deve conter um so banco de dados");
  }
  const std::string base = shipment_base_of(archive);
  const std::string database_name = base + ".GDB";
  std::unique_ptr<OpenedShipment> shipment(
      new OpenedShipment(base, work_folder + "/" + database_name));
  const Status unpacked = zip_extract(archive, members[0], RET_SENHA_VBQ(base, ""), work_folder,
                                      database_name, kShipmentDatabaseLimit);
  if (!unpacked.ok()) {
    return Status::Corrupt(kav::base_name(archive) + ": " + unpacked.message());
  }
  FirebirdDatabase db;
  db.path = shipment->database_;
  KAV_RETURN_IF_ERROR(firebird_attach(db, &shipment->db_));
  *out = std::move(shipment);
  return Status::Ok();
}

}  // namespace kav
