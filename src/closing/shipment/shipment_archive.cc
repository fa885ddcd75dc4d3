#include "closing/shipment/shipment_archive.h"

#include "closing/shipment/shipment_names.h"

namespace kav {

Status unpack_template(const std::string& program_folder, const std::string& folder,
                       const std::string& name) {
  return zip_extract(program_folder + "/" + kShipmentTemplate, kTemplateMember, kTemplatePassword,
                     folder, name);
}

Status pack_shipment(const std::string& database, const std::string& archive,
                     const ZipProgress& progress) {
  return zip_pack(archive, {database}, 9, RET_SENHA_VBQ(shipment_base_of(archive), ""), progress);
}

}  // namespace kav
