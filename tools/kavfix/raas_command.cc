// kavfix raas: a synthetic RAAS file for an installation's import folder.
#include <algorithm>
#include <cstdio>
#include <string>

#include "command.h"
#include "raas_file_writer.h"

namespace kav::kavfix {

namespace {

Status parse(const Args& args, std::string* dir, RaasFileOptions* o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--arquivo" || a == "--nome" || a == "--competencia" ||
                        a == "--registros" || a == "--linhas" || a == "--seed" ||
                        a == "--faltas";
    if (valued && i + 1 >= args.size()) return Status::Invalid(a + " sem valor");
    uint64_t n = 0;
    if (a == "--arquivo") {
      o->output = args[++i];
    } else if (a == "--nome") {
      o->name = args[++i];
    } else if (a == "--competencia") {
      o->competence = args[++i];
    } else if (a == "--registros" || a == "--linhas" || a == "--seed") {
      if (!parse_count(args[++i], 9, &n))
        return Status::Invalid(a + " deve ser um numero de ate 9 digitos: " + args[i]);
      if (a == "--registros") o->records = n;
      else if (a == "--seed") o->seed = n;
      else o->max_lines = int(std::min<uint64_t>(n, 1000));
    } else if (a == "--faltas") {
      KAV_RETURN_IF_ERROR(parse_raas_file_faults(args[++i], &o->faults));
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
  RaasFileOptions o;
  Status st = parse(args, &dir, &o);
  if (!st.ok()) return command_status("raas", st);
  RaasFileReport r;
  st = write_raas_file(
      dir, o,
      [](uint64_t records, uint64_t total) {
        std::printf("%10llu de %llu registros\n", static_cast<unsigned long long>(records),
                    static_cast<unsigned long long>(total));
        std::fflush(stdout);
      },
      &r);
  if (st.ok())
    std::printf("arquivo de RAAS %s: competencia %s, %llu registros, %llu linhas, "
                "campo de controle %04d\n",
                r.path.c_str(), r.competence.c_str(), static_cast<unsigned long long>(o.records),
                static_cast<unsigned long long>(r.lines), r.control);
  return command_status("raas", st);
}

}  // namespace

const Command kRaasCommand = {
    "raas",
    "PASTA [--arquivo CAMINHO | --nome NOME] [--competencia AAAAMM] [--registros N]\n"
    "            [--linhas N] [--seed S] [--faltas TIPO:P,...]",
    "    Arquivo de RAAS para a importacao de uma instalacao de kavfix state, ou de um\n"
    "    demo depois das importacoes de cadastro e de orcamento: registros de atencao\n"
    "    domiciliar (AD) e psicossocial (PSI) dos estabelecimentos e procedimentos da\n"
    "    pasta, no layout da competencia do cabecalho, com os campos verificadores que\n"
    "    conferem; de 202404 em diante, pares de pacientes so com CPF.\n"
    "    --arquivo CAMINHO  o arquivo (padrao: IMPORTA/AA<NOME>.<MES> da pasta)\n"
    "    --nome NOME        o que o operador digita depois de AA (padrao KAVFIX)\n"
    "    --competencia C    do cabecalho e dos registros (padrao: a aberta); antes de\n"
    "                       201305, 201305 a 202403, 202404 a 202609 e de 202610 em\n"
    "                       diante os layouts diferem\n"
    "    --registros N      registros (padrao 1000, ate 2000000)\n"
    "    --linhas N         o registro i tem 1 + (i mod N) linhas de procedimento\n"
    "                       (padrao 10, ate 99)\n"
    "    --seed S           semente (padrao 2026)\n"
    "    --faltas T:P,...   parte (% inteiro) dos registros com cada falta, ate 50%:\n"
    "                         verificador  um byte do campo verificador trocado (do\n"
    "                                      registro ou, por vez, da primeira linha)\n"
    "                         quantidade   uma linha de procedimento a mais declarada\n"
    "                         repetida     o registro duas vezes (chave repetida)\n"
    "                         uf           UF de outro estado (a importacao e cancelada)",
    run,
};

}  // namespace kav::kavfix
