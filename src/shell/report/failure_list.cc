#include "shell/report/failure_list.h"

#include <memory>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/message.h"

namespace kav {

namespace {

constexpr const char* kNames[] = {"falha.prn", "falha2.prn", "falha3.prn", "falha4.prn"};
constexpr const char* kLineEnd = "\r\n";

struct FailureList {
  std::unique_ptr<OpenFile> file;
  uint64_t size = 0;  // bytes written
  std::string name;
  bool failed = false;  // a write failed (reported once)
};

FailureList& list() {
  static FailureList l;
  return l;
}

void write_line(const std::string& text) {
  FailureList& l = list();
  if (l.failed) return;
  const std::string line = text + kLineEnd;
  const Status st = l.file->WriteAt(l.size, line.data(), line.size());
  l.size += line.size();
  if (!st.ok()) {
    l.failed = true;
    MENSAGEM(ESPERE, "ERRO AO GRAVAR " + l.name + ": " + st.message());
  }
}

// The first name not in use; the last one again when all are.
std::string free_name() {
  for (const char* n : kNames)
    if (!resolve_path(program_file(n))) return n;
  return kNames[3];
}

bool open_list() {
  FailureList& l = list();
  l.name = free_name();
  l.failed = false;
  l.size = 0;
  const Status st = file_system().Open(program_file(l.name), OpenMode::kCreate, false, &l.file);
  if (!st.ok()) {
    MENSAGEM(ESPERE, "NAO FOI POSSIVEL CRIAR " + l.name + ": " + st.message());
    l.name.clear();
    return false;
  }
  write_line("                LISTA DE FALHAS DE ACESSO AO BANCO DE DADOS");
  write_line("");
  write_line("->  O B R I G A T O R I A   R E S T A U R A C A O  DE COPIA DE SEGURANCA  <-");
  return true;
}

void close_list() {
  FailureList& l = list();
  write_line("              FIM DA LISTA DE FALHAS DE ACESSO AO BANCO DE DADOS");
  write_line("->  R E S T A U R A C A O  DE COPIA DE SEGURANCA  O B R I G A T O R I A   <-");
  const Status st = l.file->Sync();
  if (!st.ok() && !l.failed) MENSAGEM(ESPERE, "ERRO AO GRAVAR " + l.name + ": " + st.message());
  l = FailureList();
}

std::string failure_text(const std::string& text, const std::vector<FailureField>& fields,
                         const std::string& values) {
  if (!text.empty() && text[0] == '$') return "FALHA ACESSANDO " + text.substr(1) + " : ";
  std::string line = "FALHA ACESSANDO " + text + " : ";
  size_t pos = 0;
  for (const FailureField& f : fields) {
    const std::string value = pos < values.size() ? values.substr(pos, size_t(f.width)) : "";
    line += " " + f.label + " (" + value + ")";
    pos += size_t(f.width);
  }
  return line;
}

}  // namespace

void FALHA(const std::string& text, const std::vector<FailureField>& fields,
           const std::string& values, const std::string& mode) {
  if (mode == "FECHAR") {
    if (list().file != nullptr) close_list();
    return;
  }
  if (list().file == nullptr && !open_list()) return;
  write_line(failure_text(text, fields, values));
}

}  // namespace kav
