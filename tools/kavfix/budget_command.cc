// kavfix budget: budget files and their values file for an installation.
#include <cstdio>
#include <string>

#include "budget_files.h"
#include "command.h"

namespace kav::kavfix {

namespace {

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) out.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

Status parse(const Args& args, std::string* folder, BudgetFilesSpec* spec) {
  uint64_t establishments = 3, procedures = 5;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    uint64_t n = 0;
    if (a == "--lf") {
      spec->crlf = false;
    } else if (a == "--sem-valores") {
      spec->values_file = false;
    } else if (a == "--competencia" && has_value) {
      spec->competence = args[++i];
    } else if (a == "--nome" && has_value) {
      spec->name = args[++i];
    } else if (a == "--versao" && has_value) {
      spec->version = args[++i];
    } else if (a == "--municipio" && has_value) {
      spec->municipality = args[++i];
    } else if (a == "--cnes" && has_value) {
      spec->establishments = split(args[++i]);
    } else if (a == "--procedimentos" && has_value) {
      for (const std::string& code : split(args[++i])) spec->procedures.push_back({code});
    } else if ((a == "--estabelecimentos" || a == "--num-procedimentos" || a == "--corrompe") &&
               has_value) {
      if (!parse_count(args[++i], 9, &n)) return Status::Invalid("numero invalido: " + args[i]);
      (a == "--estabelecimentos" ? establishments : a == "--num-procedimentos" ? procedures
                                                                             : spec->corrupt_line) = n;
    } else if (!a.empty() && a[0] != '-' && folder->empty()) {
      *folder = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (folder->empty()) return Status::Invalid("informe a pasta dos arquivos");
  if (spec->competence.empty()) return Status::Invalid("informe a competencia (--competencia AAAAMM)");
  if (spec->establishments.empty()) spec->establishments = synthetic_establishments(int(establishments));
  if (spec->procedures.empty()) spec->procedures = synthetic_procedures(int(procedures));
  return Status::Ok();
}

int run(const Args& args) {
  std::string folder;
  BudgetFilesSpec spec;
  Status st = parse(args, &folder, &spec);
  if (st.ok()) st = write_budget_files(folder, spec);
  if (st.ok())
    std::printf("orcamento %s/%s.IMP: %zu estabelecimentos x %zu procedimentos\n", folder.c_str(),
                spec.name.c_str(), spec.establishments.size(), spec.procedures.size());
  return command_status("budget", st);
}

}  // namespace

const Command kBudgetCommand = {
    "budget",
    "PASTA --competencia AAAAMM [opcoes]",
    "    Arquivo de orcamento do ZEMBRA (NOME.IMP, campos embaralhados, checagem\n"
    "    valida) e o seu arquivo de valores, um registro por estabelecimento e\n"
    "    procedimento.\n"
    "    --competencia AAAAMM      competencia aberta para a qual os arquivos sao feitos\n"
    "    --nome NOME               nome do arquivo de orcamento (padrao ORCAMENTO)\n"
    "    --cnes C1,C2,...          estabelecimentos (padrao: --estabelecimentos N sinteticos, 3)\n"
    "    --procedimentos P1,...    procedimentos de 9 digitos (padrao: --num-procedimentos N, 5)\n"
    "    --versao V                versao do ZEMBRA nos cabecalhos (padrao 03.10)\n"
    "    --municipio IBGE          municipio das linhas de valores (padrao 355030)\n"
    "    --corrompe LINHA          o registro da LINHA (o primeiro e a linha 2) leva checagem errada\n"
    "    --lf                      termina as linhas com LF (padrao: CR LF)\n"
    "    --sem-valores             nao grava o arquivo de valores",
    run,
};

}  // namespace kav::kavfix
