#include "shell/common/cadcheck_version.h"

#include "platform/cadcheck_loader.h"
#include "shell/toolkit/message.h"

namespace kav {

std::string RET_VER_DLL(const std::string& folder) {
  std::string version;
  if (!CadcheckLibrary(folder).Version(&version).ok()) return "";
  return version;
}

bool VRF_VER_DLL(const std::string& folder) {
  const std::string version = RET_VER_DLL(folder);
  if (version >= kMinimumCadcheckVersion) return true;
  MENSAGEM(ESPEREBARRA, std::string("Versao ") + CadcheckLibrary::kFileName + " : " + version +
                            " invalida! atualize o KAV!");
  return false;
}

}  // namespace kav
