// kavfix bpa: a synthetic BPA file for an installation's import folder.
#include <cstdio>
#include <string>

#include "bpa_file_writer.h"
#include "command.h"

namespace kav::kavfix {

namespace {

// The options that take a count: the name and where it goes.
struct CountOption {
  const char* name;
  uint64_t BpaFileOptions::*field;
};
constexpr CountOption kCounts[] = {{"--bpac", &BpaFileOptions::bpac},
                                   {"--bpai", &BpaFileOptions::bpai},
                                   {"--seed", &BpaFileOptions::seed}};

// The options that take a text: the name and where it goes.
struct TextOption {
  const char* name;
  std::string BpaFileOptions::*field;
};
constexpr TextOption kTexts[] = {{"--arquivo", &BpaFileOptions::output},
                                 {"--nome", &BpaFileOptions::name},
                                 {"--origem", &BpaFileOptions::origin}};

Status parse(const Args& args, std::string* dir, BpaFileOptions* o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const CountOption* count = nullptr;
    for (const CountOption& c : kCounts)
      if (a == c.name) count = &c;
    const TextOption* text = nullptr;
    for (const TextOption& t : kTexts)
      if (a == t.name) text = &t;
    const bool valued = count != nullptr || text != nullptr || a == "--faltas" || a == "--layout";
    if (valued && i + 1 >= args.size()) return Status::Invalid(a + " sem valor");
    if (count != nullptr) {
      if (!parse_count(args[++i], 9, &(o->*count->field)))
        return Status::Invalid(a + " deve ser um numero de ate 9 digitos: " + args[i]);
    } else if (text != nullptr) {
      o->*text->field = args[++i];
    } else if (a == "--faltas") {
      KAV_RETURN_IF_ERROR(parse_bpa_file_faults(args[++i], &o->faults));
    } else if (a == "--layout") {
      const std::string& layout = args[++i];
      if (layout != "atual" && layout != "antigo")
        return Status::Invalid("--layout deve ser atual ou antigo: " + layout);
      o->layout = layout == "atual" ? BpaLayout::kCurrent : BpaLayout::kFormer;
    } else if (a == "--controle-errado") {
      o->wrong_control = true;
    } else if (a == "--origem-errada") {
      o->wrong_origin = true;
    } else if (!a.empty() && a[0] != '-' && dir->empty()) {
      *dir = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (dir->empty()) return Status::Invalid("informe a pasta da instalacao");
  if (o->name.empty() && o->output.empty()) return Status::Invalid("--nome vazio");
  return Status::Ok();
}

int run(const Args& args) {
  std::string dir;
  BpaFileOptions o;
  Status st = parse(args, &dir, &o);
  if (!st.ok()) return command_status("bpa", st);
  BpaFileReport r;
  st = write_bpa_file(
      dir, o,
      [](uint64_t lines, uint64_t total) {
        std::printf("%10llu de %llu linhas\n", static_cast<unsigned long long>(lines),
                    static_cast<unsigned long long>(total));
        std::fflush(stdout);
      },
      &r);
  if (st.ok())
    std::printf(
        "arquivo de BPA %s: competencia %s, %s, %llu linhas de BPA-C e %llu de BPA-I em "
        "%llu folhas, campo de controle %04d\n",
        r.path.c_str(), r.competence.c_str(), r.marker.c_str(),
        static_cast<unsigned long long>(r.bpac), static_cast<unsigned long long>(r.bpai),
        static_cast<unsigned long long>(r.sheets), r.control);
  return command_status("bpa", st);
}

}  // namespace

const Command kBpaCommand = {
    "bpa",
    "PASTA [--arquivo CAMINHO | --nome NOME] [--layout atual|antigo] [--origem ORIGEM]\n"
    "            [--bpac N] [--bpai N] [--seed S] [--faltas TIPO:P,...] [--controle-errado]\n"
    "            [--origem-errada]",
    "    Arquivo de BPA para a importacao de uma instalacao de kavfix state, ou de um\n"
    "    demo depois das importacoes de cadastro e de orcamento: as linhas de kavfix\n"
    "    production (as mesmas para as mesmas opcoes), com o cabecalho da competencia\n"
    "    aberta, o campo de controle e o numero da origem que conferem.\n"
    "    --arquivo CAMINHO  o arquivo (padrao: IMPORTA/PA<NOME>.<MES> da pasta, MES\n"
    "                       da competencia aberta, JAN a DEZ)\n"
    "    --nome NOME        o que o operador digita depois de PA (padrao KAVFIX)\n"
    "    --layout L         atual (linhas 01, 02 e 03; padrao) ou antigo\n"
    "    --origem ORIGEM    BPA (padrao), TULVENA, PRENATAL, PRENATALWEB, BROSSEL,\n"
    "                       KETHRA ou LORIAN (estas duas so no layout atual)\n"
    "    --bpac N           linhas de BPA-C (padrao 200000, ate 5000000)\n"
    "    --bpai N           linhas de BPA-I (padrao 1000000, ate 4000000)\n"
    "    --seed S           semente (padrao 2026)\n"
    "    --controle-errado  campo de controle errado por um\n"
    "    --origem-errada    numero de controle da origem errado por um\n"
    "    --faltas T:P,...   parte (% inteiro) das linhas com cada falta; as de cada\n"
    "                       tipo de linha somam ate 50%:\n"
    "                         competencia     competencia nao numerica\n"
    "                         folha           folha nao numerica\n"
    "                         sequencia       sequencia nao numerica\n"
    "                         janela          competencia seis meses antes da aberta\n"
    "                         mes13           competencia de mes 13\n"
    "                         repetida        folha e sequencia da linha anterior\n"
    "                         qzf             origem QZF fora de LORIAN (BPA-C)\n"
    "                         estabelecimento estabelecimento fora do cadastro\n"
    "                         desativado      estabelecimento desativado\n"
    "                         cnsprof         CNS do profissional em branco ou invalido\n"
    "                                         (BPA-I)\n"
    "                         cbo             CBO inexistente\n"
    "                         nome            nome do paciente em branco (BPA-I)\n"
    "                         municipio       municipio do paciente inexistente (BPA-I)\n"
    "                         sexo            sexo do paciente X (BPA-I)\n"
    "                         quantidade      quantidade 0",
    run,
};

}  // namespace kav::kavfix
