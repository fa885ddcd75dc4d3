// kavfix production: synthetic BPA production in an installation's tables.
#include <cstdio>
#include <string>

#include "command.h"
#include "production_writer.h"

namespace kav::kavfix {

namespace {

struct Request {
  std::string dir;
  ProductionOptions options;
  bool force = false;
};

// The options that take a count: the name and where it goes.
struct CountOption {
  const char* name;
  uint64_t ProductionOptions::*field;
};
constexpr CountOption kCounts[] = {{"--bpac", &ProductionOptions::bpac},
                                   {"--bpai", &ProductionOptions::bpai},
                                   {"--historico", &ProductionOptions::history},
                                   {"--apac", &ProductionOptions::apac},
                                   {"--raas", &ProductionOptions::raas},
                                   {"--apac-historico", &ProductionOptions::apac_history},
                                   {"--raas-historico", &ProductionOptions::raas_history},
                                   {"--seed", &ProductionOptions::seed}};

Status parse(const Args& args, Request* req) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const CountOption* count = nullptr;
    for (const CountOption& c : kCounts)
      if (a == c.name) count = &c;
    if ((count != nullptr || a == "--faltas") && i + 1 >= args.size())
      return Status::Invalid(a + " sem valor");
    if (count != nullptr) {
      if (!parse_count(args[++i], 9, &(req->options.*count->field)))
        return Status::Invalid(a + " deve ser um numero de ate 9 digitos: " + args[i]);
    } else if (a == "--faltas") {
      KAV_RETURN_IF_ERROR(
          parse_production_faults(args[++i], &req->options.faults, &req->options.care_faults));
    } else if (a == "--force") {
      req->force = true;
    } else if (!a.empty() && a[0] != '-' && req->dir.empty()) {
      req->dir = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (req->dir.empty()) return Status::Invalid("informe a pasta da instalacao");
  return Status::Ok();
}

// The shares asked of the kinds of `table`, after `out`.
template <typename Table, typename Shares>
void add_faults(const Table& table, const Shares& shares, std::string* out) {
  for (const auto& k : table) {
    if (shares.of(k.fault) == 0) continue;
    *out += (out->empty() ? "" : ", ") + std::string(k.name) + " " +
            std::to_string(shares.of(k.fault)) + "%";
  }
}

std::string faults_text(const ProductionOptions& o) {
  std::string out;
  add_faults(kFaultTable, o.faults, &out);
  add_faults(kCareFaultTable, o.care_faults, &out);
  return out.empty() ? "nenhuma" : out;
}

int run(const Args& args) {
  Request req;
  Status st = parse(args, &req);
  if (!st.ok()) return command_status("production", st);
  ProductionReport r;
  st = make_production(
      req.dir, req.options, req.force,
      [](const std::string& file, uint64_t rows, uint64_t total) {
        std::printf("%-14s %10llu de %llu registros\n", file.c_str(),
                    static_cast<unsigned long long>(rows), static_cast<unsigned long long>(total));
        std::fflush(stdout);
      },
      &r);
  if (st.ok())
    std::printf(
        "producao da competencia %s gravada em %s: %llu linhas de BPA-C, %llu de BPA-I, %llu de "
        "historico (%s a %s), %llu chaves de historico, %llu APACs (%llu linhas), %llu RAAS (%llu "
        "linhas); faltas: %s\n",
        r.competence.c_str(), req.dir.c_str(), static_cast<unsigned long long>(r.bpac),
        static_cast<unsigned long long>(r.bpai), static_cast<unsigned long long>(r.history),
        r.earlier.front().c_str(), r.earlier.back().c_str(),
        static_cast<unsigned long long>(r.keys), static_cast<unsigned long long>(r.apac),
        static_cast<unsigned long long>(r.apac_rows), static_cast<unsigned long long>(r.raas),
        static_cast<unsigned long long>(r.raas_rows), faults_text(req.options).c_str());
  return command_status("production", st);
}

}  // namespace

const Command kProductionCommand = {
    "production",
    "PASTA [--bpac N] [--bpai N] [--historico N] [--apac N] [--apac-historico N] [--raas N]\n"
    "      [--raas-historico N] [--faltas TIPO:P,...] [--seed S] [--force]",
    "    Producao de BPA sintetica gravada direto em S_PRD, S_BPI, S_BPIHST e S_PRDHST\n"
    "    (e, quando pedidas, APACs e RAAS em S_APA, S_PAP, S_RAS e S_RAPA)\n"
    "    (com os indices) de uma instalacao de kavfix state, ou de um demo depois\n"
    "    das importacoes de cadastro e de orcamento: linhas dos estabelecimentos\n"
    "    com profissionais e orcamento na competencia aberta, limpas (profissional\n"
    "    do cadastro com o CBO da linha, CNS e CPF validos, datas na competencia,\n"
    "    procedimento do orcamento) salvo as faltas pedidas; as mesmas opcoes dao\n"
    "    as mesmas linhas. As quatro tabelas sao trocadas juntas.\n"
    "    --bpac N          linhas de BPA-C (padrao 200000, ate 5000000)\n"
    "    --bpai N          linhas de BPA-I (padrao 1000000, ate 4000000)\n"
    "    --historico N     linhas de BPA-I aprovadas nos tres movimentos anteriores\n"
    "                      (S_BPIHST; padrao 3000000, ate 4000000); S_PRDHST recebe as\n"
    "                      chaves dos procedimentos de cada estabelecimento neles\n"
    "    --apac N          APACs do movimento aberto (S_APA, S_PAP; cerca de 5 linhas\n"
    "                      cada; ate 1000000); nenhuma pedida deixa as tabelas como estao\n"
    "    --apac-historico N APACs dos tres movimentos anteriores, ja consistidas\n"
    "                      (ate 3000000)\n"
    "    --raas N          RAAS do movimento aberto (S_RAS, S_RAPA; cerca de 10 linhas\n"
    "                      cada; ate 1000000)\n"
    "    --raas-historico N RAAS dos tres movimentos anteriores (ate 3000000)\n"
    "    --faltas T:P,...  parte (% inteiro) das linhas ou registros com cada falta;\n"
    "                      as de cada tipo de linha ou registro somam ate 50%:\n"
    "                        maximo        paciente acima do PA_QTDMAX (BPA-I)\n"
    "                        janela        competencia seis meses antes da aberta\n"
    "                        sequencia     folha e sequencia repetidas\n"
    "                        nome          nome do paciente em branco (BPA-I)\n"
    "                        cns           CNS ou CPF do paciente invalido (BPA-I)\n"
    "                        profissional  CBO fora do estabelecimento (BPA-C),\n"
    "                                      CNS fora do cadastro (BPA-I)\n"
    "                        equipe        data fora do periodo da equipe (BPA-I)\n"
    "                        sexo          sexo diferente do procedimento (BPA-I)\n"
    "                        continuidade  APAC tipo 2 que continua a tipo 1 do mes anterior\n"
    "                        encerrada     continua APAC encerrada no mes anterior (12)\n"
    "                        obito         paciente com APAC anterior encerrada por obito (29)\n"
    "                        variavel      parte variavel do tipo de laudo com erro\n"
    "                        cota          principal de LMC ou trastuzumabe acima da cota\n"
    "                        simultanea    paciente da APAC ou RAAS AD anterior, periodos\n"
    "                                      sobrepostos (67)\n"
    "                        episodio      RAAS que continua episodio do mes anterior\n"
    "                        cpf           paciente de APAC ou RAAS so com CPF\n"
    "    --seed S          semente (padrao 2026)\n"
    "    --force           substitui a producao que as tabelas ja tenham\n"
    "    As tabelas de APAC e RAAS pedem faixa de numeracao de APAC (S_CFA) para os\n"
    "    quatro meses; as trocadas vao juntas com as de BPA.",
    run,
};

}  // namespace kav::kavfix
