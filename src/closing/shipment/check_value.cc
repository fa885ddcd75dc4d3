#include "closing/shipment/check_value.h"

namespace kav {

Status make_check_value(CadcheckSession& library, const std::string& text, std::string* value) {
  std::string answer;
  KAV_RETURN_IF_ERROR(library.Encipher(text, &answer));
  const size_t marker = answer.find("FIM DA LINHA");
  if (marker == std::string::npos) return Status::Corrupt("CPT sem o fim da linha");
  answer.resize(marker);
  if (answer.size() > kCheckValueWidth) {
    return Status::Invalid("texto de verificacao longo demais (" + std::to_string(text.size()) +
                           " caracteres): " + text);
  }
  *value = std::move(answer);
  return Status::Ok();
}

Status test_check_value(CadcheckSession& library, const std::string& value, const std::string& text,
                        bool* belongs) {
  int32_t result = 0;
  KAV_RETURN_IF_ERROR(library.Verify(value, text, &result));
  *belongs = result == 1;
  return Status::Ok();
}

}  // namespace kav
