#include "intake/bpa_import/bpa_header_screen.h"

#include <memory>
#include <string_view>

#include "base/file_system.h"
#include "base/latin1.h"
#include "base/val.h"
#include "intake/import_screen/control_field_prompt.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

std::string FHASHEAD(const std::string& path, const std::string& name, BpaHeader* header) {
  std::unique_ptr<OpenFile> file;
  char bytes[kBpaHeaderBytes];
  size_t got = 0;
  if (!file_system().Open(path, OpenMode::kRead, false, &file).ok() ||
      !file->ReadAt(0, sizeof bytes, bytes, &got).ok()) {
    MENSAGEM(ESPERE, "IMPOSSIVEL ABRIR " + name);
    return "ERRO";
  }
  const std::string_view first(bytes, got);
  if (!recognise_bpa_header(first, header)) {
    MENSAGEM(ESPERE, "lidos " + std::to_string(got) + " cabec " + printable(first.substr(0, 8)));
    MENSAGEM(ESPERE, name + " - INEXISTE O HEADER PADRAO DO BPA");
    return "ERRO";
  }
  return header->layout == BpaLayout::kCurrent ? "NOVO" : "ANTIGO";
}

bool FSHOWHEAD(const BpaHeader& h) {
  const Attr a = current_scheme().normal;
  const std::string_view c = h.competence();
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {8, "COMPETENCIA : " + std::string(c.substr(4, 2)) + "/" + std::string(c.substr(0, 4))},
      {10, "ORGAO RESPONSAVEL PELA DIGITACAO"},
      {11, "  NOME  : " + std::string(h.body_name())},
      {12, "  SIGLA : " + std::string(h.body_abbreviation()) +
               "   CNPJ : " + std::string(h.body_cnpj())},
      {14, "SECRETARIA DE SAUDE DESTINO DOS REGISTROS"},
      {15, "  " + std::string(h.destination()) + " (" + std::string(1, h.destination_kind()) + ")"},
      {17, "REGISTROS GRAVADOS : " + std::string(h.records())},
      {18, "BPA(s)             : " + std::string(h.sheets())},
  };
  for (const auto& l : lines) screen().put(l.row, 5, printable(l.text), a);
  return confirm_control_field(20, 5, static_cast<int>(val_int(h.control())), false);
}

}  // namespace kav
