#include "release_notes.h"

#include <string_view>

#include "base/replacing_file.h"
#include "installation.h"

namespace kav::kavfix {

namespace {

// "%V" stands for the version.
constexpr std::string_view kNotes[] = {
    "KAV/SUS - PROCESSAMENTO DA PRODUÇÃO AMBULATORIAL DO SUS",
    "NOTAS DA VERSÃO %V",
    "",
    "1. O QUE JÁ FUNCIONA",
    "",
    "   - Identificação do usuário (F8 imprime estas notas), troca de senha",
    "     e autorizações de uso.",
    "   - Menu inicial com as seis áreas e a saída; F1 mostra a ajuda da tela",
    "     e F12 lista os relatórios gerados e este arquivo.",
    "   - Cadastro: Tabelas Nacionais (as tabelas de códigos do kit BDKAV,",
    "     procedimentos, valores vigentes e sua consistência, CID 10,",
    "     municípios, rubricas, CEPs, faixas de APAC e RAAS, consistência",
    "     do BDKAV, versão mínima) e Numeração de APAC.",
    "   - As duas importações: IMP.TXT CNES e Terceiros Brasil (DE-PARA) e",
    "     Importação de Orçamento Ambulatorial (arquivos do ZEMBRA).",
    "   - Orçamento: Exportação de Orçamento Ambulatorial.",
    "   - Operador: Indexação, Troca de Senha, Autorizações de Uso e Tipo de",
    "     Impressora.",
    "   - Pasta só com as tabelas nacionais: consulta das tabelas.",
    "",
    "2. NOVIDADES DESTA VERSÃO",
    "",
    "   - F1 em qualquer tela mostra o que a tela faz e as suas teclas.",
    "   - Estas notas (LERNOTAS.TXT) vêm com a instalação.",
    "   - Uma só cópia do programa por pasta: a segunda é recusada.",
    "   - O orçamento e a tabela de valores são gravados juntos: uma falha",
    "     no meio da importação deixa os anteriores como estavam.",
    "   - Os erros do sistema aparecem em português; o detalhe vai para",
    "     KAV32.LOG.",
    "   - A lista do F12 não mostra mais as tabelas e índices iniciados",
    "     por R.",
    "",
    "3. AINDA EM DESENVOLVIMENTO",
    "",
    "   As opções abaixo respondem \"ROTINA EM DESENVOLVIMENTO\":",
    "   - Cadastro: CNES - Consulta, Mantenedora - Consulta, Fornecedores",
    "     ANVISA e Tabela Região de Saúde.",
    "   - Orçamento: Consulta do Orçamento (FPO) e as emissões de",
    "     acompanhamento (estabelecimentos, município/UF).",
    "   - Produção: todas as opções (consultas de BPA-C e BPA-I,",
    "     importações de BPA e de APAC/RAAS, situação, estatística,",
    "     pesquisas de APAC e RAAS, consistência).",
    "   - Dif.Pagto.: todas as opções.",
    "   - Vlr.Bruto: todas as opções (cálculo, emissões e arquivo do GEFX).",
    "   - Operador: Nova Competência, Backup e Restauração de Arquivos,",
    "     Configura Gestor, Relatórios Gerenciais, Importação de Fornecedores",
    "     ANVISA, Revogar Óbito em APAC, Base de Dados VBQ e Opções do Sistema.",
};

}  // namespace

std::string release_notes() {
  std::string text;
  for (std::string_view line : kNotes) {
    std::string l(line);
    if (const size_t at = l.find("%V"); at != std::string::npos) l.replace(at, 2, program_version());
    text += l + "\r\n";
  }
  return text;
}

Status write_release_notes(const std::string& folder) {
  return replace_file_contents(folder + "/" + kReleaseNotesFile, release_notes());
}

}  // namespace kav::kavfix
