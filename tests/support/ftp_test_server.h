// Our pyftpdlib server (tests/platform_net/ftp_server.py) on a free port of
// 127.0.0.1, serving a folder in active mode and answering LIST in the
// MS-DOS form; killed on destruction. Needs KAV_PYTHON3 (the interpreter
// with pyftpdlib) and KAV_SOURCE_DIR.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace kav {

class FtpTestServer {
 public:
  // `flags` as ftp_server.py takes them (--refuse-login, --stall-after N).
  explicit FtpTestServer(const std::string& root, std::vector<std::string> flags = {}) {
    std::vector<std::string> args = {KAV_PYTHON3, KAV_SOURCE_DIR "/tests/platform_net/ftp_server.py",
                                     root};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    port_ = read_port(out[0]);
    ::close(out[0]);
  }
  ~FtpTestServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // 0 when the server did not start within ten seconds.
  int port() const { return port_; }

 private:
  static int read_port(int fd) {
    std::string text;
    char buf[64];
    while (text.find('\n') == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) return 0;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return 0;
      text.append(buf, static_cast<size_t>(n));
    }
    return std::atoi(text.c_str());
  }

  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kav
