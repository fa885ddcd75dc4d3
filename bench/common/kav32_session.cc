#include "kav32_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kav::bench {

namespace {

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// This process's environment without its KAV_ variables, then the script
// console's.
std::vector<std::string> environment(const std::string& work) {
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).compare(0, 4, "KAV_") != 0) out.push_back(*e);
  out.push_back("KAV_CONSOLE=script:" + work + "/keys.txt");
  out.push_back("KAV_SCREEN_DUMP=" + work + "/dump.txt");
  return out;
}

}  // namespace

Kav32Session run_kav32(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const std::string& keys,
                       const std::string& work) {
  Kav32Session s;
  std::ofstream(work + "/keys.txt", std::ios::binary | std::ios::trunc) << keys;
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = environment(work);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string out = work + "/out.txt", err = work + "/err.txt";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers(argv).data(),
                             pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return s;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  s.peak_kb = usage.ru_maxrss;
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream dump;
  dump << std::ifstream(work + "/dump.txt", std::ios::binary).rdbuf();
  s.dump = dump.str();
  return s;
}

}  // namespace kav::bench
