// kavfix state: the installation of a state secretariat at scale.
#include <cstdio>
#include <string>

#include "command.h"
#include "state.h"
#include "state_writer.h"

namespace kav::kavfix {

namespace {

struct Request {
  std::string dir;
  StateOptions options;
  bool force = false;
};

// A count option: at most 6 digits, then checked against its bounds.
Status count_option(const std::string& name, const std::string& text, int* out) {
  uint64_t n = 0;
  if (!parse_count(text, 6, &n)) return Status::Invalid(name + " deve ser um numero: " + text);
  *out = int(n);
  return Status::Ok();
}

Status parse(const Args& args, Request* req) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--estabelecimentos" || a == "--procedimentos" ||
                        a == "--profissionais" || a == "--uf" || a == "--competencia";
    if (valued && i + 1 >= args.size()) return Status::Invalid(a + " sem valor");
    if (a == "--estabelecimentos") {
      KAV_RETURN_IF_ERROR(count_option(a, args[++i], &req->options.establishments));
    } else if (a == "--procedimentos") {
      KAV_RETURN_IF_ERROR(count_option(a, args[++i], &req->options.procedures));
    } else if (a == "--profissionais") {
      KAV_RETURN_IF_ERROR(count_option(a, args[++i], &req->options.professionals));
      if (req->options.professionals == 0)
        return Status::Invalid("--profissionais deve ser ao menos 1");
    } else if (a == "--uf") {
      req->options.uf = args[++i];
    } else if (a == "--competencia") {
      req->options.competence = args[++i];
    } else if (a == "--force") {
      req->force = true;
    } else if (!a.empty() && a[0] != '-' && req->dir.empty()) {
      req->dir = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (req->dir.empty()) return Status::Invalid("informe a pasta da instalacao");
  return check_state_options(req->options);
}

int run(const Args& args) {
  Request req;
  Status st = parse(args, &req);
  if (!st.ok()) return command_status("state", st);
  const StateModel model = make_state_model(req.options);
  st = make_state(req.dir, model, req.force, [](const std::string& file, uint64_t rows) {
    std::printf("%-14s %10llu registros\n", file.c_str(), static_cast<unsigned long long>(rows));
    std::fflush(stdout);
  });
  if (st.ok())
    std::printf(
        "instalacao estadual %s criada em %s: competencia %s, %zu estabelecimentos, %zu "
        "procedimentos, %llu linhas de orcamento\n",
        model.options.uf.c_str(), req.dir.c_str(), model.options.competence.c_str(),
        model.establishments.size(), model.procedures.size(),
        static_cast<unsigned long long>(2 * budget_rows_per_competence(model)));
  return command_status("state", st);
}

}  // namespace

const Command kStateCommand = {
    "state",
    "PASTA [--estabelecimentos N] [--procedimentos M] [--profissionais P] [--uf UF]\n"
    "    [--competencia AAAAMM] [--force]",
    "    Instalacao de uma secretaria estadual em escala, sempre a mesma para as\n"
    "    mesmas opcoes: kit de tabelas nacionais com M procedimentos e suas regras\n"
    "    (CBO, servicos, habilitacoes, CID, pares, regras condicionadas,\n"
    "    atributos), cadastro de N estabelecimentos (servicos, CBO,\n"
    "    habilitacoes, profissionais, equipes, mantenedoras) e orcamento da\n"
    "    competencia e da anterior, com os valores de integridade e os indices.\n"
    "    --estabelecimentos N   estabelecimentos (padrao 5000, ate 100000)\n"
    "    --procedimentos M      procedimentos (padrao 2000, ate 20000)\n"
    "    --profissionais P      profissionais por estabelecimento (ao menos um de\n"
    "                           cada CBO seu), um terco em equipes de cerca de\n"
    "                           cinco, com INE (cada segunda equipe encerrada no\n"
    "                           dia 15 da competencia); sem a opcao, um de cada\n"
    "                           CBO e dois de cada terceiro\n"
    "    --uf UF                sigla da UF (padrao SP)\n"
    "    --competencia AAAAMM   competencia aberta (padrao 202611)\n"
    "    --force                substitui uma instalacao existente em PASTA",
    run,
};

}  // namespace kav::kavfix
