// A shipment archive opened for reading: its one database member unpacked
// with the shipment's password into a work folder (under the name the
// archive's own name gives, never a path stored in the archive) and
// attached. The unpacked copy is removed when the object goes.
#pragma once

#include <memory>
#include <string>

#include "base/status.h"
#include "platform/firebird.h"

namespace kav {

class OpenedShipment {
 public:
  // `work_folder` must exist; the engine's folder must have been chosen.
  static Status Open(const std::string& archive, const std::string& work_folder,
                     std::unique_ptr<OpenedShipment>* out);
  ~OpenedShipment();
  OpenedShipment(const OpenedShipment&) = delete;
  OpenedShipment& operator=(const OpenedShipment&) = delete;

  FirebirdConnection& db() { return *db_; }
  const std::string& base_name() const { return base_name_; }

 private:
  OpenedShipment(std::string base_name, std::string database);

  std::string base_name_;
  std::string database_;
  std::unique_ptr<FirebirdConnection> db_;
};

}  // namespace kav
