// kav32: the outpatient-production processor of the health secretariat.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/s0000_program_start.h"
#include "app/screen_help.h"
#include "base/fault_file_system.h"
#include "base/folder_lock.h"
#include "base/system_error.h"
#include "platform/cadcheck_loader.h"
#include "platform/console_select.h"
#include "shell/toolkit/shell_state.h"

namespace {

constexpr const char* kVersion = "06.05";

void usage() {
  std::cout << "uso: kav32 [identificacao [senha [funcao]]]\n"
               "     kav32 --version | --help\n"
               "KAV_CONSOLE=script:ARQUIVO le as teclas de um roteiro (veja o README)\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "kav32 " << kVersion << "\n";
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    usage();
    return 0;
  }
  // For tests of failures from outside: KAV_FAULTS arms one fault of the
  // file system ("rename:3:kill", see fault_file_system.h).
  static kav::FaultFileSystem faults;
  std::unique_ptr<kav::ScopedFileSystem> faulty;
  if (const char* spec = std::getenv("KAV_FAULTS"); spec != nullptr && *spec != '\0') {
    if (!faults.FailAt(spec)) {
      std::cerr << "kav32: KAV_FAULTS invalido: " << spec << "\n";
      return 2;
    }
    faulty = std::make_unique<kav::ScopedFileSystem>(&faults);
  }
  // For tests from outside: KAV_CADCHECK_DIR names the folder of
  // cadcheck.so in place of the installation's.
  std::unique_ptr<kav::CadcheckLibrary::ScopedFolder> library;
  if (const char* folder = std::getenv("KAV_CADCHECK_DIR"); folder != nullptr && *folder != '\0')
    library = std::make_unique<kav::CadcheckLibrary::ScopedFolder>(folder);
  // The folder is this program's alone before anything in it is read.
  std::unique_ptr<kav::FolderLock> lock;
  const bool lock_is_new = !kav::path_exists(kav::kFolderLockFile);
  kav::Status st = kav::FolderLock::Take(".", &lock);
  if (!st.ok()) {
    std::cerr << "kav32: " << st.message() << "\n";
    return 1;
  }
  // The system's own text of every failure, for whoever looks into one.
  kav::set_failure_log(kav::kFailureLogFile);
  std::unique_ptr<kav::Console> console;
  st = kav::open_console_from_env(&console);
  if (!st.ok()) {
    std::cerr << "kav32: " << st.message() << "\n";
    return 2;
  }
  kav::attach_console(console.get());
  console->set_title("KAV/SUS");
  kav::use_screen_help();
  kav::S0000(std::vector<std::string>(argv + 1, argv + argc), lock_is_new);
}
