// kavfix estado-backup: an installation in the state the backup and restore
// are tried in.
#include <cstdio>
#include <string>

#include "backup_state.h"
#include "command.h"

namespace kav::kavfix {

namespace {

struct Request {
  std::string dir;
  BackupStateRequest state;
};

// "200712,200801": the competences, in order; an empty one is kept for the
// check to refuse.
std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
    out.push_back(text.substr(from, comma - from));
  out.push_back(text.substr(from));
  return out;
}

// The option's place in the request, or null when it takes no value.
std::string* value_option(const std::string& name, BackupStateRequest* r) {
  if (name == "--crd") return &r->credit;
  if (name == "--cad") return &r->registry;
  return nullptr;
}

Status parse(const Args& args, Request* req) {
  bool listed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* value = value_option(a, &req->state);
    if ((value != nullptr || a == "--competencias") && i + 1 >= args.size())
      return Status::Invalid(a + " sem valor");
    if (value != nullptr) {
      *value = args[++i];
      if (value->empty()) return Status::Invalid(a + " sem valor");
    } else if (a == "--competencias") {
      if (listed) return Status::Invalid("--competencias pedido mais de uma vez");
      listed = true;
      req->state.competences = split_list(args[++i]);
    } else if (a == "--soltos") {
      req->state.strays = true;
    } else if (a == "--antigos") {
      req->state.older = true;
    } else if (!a.empty() && a[0] != '-' && req->dir.empty()) {
      req->dir = a;
    } else {
      return Status::Invalid("argumento invalido: " + a);
    }
  }
  if (req->dir.empty()) return Status::Invalid("informe a pasta da instalacao");
  return check_backup_state(req->state);
}

int run(const Args& args) {
  Request req;
  Status st = parse(args, &req);
  if (st.ok())
    st = make_backup_state(req.dir, req.state, [](const std::string& folder, size_t archives) {
      std::printf("%-14s %5zu arquivos compactados\n", folder.c_str(), archives);
      std::fflush(stdout);
    });
  if (st.ok()) std::printf("estado de backup pronto em %s\n", req.dir.c_str());
  return command_status("estado-backup", st);
}

}  // namespace

const Command kBackupStateCommand = {
    "estado-backup",
    "PASTA [--crd L] [--cad L] [--competencias AAAAMM,...] [--soltos] [--antigos]",
    "    Prepara uma instalacao para provar o backup e a restauracao. O registro de\n"
    "    controle e os arquivos soltos sao gravados a parte e trocados juntos; cada\n"
    "    arquivo compactado e gravado com nome temporario e trocado inteiro.\n"
    "    --crd L             CTR_CRD do registro de controle (A aberta, F apos o\n"
    "                        valor bruto, G, I, ...: uma letra maiuscula ou digito)\n"
    "    --cad L             CTR_CAD do registro de controle (A, F, I, 1, ...)\n"
    "    --competencias L    pastas BACKUP/AAAAMM (ate 24, separadas por virgula)\n"
    "                        com um ZIP por arquivo que o backup salva, nomeado\n"
    "                        como o backup nomeia (S_UPS.ABF, S_CDN.FBT,\n"
    "                        S_USAKAV.IBI: a letra segue o CTR_CRD, ja alterado),\n"
    "                        um so membro com o nome do arquivo, deflate nivel 5,\n"
    "                        sem senha; um ZIP existente de mesmo nome e trocado\n"
    "    --soltos            arquivos soltos: FOO.NTX (indice de nenhuma tabela) e\n"
    "                        s_prdrep.DBF (tabela vazia com nome em minusculas);\n"
    "                        um que ja exista fica como esta\n"
    "    --antigos           em BACKUP, arquivos do tipo antigo (S_UPS.0BF,\n"
    "                        S_CDN.0BT, S_USAKAV.0BI, ...): copias dos arquivos,\n"
    "                        que so o KAV_RES.EXE le",
    run,
};

}  // namespace kav::kavfix
