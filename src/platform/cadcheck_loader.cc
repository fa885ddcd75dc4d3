#include "platform/cadcheck_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <utility>

#include "base/file_system.h"

namespace kav {

namespace {

using TestKitFileFn = int32_t (*)(const char*);
using VersionFn = const char* (*)(const char*);

// Texts cross as zero-terminated strings; an inner NUL would cut them.
Status check_text(const std::string& text) {
  if (text.find('\0') != std::string::npos) {
    return Status::Invalid("texto com caractere nulo para cadcheck.so");
  }
  return Status::Ok();
}

std::string& folder_override() {
  static std::string folder;
  return folder;
}

// The folder of the running program's executable; "" when unknown.
std::string running_program_folder() {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  return folder_of(std::string(exe, size_t(n)));
}

Status load_failure() {
  const char* why = ::dlerror();
  return Status::IoError(std::string(CadcheckLibrary::kFileName) +
                         " nao pode ser carregado: " + (why != nullptr ? why : "?"));
}

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const std::string& path)
      : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  void* Find(const char* name) const { return ::dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

CadcheckLibrary::CadcheckLibrary(const std::string& folder) {
  std::string full;
  if (!file_system().AbsolutePath(folder, &full).ok()) full = folder;
  path_ = full + (!full.empty() && full.back() == '/' ? "" : "/") + kFileName;
}

std::string CadcheckLibrary::installed_folder() {
  if (!folder_override().empty()) return folder_override();
  const std::string beside = running_program_folder();
  if (!beside.empty() && CadcheckLibrary(beside).Exists()) return beside;
  return KAV_LIBRARY_DIR;
}

CadcheckLibrary CadcheckLibrary::Installed() { return CadcheckLibrary(installed_folder()); }

CadcheckLibrary::ScopedFolder::ScopedFolder(std::string folder)
    : previous_(std::exchange(folder_override(), std::move(folder))) {}

CadcheckLibrary::ScopedFolder::~ScopedFolder() { folder_override() = std::move(previous_); }

// A link is taken as what it points to, as the loader will.
bool CadcheckLibrary::Exists() const {
  FileInfo info;
  return file_system().Stat(path_, &info).ok() && (info.regular() || info.link());
}

template <typename Fn, typename Use>
Status CadcheckLibrary::Call(const char* name, Use use) const {
  if (!Exists()) return Status::NotFound(std::string("Arquivo ") + kFileName + " nao encontrado");
  LoadedLibrary lib(path_);
  if (!lib.loaded()) return load_failure();
  auto fn = reinterpret_cast<Fn>(lib.Find(name));
  if (fn == nullptr) {
    return Status::NotFound(std::string("Funcao ") + name + " nao encontrada em " + kFileName);
  }
  return use(fn);
}

Status CadcheckLibrary::TestKitFile(const std::string& kit_path, int32_t* result) const {
  KAV_RETURN_IF_ERROR(check_text(kit_path));
  return Call<TestKitFileFn>("TESTE_ARQUIVO_CNES", [&](TestKitFileFn fn) {
    *result = fn(kit_path.c_str());
    return Status::Ok();
  });
}

Status CadcheckLibrary::Encipher(const std::string& text, std::string* out) const {
  std::unique_ptr<CadcheckSession> session;
  KAV_RETURN_IF_ERROR(Open(&session));
  return session->Encipher(text, out);
}

Status CadcheckLibrary::Verify(const std::string& enciphered, const std::string& expected,
                               int32_t* result) const {
  std::unique_ptr<CadcheckSession> session;
  KAV_RETURN_IF_ERROR(Open(&session));
  return session->Verify(enciphered, expected, result);
}

Status CadcheckLibrary::Version(std::string* out) const {
  return Call<VersionFn>("pcDLLVersion", [&](VersionFn fn) {
    const char* answer = fn("nada");
    if (answer == nullptr) return Status::Corrupt("pcDLLVersion sem resposta");
    out->assign(answer);
    return Status::Ok();
  });
}

Status CadcheckLibrary::Open(std::unique_ptr<CadcheckSession>* out) const {
  if (!Exists()) return Status::NotFound(std::string("Arquivo ") + kFileName + " nao encontrado");
  void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return load_failure();
  out->reset(new CadcheckSession(handle, path_));
  return Status::Ok();
}

CadcheckSession::CadcheckSession(void* handle, std::string path)
    : handle_(handle), path_(std::move(path)) {}

CadcheckSession::~CadcheckSession() { ::dlclose(handle_); }

template <typename Fn>
Status CadcheckSession::Find(const char* name, Fn* fn) {
  if (*fn == nullptr) *fn = reinterpret_cast<Fn>(::dlsym(handle_, name));
  if (*fn != nullptr) return Status::Ok();
  return Status::NotFound(std::string("Funcao ") + name + " nao encontrada em " +
                          CadcheckLibrary::kFileName);
}

Status CadcheckSession::Encipher(const std::string& text, std::string* out) {
  KAV_RETURN_IF_ERROR(check_text(text));
  KAV_RETURN_IF_ERROR(Find("CPT", &cpt_));
  const char* answer = cpt_(text.c_str());
  if (answer == nullptr) return Status::Corrupt("CPT sem resposta");
  out->assign(answer);  // the text belongs to the library: copy before unloading
  return Status::Ok();
}

Status CadcheckSession::Verify(const std::string& enciphered, const std::string& expected,
                               int32_t* result) {
  KAV_RETURN_IF_ERROR(check_text(enciphered));
  KAV_RETURN_IF_ERROR(check_text(expected));
  KAV_RETURN_IF_ERROR(Find("VALIDA_STRINGS", &verify_));
  *result = verify_(enciphered.c_str(), expected.c_str());
  return Status::Ok();
}

}  // namespace kav
