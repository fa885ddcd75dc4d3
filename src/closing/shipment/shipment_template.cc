#include "closing/shipment/shipment_template.h"

#include "base/file_system.h"
#include "closing/shipment/shipment_names.h"
#include "platform/firebird.h"
#include "platform/zip_archive.h"

namespace kav {

Status write_shipment_template(const std::string& folder) {
  // The database is made in a folder of its own, as the member must be named.
  const std::string work = folder + "/KAV32.AIS.work";
  KAV_RETURN_IF_ERROR(remove_tree(work));
  KAV_RETURN_IF_ERROR(file_system().MakeFolder(work));
  FirebirdDatabase db;
  db.path = work + "/" + kTemplateMember;
  // Every shipment is a work file packed when complete: its pages need not
  // each wait for the disk.
  db.forced_writes = false;
  Status st = firebird_create(db, kShipmentPageSize);
  if (st.ok()) {
    st = zip_pack(folder + "/" + kShipmentTemplate, {db.path}, 9, kTemplatePassword, {});
  }
  const Status removed = remove_tree(work);
  return st.ok() ? removed : st;
}

}  // namespace kav
