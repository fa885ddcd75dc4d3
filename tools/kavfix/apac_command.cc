// kavfix apac: a synthetic APAC file for an installation's import folder.
#include <algorithm>
#include <cstdio>
#include <string>

#include "apac_file_writer.h"
#include "command.h"

namespace kav::kavfix {

namespace {

Status parse(const Args& args, std::string* dir, ApacFileOptions* o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--arquivo" || a == "--nome" || a == "--layout" ||
                        a == "--origem" || a == "--apacs" || a == "--linhas" || a == "--seed" ||
                        a == "--faltas";
    if (valued && i + 1 >= args.size()) return Status::Invalid(a + " sem valor");
    uint64_t n = 0;
    if (a == "--arquivo") {
      o->output = args[++i];
    } else if (a == "--nome") {
      o->name = args[++i];
    } else if (a == "--layout") {
      const std::string& v = args[++i];
      if (v != "atual" && v != "antigo")
        return Status::Invalid("--layout deve ser atual ou antigo: " + v);
      o->layout = v == "atual" ? ApacLayout::kCurrent : ApacLayout::kFormer;
    } else if (a == "--origem") {
      const std::string& v = args[++i];
      if (v != "APA" && v != "QJR") return Status::Invalid("--origem deve ser APA ou QJR: " + v);
      o->origin = v == "APA" ? ApacOrigin::kApa : ApacOrigin::kQjr;
    } else if (a == "--apacs" || a == "--linhas" || a == "--seed") {
      if (!parse_count(args[++i], 9, &n))
        return Status::Invalid(a + " deve ser um numero de ate 9 digitos: " + args[i]);
      if (a == "--apacs") o->apacs = n;
      else if (a == "--seed") o->seed = n;
      else o->max_lines = int(std::min<uint64_t>(n, 1000));
    } else if (a == "--faltas") {
      KAV_RETURN_IF_ERROR(parse_apac_file_faults(args[++i], &o->faults));
    } else if (a == "--controle-errado") {
      o->wrong_control = true;
    } else if (!a.empty() && a[0] != '-' && dir->empty()) {
      *dir = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (dir->empty()) return Status::Invalid("informe a pasta da instalacao");
  return Status::Ok();
}

int run(const Args& args) {
  std::string dir;
  ApacFileOptions o;
  Status st = parse(args, &dir, &o);
  if (!st.ok()) return command_status("apac", st);
  ApacFileReport r;
  st = write_apac_file(
      dir, o,
      [](uint64_t apacs, uint64_t total) {
        std::printf("%10llu de %llu APACs\n", static_cast<unsigned long long>(apacs),
                    static_cast<unsigned long long>(total));
        std::fflush(stdout);
      },
      &r);
  if (st.ok())
    std::printf(
        "arquivo de APAC %s: competencia %s, %llu APACs, %llu linhas de procedimento, "
        "campo de controle %04d\n",
        r.path.c_str(), r.competence.c_str(), static_cast<unsigned long long>(r.apacs),
        static_cast<unsigned long long>(r.procedures), r.control);
  return command_status("apac", st);
}

}  // namespace

const Command kApacCommand = {
    "apac",
    "PASTA [--arquivo CAMINHO | --nome NOME] [--layout atual|antigo] [--origem APA|QJR]\n"
    "            [--apacs N] [--linhas N] [--seed S] [--faltas TIPO:P,...] [--controle-errado]",
    "    Arquivo de APAC para a importacao de uma instalacao de kavfix state, ou de um\n"
    "    demo depois das importacoes de cadastro e de orcamento: APACs dos\n"
    "    estabelecimentos e procedimentos da pasta na competencia aberta, cada tipo de\n"
    "    parte variavel por vez, com o campo de controle que confere.\n"
    "    --arquivo CAMINHO  o arquivo (padrao: IMPORTA/AP<NOME>.<MES> da pasta)\n"
    "    --nome NOME        o que o operador digita depois de AP (padrao KAVFIX)\n"
    "    --layout L         atual (linhas 01, 13, 14 e parte variavel; padrao) ou antigo\n"
    "    --origem O         APA (#APAC, padrao) ou QJR (#QJRT)\n"
    "    --apacs N          APACs (padrao 1000, ate 2000000)\n"
    "    --linhas N         a APAC i tem 1 + (i mod N) linhas de procedimento (padrao 12,\n"
    "                       ate 95; acima de 90 a importacao rejeita a APAC)\n"
    "    --seed S           semente (padrao 2026)\n"
    "    --controle-errado  campo de controle errado por um\n"
    "    --faltas T:P,...   parte (% inteiro) das APACs com cada falta, ate 50% no total:\n"
    "                         repetida     corpo repetido (000001; layout atual)\n"
    "                         principal    procedimento principal repetido (000002; atual)\n"
    "                         secundario   procedimento secundario repetido (000003; atual)\n"
    "                         continuacao  digito de continuacao X (layout antigo)\n"
    "                         quantidade   quantidade de sete digitos (1000000)\n"
    "                         uf           UF de outro estado (a importacao e cancelada)",
    run,
};

}  // namespace kav::kavfix
