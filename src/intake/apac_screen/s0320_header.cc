#include "intake/apac_screen/s0320_header.h"

#include <memory>
#include <optional>

#include "base/competence.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "base/val.h"
#include "intake/import_screen/control_field_prompt.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr int kMonthsBack = 3;

}  // namespace

std::string FHASHEAD(const std::string& path, const std::string& name, ApacFileHeader* header) {
  std::unique_ptr<OpenFile> file;
  char bytes[kApacHeaderBytes];
  size_t got = 0;
  if (!file_system().Open(path, OpenMode::kRead, false, &file).ok() ||
      !file->ReadAt(0, sizeof bytes, bytes, &got).ok()) {
    MENSAGEM(ESPERE, "IMPOSSIVEL ABRIR " + printable(name));
    return "ERRO";
  }
  if (!recognise_apac_header(std::string_view(bytes, got), header)) {
    MENSAGEM(ESPERE, printable(name) + " - INEXISTE O HEADER PADRAO DO SISTEMA");
    return "ERRO";
  }
  return header->layout == ApacLayout::kCurrent ? "NOVO" : "ANTIGO";
}

bool FSHOWHEAD(const ApacFileHeader& h, const std::string& name, ApacMode mode,
               std::string_view open_competence) {
  const std::string_view c = h.competence();
  if (mode == ApacMode::kSubstitution && c != open_competence) {
    MENSAGEM(ESPERE, "Substituicao permitida somente para o movimento atual");
    return false;
  }
  const auto text = [&](HeaderField f) { return printable(h.field(f)); };
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {7, "ARQUIVO     : " + printable(name)},
      {8, "COMPETENCIA : " + printable(c.substr(0, 4)) + "/" + printable(c.substr(4, 2))},
      {10, "ORGAO RESPONSAVEL PELA DIGITACAO"},
      {11, "  NOME  : " + text(kApacBodyName)},
      {12, "  SIGLA : " + text(kApacBodyAbbreviation) + "   CNPJ : " + text(kApacBodyCnpj)},
      {14, "SECRETARIA DE SAUDE DESTINO DOS REGISTROS"},
      {15, "  " + text(kApacDestination) + " (" + text(kApacDestinationKind) + ")"},
      {17, "REGISTROS GRAVADOS : " + text(kApacRecords)},
  };
  for (const auto& l : lines) screen().put(l.row, 5, l.text, current_scheme().normal);
  return confirm_control_field(20, 5, static_cast<int>(val_int(h.control())), true);
}

std::vector<std::string> apac_window_refusal(std::string_view competence,
                                             std::string_view open_competence) {
  const std::optional<Competence> file = Competence::parse(competence);
  const std::optional<Competence> open = Competence::parse(open_competence);
  const int back = file && open ? months_between(*file, *open) : -1;
  if (back >= 0 && back <= kMonthsBack && competence >= "200801") return {};
  std::vector<std::string> out = {"PROCESSANDO " + std::string(open_competence) +
                                      " : COMPETENCIA DO ARQUIVO " + printable(competence),
                                  "DATA FORA DO LIMITE DA PRODUCAO - IMPORTACAO CANCELADA"};
  if (val_int(competence.substr(0, 4)) <= 2007)
    out.push_back("COMPETENCIA DEVE SER 2008 OU MAIOR!");
  return out;
}

}  // namespace kav
