// What the benchmarks that take one measure per process share: the store
// of a folder behind a script console, the peak resident memory of the
// process, a measure run as a child of the benchmark, and the lines of a
// registry kit.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/file_resolver.h"
#include "platform/script_console.h"
#include "registry/cnes_import/cnes_import_run.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "shell/toolkit/shell_state.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"

namespace kav::bench {

// The store of `folder`, installed, with a script console attached.
class ScriptStore {
 public:
  explicit ScriptStore(const std::string& folder) {
    if (!ScriptConsole::create("", {}, &console_).ok()) return;
    attach_console(console_.get());
    StoreContext ctx;
    ctx.folder = folder;
    ctx.ui = &ui_;
    store_ = std::make_unique<Store>(ctx);
    install_store(store_.get());
  }
  // False when the console could not be made.
  bool ok() const { return store_ != nullptr; }
  Store& store() { return *store_; }
  // Closes the tables and takes the store out, once the measure is taken.
  void Close() {
    (void)store_->workspace().CloseAll();
    install_store(nullptr);
  }

 private:
  std::unique_ptr<ScriptConsole> console_;
  RecordingStoreUi ui_;
  std::unique_ptr<Store> store_;
};

// The peak resident memory of this process, in KB.
inline long peak_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs this program again with `args` and waits for it; true when it ended
// with status 0. What it printed is in *out.
inline bool run_self(const std::vector<std::string>& args, std::string* out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::vector<char*> argv = {const_cast<char*>("bench")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out->append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The lines of the kit files the check reads.
inline uint64_t kit_lines(const CnesImportRun& run) {
  uint64_t lines = 0;
  for (const std::string& name : kit_check_files(run.competence)) {
    std::ifstream in(resolve_or_same(run.folder + "/" + name), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) ++lines;
  }
  return lines;
}

}  // namespace kav::bench
