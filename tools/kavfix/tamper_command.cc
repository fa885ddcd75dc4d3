// kavfix adulterar: rows of an installation's registry, budget, value and
// production tables changed for the consistency run to find.
#include <cstdio>
#include <string>

#include "command.h"
#include "tamper.h"

namespace kav::kavfix {

namespace {

struct Request {
  std::string dir;
  TamperRequest tamper;
};

Status parse(const Args& args, Request* req) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const TamperKind* kind = find_tamper_kind(a);
    if ((kind != nullptr || a == "--seed") && i + 1 >= args.size())
      return Status::Invalid(a + " sem valor");
    uint64_t n = 0;
    if (kind != nullptr || a == "--seed") {
      if (!parse_count(args[++i], 9, &n))
        return Status::Invalid(a + " deve ser um numero de ate 9 digitos: " + args[i]);
    }
    if (kind != nullptr) {
      req->tamper.counts.push_back({kind, n});
    } else if (a == "--seed") {
      req->tamper.seed = n;
    } else if (!a.empty() && a[0] != '-' && req->dir.empty()) {
      req->dir = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (req->dir.empty()) return Status::Invalid("informe a pasta da instalacao");
  return Status::Ok();
}

int run(const Args& args) {
  Request req;
  Status st = parse(args, &req);
  if (st.ok())
    st = tamper(req.dir, req.tamper, [](const TamperedTable& t) {
      std::printf("%-14s %10llu registros, %llu alterados, %llu acrescentados\n", t.file.c_str(),
                  static_cast<unsigned long long>(t.rows),
                  static_cast<unsigned long long>(t.changed),
                  static_cast<unsigned long long>(t.added));
      std::fflush(stdout);
    });
  if (st.ok()) std::printf("tabelas de %s adulteradas\n", req.dir.c_str());
  return command_status("adulterar", st);
}

}  // namespace

const Command kTamperCommand = {
    "adulterar",
    "PASTA [--integridade-TABELA N] [--repete-TABELA N] [--mantenedora-sem-estab N]\n"
    "      [--fpo-... N] [--vpa-repete N] [--antigo-TABELA N] [--seed S]",
    "    Altera linhas do cadastro, do orcamento, da tabela de valores e da producao\n"
    "    de uma instalacao (kavfix state ou demo, com ou sem producao) para a\n"
    "    consistencia encontrar. Cada opcao toma N linhas que lhe servem, escolhidas\n"
    "    pela semente (copiando alguma mais de uma vez quando servem menos); as mesmas\n"
    "    opcoes dao as mesmas tabelas. As linhas acrescentadas ou alteradas levam\n"
    "    valor de integridade valido, salvo nas opcoes de integridade. As tabelas\n"
    "    alteradas sao regravadas inteiras, com os indices, e trocadas juntas:\n"
    "    interrompida, fica a versao antiga ou a nova.\n"
    "    --integridade-ups N        valor de integridade errado: estabelecimentos\n"
    "    --integridade-upsprf N       profissionais da competencia aberta\n"
    "    --integridade-emu N          CBO da competencia aberta\n"
    "    --integridade-srv N          servicos da competencia aberta\n"
    "    --integridade-equipe N       equipes da competencia aberta\n"
    "    --integridade-mnt N          mantenedoras tipo 1 citadas por estabelecimento\n"
    "    --integridade-upsha N        habilitacoes\n"
    "    --repete-ups N             linhas repetidas: estabelecimentos\n"
    "    --repete-upsprf N            profissionais da competencia aberta\n"
    "    --repete-equipe N            equipes da competencia aberta\n"
    "    --repete-mnt N               mantenedoras (que a consistencia mantem)\n"
    "    --mantenedora-sem-estab N  mantenedoras tipo 1 que nenhum estabelecimento cita\n"
    "    --fpo-sem-cnes N           orcamento da competencia aberta: estabelecimento\n"
    "                               fora do cadastro\n"
    "    --fpo-tipo4 N                tipo de financiamento 4\n"
    "    --fpo-sem-procedimento N     procedimento fora da tabela\n"
    "    --fpo-consulta N             consulta com nivel de apuracao 3 (uma por\n"
    "                                 estabelecimento e tipo sem consulta)\n"
    "    --fpo-repete N               linhas repetidas\n"
    "    --vpa-repete N             valores da competencia aberta repetidos; sem\n"
    "                               valores dela, uma linha de um procedimento do\n"
    "                               orcamento e N copias\n"
    "    --antigo-prd N             copias de linhas no movimento 200712: BPA-C\n"
    "    --antigo-bpi N               BPA-I\n"
    "    --antigo-dpg N               diferencas de pagamento\n"
    "    --antigo-emu N               CBO (competencia 200712)\n"
    "                               (tabela de producao vazia: linhas do primeiro\n"
    "                               estabelecimento)\n"
    "    --seed S                   semente (padrao 350)",
    run,
};

}  // namespace kav::kavfix
