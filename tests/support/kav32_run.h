// The real kav32 on the script console: keys from a script, the screens it
// showed, what it wrote on its standard output and error, and its exit
// status. Started from an argument vector and an environment of its own,
// never through a shell, so that no path can break the command.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/replacing_file.h"
#include "temp_dir.h"

extern char** environ;

namespace kav {

class Kav32Run {
 public:
  // kav32 runs in `folder`, its program folder; the script, the screens and
  // its output go to a folder of the run's own.
  explicit Kav32Run(std::string folder) : folder_(std::move(folder)) {}
  ~Kav32Run() {
    kill();
    reap(0);
  }
  Kav32Run(const Kav32Run&) = delete;
  Kav32Run& operator=(const Kav32Run&) = delete;

  // A variable of kav32's environment for the runs that follow, over the
  // test's own and over the script console's (KAV_CONSOLE=terminal runs it
  // without a script). The test's KAV_ variables never reach kav32.
  void set_env(const std::string& name, const std::string& value) { env_[name] = value; }

  // Runs kav32 with `args` on `keys` to its end; answers its exit status.
  int run(const std::string& keys, const std::vector<std::string>& args = {}) {
    start(keys, args);
    return wait();
  }

  // Starts kav32 and returns at once; false when it could not be started.
  bool start(const std::string& keys, const std::vector<std::string>& args = {}) {
    if (pid_ > 0) {
      ADD_FAILURE() << "kav32 started again before its run ended";
      return false;
    }
    exit_status_ = -1;
    EXPECT_TRUE(replace_file_contents(work_ / "keys.txt", keys).ok());
    for (const char* left : {"dump.txt", "out.txt", "err.txt"}) std::remove((work_ / left).c_str());
    std::vector<std::string> arg_strings = {KAV_BIN_DIR "/kav32"};
    arg_strings.insert(arg_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings = environment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string out = work_ / "out.txt", err = work_ / "err.txt";
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = ::posix_spawn(&pid_, arg_strings[0].c_str(), &actions, nullptr,
                                 pointers(arg_strings).data(), pointers(env_strings).data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      pid_ = -1;
      ADD_FAILURE() << "kav32 did not start in " << folder_ << ": " << std::strerror(rc);
    }
    return rc == 0;
  }

  // Whether the kav32 started last has not ended yet.
  bool running() { return !reap(WNOHANG); }

  // Ends a kav32 still running at once, as a power cut would.
  void kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
  }

  // Waits for the end of the kav32 started last and reads what it left;
  // answers its exit status, -1 when it was killed or never started.
  int wait() {
    reap(0);
    dump_.clear();
    out_.clear();
    err_.clear();
    read_file(work_ / "dump.txt", &dump_);
    read_file(work_ / "out.txt", &out_);
    read_file(work_ / "err.txt", &err_);
    return exit_status_;
  }

  // Every screen dumped, in order.
  const std::string& dump() const { return dump_; }
  bool shown(const std::string& text) const { return dump_.find(text) != std::string::npos; }
  // The dump split into screens, each its "=== reason ===" line and its
  // rows (with the colours' header and rows under KAV_SCREEN_ATTRS=1).
  std::vector<std::string> screens() const {
    constexpr size_t kRows = 25;
    std::vector<std::string> lines;
    std::istringstream in(dump_);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size();) {
      size_t end = std::min(i + 1 + kRows, lines.size());
      if (end < lines.size() && lines[end] == "--- cores ---\n") {
        end = std::min(end + 1 + kRows, lines.size());
      }
      std::string screen;
      for (; i < end; ++i) screen += lines[i];
      out.push_back(screen);
    }
    return out;
  }
  // The screen the program left when it ended; empty when none was dumped.
  std::string last_screen() const {
    const std::vector<std::string> all = screens();
    return all.empty() ? "" : all.back();
  }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  // Collects the end of the run (`flags` 0 waits for it); false while it
  // goes on.
  bool reap(int flags) {
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t got;
    while ((got = ::waitpid(pid_, &status, flags)) < 0 && errno == EINTR) {
    }
    if (got == 0) return false;
    exit_status_ = got == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return true;
  }

  // The test's environment without its KAV_ variables, then the script
  // console's, then those of set_env().
  std::vector<std::string> environment() const {
    std::map<std::string, std::string> vars = {{"KAV_CONSOLE", "script:" + (work_ / "keys.txt")},
                                               {"KAV_SCREEN_DUMP", work_ / "dump.txt"}};
    for (const auto& [name, value] : env_) vars[name] = value;
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name.compare(0, 4, "KAV_") != 0 && vars.count(name) == 0) out.push_back(entry);
    }
    for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
    return out;
  }

  // The NULL-terminated vector of C strings posix_spawn takes.
  static std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  }

  std::string folder_;
  TempDir work_;
  std::map<std::string, std::string> env_;
  pid_t pid_ = -1;
  int exit_status_ = -1;
  std::string dump_;
  std::string out_;
  std::string err_;
};

}  // namespace kav
