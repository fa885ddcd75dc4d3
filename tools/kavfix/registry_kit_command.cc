// kavfix registry-kit and kavfix terceiros: a synthetic registry text kit
// and the archive of the contracted providers' professionals.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "command.h"
#include "reference_kit.h"
#include "registry_kit.h"

namespace kav::kavfix {

namespace {

constexpr size_t kCountDigits = 12;  // of a count option's value

// Options without a value, and options with one (false: a bad value).
struct Flag {
  const char* name;
  std::function<void()> set;
};
struct Option {
  const char* name;
  std::function<bool(const std::string&)> set;
};

// The folder (the one word that is no option) and the options.
Status parse_options(const Args& args, const std::vector<Flag>& flags,
                     const std::vector<Option>& options, std::string* folder) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.empty() || a[0] != '-') {
      if (!folder->empty()) return Status::Invalid("mais de uma pasta: " + a);
      *folder = a;
      continue;
    }
    bool known = false;
    for (const Flag& f : flags) {
      if (a == f.name) {
        f.set();
        known = true;
      }
    }
    for (const Option& o : options) {
      if (a != o.name) continue;
      if (i + 1 >= args.size()) return Status::Invalid("falta o valor de " + a);
      if (!o.set(args[++i])) return Status::Invalid("valor invalido: " + a + " " + args[i]);
      known = true;
    }
    if (!known) return Status::Invalid("opcao invalida: " + a);
  }
  if (folder->empty()) return Status::Invalid("informe a pasta");
  return Status::Ok();
}

// An option that stores its text.
Option text(const char* name, std::string* out) {
  return {name, [out](const std::string& v) {
            *out = v;
            return true;
          }};
}

// "ARQ:N" into a file and a line; the rest after another ":" into *rest.
bool parse_line(const std::string& v, std::string* file, uint64_t* line, std::string* rest) {
  const size_t a = v.find(':');
  if (a == std::string::npos || a == 0) return false;
  const size_t b = v.find(':', a + 1);
  if ((b == std::string::npos) != (rest == nullptr)) return false;
  *file = v.substr(0, a);
  if (rest) *rest = v.substr(b + 1);
  return parse_count(v.substr(a + 1, (b == std::string::npos ? v.size() : b) - a - 1),
                     kCountDigits, line) &&
         *line > 0;
}

Option copy_option(RegistryKitSpec* spec) {
  return {"--copia", [spec](const std::string& v) {
            KitLineCopy c;
            if (!parse_line(v, &c.file, &c.line, nullptr)) return false;
            spec->copies.push_back(c);
            return true;
          }};
}

Option edit_option(RegistryKitSpec* spec) {
  return {"--campo", [spec](const std::string& v) {
            KitFieldEdit e;
            std::string assignment;
            if (!parse_line(v, &e.file, &e.line, &assignment)) return false;
            const size_t eq = assignment.find('=');
            if (eq == std::string::npos || eq == 0) return false;
            e.field = assignment.substr(0, eq);
            e.value = assignment.substr(eq + 1);
            spec->edits.push_back(e);
            return true;
          }};
}

Status parse_kit(const Args& args, std::string* folder, RegistryKitSpec* spec) {
  return parse_options(
      args, {{"--reproducible", [spec] { spec->reproducible = true; }}},
      {text("--competencia", &spec->competence), text("--municipio", &spec->municipality),
       text("--nome-municipio", &spec->municipality_name),
       {"--tipo",
        [spec](const std::string& v) {
          spec->type = v.empty() ? ' ' : v[0];
          return v.size() == 1;
        }},
       {"--estabelecimentos",
        [spec](const std::string& v) {
          uint64_t n = 0;
          spec->establishments =
              parse_count(v, kCountDigits, &n) ? int(std::min<uint64_t>(n, 1000000)) : 0;
          return spec->establishments > 0;
        }},
       {"--vinculos",
        [spec](const std::string& v) { return parse_count(v, kCountDigits, &spec->links); }},
       text("--trailer-errado", &spec->bad_trailer), text("--outro-cabecalho", &spec->other_header),
       text("--so-cabecalho", &spec->header_only), copy_option(spec), edit_option(spec)},
      folder);
}

int run_kit(const Args& args) {
  std::string folder;
  RegistryKitSpec spec;
  spec.municipality = kDemoMunicipality;
  spec.municipality_name = kDemoMunicipalityName;
  spec.extracted = current_clock().now();
  Status st = parse_kit(args, &folder, &spec);
  if (st.ok()) st = write_registry_kit(folder, spec);
  if (st.ok()) std::printf("kit de cadastro %s (tipo %c) em %s\n", spec.competence.c_str(), spec.type, folder.c_str());
  return command_status("registry-kit", st);
}

Status parse_archive(const Args& args, std::string* folder, TerceirosSpec* spec) {
  return parse_options(
      args,
      {{"--sem-profterc", [spec] { spec->profterc = false; }},
       {"--com-lfceskav1", [spec] { spec->lfceskav1 = true; }},
       {"--em-aberto", [spec] { spec->open_ended = true; }}},
      {text("--competencia", &spec->competence), text("--uf-ibge", &spec->state),
       {"--nome",
        [spec](const std::string& v) {
          spec->name_form = v.size() == 1 ? v[0] - '0' : -1;
          return spec->name_form >= 0 && spec->name_form <= 2;
        }}},
      folder);
}

int run_archive(const Args& args) {
  std::string folder;
  TerceirosSpec spec;
  spec.state = std::string(kDemoMunicipality).substr(0, 2);
  Status st = parse_archive(args, &folder, &spec);
  if (st.ok()) st = write_terceiros_archive(folder, spec);
  if (st.ok()) std::printf("%s/%s\n", folder.c_str(), terceiros_archive_name(spec).c_str());
  return command_status("terceiros", st);
}

}  // namespace

const Command kRegistryKitCommand = {
    "registry-kit",
    "PASTA --competencia AAAAMM [--municipio IBGE] [--nome-municipio NOME] [--tipo N]\n"
    "      [--estabelecimentos N] [--vinculos N] [--trailer-errado ARQ] [--outro-cabecalho ARQ]\n"
    "      [--so-cabecalho ARQ] [--copia ARQ:N] [--campo ARQ:N:CAMPO=VALOR] [--reproducible]",
    "    Kit TXT CNES sintetico da competencia em PASTA: os 18 ou 19 arquivos, cada\n"
    "    linha com o seu trailer, cabecalho com a competencia, o momento da extracao\n"
    "    e o tipo (padrao 2, definitivo).\n"
    "    --municipio IBGE         municipio dos estabelecimentos (padrao 355030)\n"
    "    --estabelecimentos N     estabelecimentos (padrao 6)\n"
    "    --vinculos N             linhas do LFCES021 (padrao 4 por estabelecimento)\n"
    "    --trailer-errado ARQ     a ultima linha de ARQ (ex.: lfces021) leva trailer errado\n"
    "    --outro-cabecalho ARQ    ARQ vem de outra extracao (outro cabecalho)\n"
    "    --so-cabecalho ARQ       ARQ so com a linha de cabecalho\n"
    "    --copia ARQ:N            a linha de dados N de ARQ de novo no fim (repetivel)\n"
    "    --campo ARQ:N:CAMPO=V    CAMPO da linha de dados N de ARQ com o valor V (repetivel;\n"
    "                             as copias contam depois das linhas geradas)\n"
    "    --reproducible           trailers fixos: a mesma entrada da os mesmos arquivos",
    run_kit,
};

const Command kTerceirosCommand = {
    "terceiros",
    "PASTA --competencia AAAAMM [--uf-ibge NN] [--nome 0|1|2] [--sem-profterc]\n"
    "      [--com-lfceskav1] [--em-aberto]",
    "    Arquivo TerceirosBrasil (ZIP) dos profissionais de prestadores nacionais.\n"
    "    --uf-ibge NN       codigo IBGE da UF (padrao 35)\n"
    "    --nome 0|1|2       TerceirosBrasil_AAAAMM.zip (0), TerceirosBrasilNN.zip (1)\n"
    "                       ou TerceirosBrasilNN_AAAAMM.zip (2)\n"
    "    --sem-profterc     sem o profterc.txt\n"
    "    --com-lfceskav1    com a tabela LFCESKAV1.DBF (competencias ate 201407)\n"
    "    --em-aberto        os profissionais em atividade sem data de fim",
    run_archive,
};

}  // namespace kav::kavfix
