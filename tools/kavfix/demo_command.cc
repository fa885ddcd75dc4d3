// kavfix demo: the demo folder, an installation with a small kit.
#include <cstdio>
#include <string>

#include "command.h"
#include "demo.h"
#include "reference_kit.h"

namespace kav::kavfix {

namespace {

int run(const Args& args) {
  std::string dir, corrupt;
  bool force = false, loaded = false;
  Status st;
  for (size_t i = 0; i < args.size() && st.ok(); ++i) {
    const std::string& a = args[i];
    if (a == "--force") {
      force = true;
    } else if (a == "--carregada") {
      loaded = true;
    } else if (a == "--corrupt" && i + 1 < args.size()) {
      corrupt = args[++i];
    } else if (!a.empty() && a[0] != '-' && dir.empty()) {
      dir = a;
    } else {
      st = Status::Invalid("argumento invalido: " + a);
    }
  }
  if (st.ok() && dir.empty()) st = Status::Invalid("informe a pasta do demo");
  if (st.ok()) st = loaded ? make_loaded_demo(dir, force) : make_demo(dir, force);
  if (st.ok() && !corrupt.empty()) st = corrupt_kit_table(dir, corrupt);
  if (st.ok())
    std::printf("demo %scriado em %s: competencia %s, usuario A, senha K\n",
                loaded ? "carregado " : "", dir.c_str(), kDemoCompetence);
  return command_status("demo", st);
}

}  // namespace

const Command kDemoCommand = {
    "demo",
    "PASTA [--carregada] [--corrupt TABELA] [--force]",
    "    Pasta de demonstracao: uma instalacao municipal (SP, 355030) na competencia\n"
    "    fixa do demo com um kit de tabelas nacionais pequeno e sintetico, um kit\n"
    "    de cadastro (CNES) em TXTCNES/AAAAMM e um orcamento com seu arquivo de\n"
    "    valores em IMPORTA, para as importacoes de cadastro e de orcamento.\n"
    "    Usuarios A e U02 a U14, senha inicial \"K\".\n"
    "    --carregada         o demo com as tabelas ja carregadas, pronto para a\n"
    "                        consistencia: em vez do kit pequeno e dos arquivos a\n"
    "                        importar, o kit, o cadastro (8 estabelecimentos do\n"
    "                        municipio) e o orcamento de kavfix state, e a producao\n"
    "                        do mes (BPA-C, BPA-I, APAC e RAAS do movimento aberto,\n"
    "                        com historico) de kavfix production, algumas linhas\n"
    "                        com falhas\n"
    "    --corrupt TABELA    altera o valor de integridade da primeira linha de uma\n"
    "                        tabela do kit (S_PA.DBF, S_CDN.DBF, S_FXAPAC.DBF, ...)\n"
    "    --force             substitui uma instalacao existente em PASTA",
    run,
};

}  // namespace kav::kavfix
