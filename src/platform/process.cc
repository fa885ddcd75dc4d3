#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "base/file_system.h"

extern char** environ;

namespace kav {

Status run_and_wait(const std::string& program, const std::vector<std::string>& args,
                    const std::string& folder, int* exit_code) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::string full;
  if (!file_system().AbsolutePath(program, &full).ok()) full = program;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, full.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    return Status::SystemError(Status::Code::kIoError,
                               "nao foi possivel executar " + program + ": " +
                                   std::strerror(started),
                               started);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return Status::SystemError(Status::Code::kIoError, "erro ao esperar por " + program, errno);
    }
  }
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return Status::Ok();
}

}  // namespace kav
