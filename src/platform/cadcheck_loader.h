// The program's side of cadcheck.so: every call loads the library by its
// full path in the program's installation (never the data folder, which
// others may write), looks up the export, copies the answer and unloads the
// library again; a session keeps it loaded for a run of calls. A missing
// library or export is an error Status, never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/status.h"

namespace kav {

class CadcheckSession;

class CadcheckLibrary {
 public:
  static constexpr const char* kFileName = "cadcheck.so";

  // The library in `folder`.
  explicit CadcheckLibrary(const std::string& folder);
  // The library of the installation: beside the running program when it is
  // there, else in the library folder fixed when the program was built.
  static CadcheckLibrary Installed();
  static std::string installed_folder();

  // While it lives, the installation's library is taken from `folder`
  // (for tests, which run from a folder of their own).
  class ScopedFolder {
   public:
    explicit ScopedFolder(std::string folder);
    ~ScopedFolder();
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

   private:
    std::string previous_;
  };

  const std::string& path() const { return path_; }
  bool Exists() const;

  // TESTE_ARQUIVO_CNES: 1 when every line of the kit file passes.
  Status TestKitFile(const std::string& kit_path, int32_t* result) const;
  // CPT: the enciphered form of `text` followed by "FIM DA LINHA ".
  Status Encipher(const std::string& text, std::string* out) const;
  // VALIDA_STRINGS: 1 when `enciphered` deciphers to `expected`.
  Status Verify(const std::string& enciphered, const std::string& expected, int32_t* result) const;
  // pcDLLVersion.
  Status Version(std::string* out) const;

  // Loads the library and keeps it loaded while the session lives.
  Status Open(std::unique_ptr<CadcheckSession>* out) const;

 private:
  template <typename Fn, typename Use>
  Status Call(const char* name, Use use) const;

  std::string path_;
};

// The library loaded once for many calls of CPT and VALIDA_STRINGS.
class CadcheckSession {
 public:
  ~CadcheckSession();
  CadcheckSession(const CadcheckSession&) = delete;
  CadcheckSession& operator=(const CadcheckSession&) = delete;

  Status Encipher(const std::string& text, std::string* out);
  Status Verify(const std::string& enciphered, const std::string& expected, int32_t* result);

 private:
  friend class CadcheckLibrary;
  CadcheckSession(void* handle, std::string path);
  template <typename Fn>
  Status Find(const char* name, Fn* fn);

  void* handle_;
  std::string path_;
  const char* (*cpt_)(const char*) = nullptr;
  int32_t (*verify_)(const char*, const char*) = nullptr;
};

}  // namespace kav
