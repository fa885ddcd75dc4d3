#include "cups_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace kav::testing {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// `name` on PATH or in the system folders (cupsd and lpadmin live in sbin).
std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(std::string(path != nullptr ? path : "") +
                         ":/usr/local/sbin:/usr/sbin:/sbin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The folder of the CUPS filters and backends that holds the copying filter
// of the pass-through driver.
std::string server_bin() {
  for (const char* dir : {"/usr/lib/cups", "/usr/libexec/cups"}) {
    if (::access((std::string(dir) + "/filter/gziptoany").c_str(), X_OK) == 0) return dir;
  }
  return "";
}

// Runs `args` with stdout and stderr into `output`; the exit status, or -1
// when it could not be started.
int run(const std::vector<std::string>& args, std::string* output) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) > 0) output->append(buf, size_t(n));
  ::close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tail_of(const std::string& path, size_t lines) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string l; std::getline(in, l);) all.push_back(l);
  std::string out;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) {
    out += all[i] + "\n";
  }
  return out;
}

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return bool(out.flush());
}

const char* state_name(ipp_jstate_t s) {
  switch (s) {
    case IPP_JSTATE_PENDING: return "pending";
    case IPP_JSTATE_HELD: return "held";
    case IPP_JSTATE_PROCESSING: return "processing";
    case IPP_JSTATE_STOPPED: return "stopped";
    case IPP_JSTATE_CANCELED: return "canceled";
    case IPP_JSTATE_ABORTED: return "aborted";
    case IPP_JSTATE_COMPLETED: return "completed";
  }
  return "?";
}

// Client settings this process had before the server replaced them.
struct SavedEnv {
  const char* name;
  bool had;
  std::string value;
};
std::vector<SavedEnv>& saved_env() {
  static std::vector<SavedEnv> saved;
  return saved;
}

void set_env(const char* name, const char* value) {
  const char* old = std::getenv(name);
  saved_env().push_back({name, old != nullptr, old != nullptr ? old : ""});
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

void restore_env() {
  for (auto it = saved_env().rbegin(); it != saved_env().rend(); ++it) {
    if (it->had) {
      ::setenv(it->name, it->value.c_str(), 1);
    } else {
      ::unsetenv(it->name);
    }
  }
  saved_env().clear();
}

}  // namespace

CupsServer::CupsServer() {
  // Under /tmp: a short socket path, and a folder the scheduler's
  // unprivileged filter user can reach.
  std::string tmpl = "/tmp/kavcups.XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) return;
  dir_ = tmpl;
  ::chmod(dir_.c_str(), 0711);
  for (const char* sub : {"root", "spool", "cache", "state", "log", "out"}) {
    fs::create_directory(dir_ + "/" + sub);
  }
  socket_ = dir_ + "/cups.sock";
}

CupsServer::~CupsServer() {
  Stop();
  if (!saved_env().empty()) {
    restore_env();
    cupsSetServer(nullptr);
  }
  if (!dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
}

bool CupsServer::WriteConfig(std::string* why) {
  const std::string bin = server_bin();
  if (bin.empty()) {
    *why = "the CUPS filter gziptoany is not installed (package cups-core-drivers)";
    return false;
  }
  // Run as root, cupsd runs its filters as lp; run as another user, as
  // that user, who then also administers it.
  std::string users;
  if (::getuid() == 0) {
    users = "SystemGroup root\n";
  } else {
    const passwd* pw = ::getpwuid(::getuid());
    const group* gr = ::getgrgid(::getgid());
    if (pw == nullptr || gr == nullptr) {
      *why = "no user or group name for uid " + std::to_string(::getuid());
      return false;
    }
    users = std::string("User ") + pw->pw_name + "\nGroup " + gr->gr_name + "\n";
  }
  const std::string files = "ServerRoot " + dir_ + "/root\n" + "ServerBin " + bin + "\n" +
                            "RequestRoot " + dir_ + "/spool\n" + "CacheDir " + dir_ +
                            "/cache\n" + "StateDir " + dir_ + "/state\n" + "ErrorLog " + dir_ +
                            "/log/error_log\n" + "AccessLog " + dir_ + "/log/access_log\n" +
                            "PageLog " + dir_ + "/log/page_log\n" + "FileDevice Yes\n" + users;
  const std::string conf = "Listen " + socket_ +
                           "\n"
                           "LogLevel info\n"
                           "MaxLogSize 0\n"
                           "Browsing No\n"
                           "WebInterface No\n"
                           "ErrorPolicy abort-job\n"
                           "PreserveJobFiles No\n"
                           "DefaultPolicy open\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy open>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                           "</Policy>\n";
  if (!write_text(dir_ + "/cups-files.conf", files) || !write_text(dir_ + "/cupsd.conf", conf)) {
    *why = "cannot write the scheduler's configuration in " + dir_;
    return false;
  }
  return true;
}

bool CupsServer::Start(std::string* why) {
  if (dir_.empty()) {
    *why = std::string("cannot make a folder under /tmp: ") + std::strerror(errno);
    return false;
  }
  const std::string cupsd = find_program("cupsd");
  if (cupsd.empty()) {
    *why = "cupsd is not installed (package cups-daemon)";
    return false;
  }
  if (find_program("lpadmin").empty()) {
    *why = "lpadmin is not installed (package cups-client)";
    return false;
  }
  if (socket_.size() >= sizeof(sockaddr_un{}.sun_path)) {
    *why = "socket path too long: " + socket_;
    return false;
  }
  if (!WriteConfig(why)) return false;

  const std::string console_log = dir_ + "/log/cupsd.out";
  const std::vector<std::string> args = {cupsd, "-f", "-c", dir_ + "/cupsd.conf", "-s",
                                         dir_ + "/cups-files.conf"};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Forked rather than spawned so that the scheduler ends with this process
  // even when it is killed before its destructors run.
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    const int fd = ::open(console_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid_ < 0) {
    *why = std::string("cannot start ") + cupsd + ": " + std::strerror(errno);
    return false;
  }
  if (!WaitUntilListening(why)) return false;

  // This process's libcups talks to this scheduler only: no client.conf,
  // lpoptions or printer variables of the machine or the user.
  set_env("CUPS_SERVER", socket_.c_str());
  set_env("CUPS_SERVERROOT", (dir_ + "/root").c_str());
  set_env("HOME", dir_.c_str());
  set_env("LPDEST", nullptr);
  set_env("PRINTER", nullptr);
  cupsSetServer(socket_.c_str());
  return true;
}

bool CupsServer::WaitUntilListening(std::string* why) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socket_.c_str(), sizeof addr.sun_path - 1);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < deadline) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    if (up) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *why = "cupsd ended at start (" +
             (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                : "signal " + std::to_string(WTERMSIG(status))) +
             "):\n" + tail_of(dir_ + "/log/cupsd.out", 20) + LogTail();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  *why = "cupsd did not listen on " + socket_ + " within 20 s:\n" + LogTail();
  return false;
}

void CupsServer::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
}

bool CupsServer::Admin(const std::string& program, const std::vector<std::string>& args,
                       std::string* why) {
  std::vector<std::string> command = {find_program(program), "-h", socket_};
  command.insert(command.end(), args.begin(), args.end());
  std::string output;
  const int status = command[0].empty() ? -1 : run(command, &output);
  if (status == 0) return true;
  *why = program + " failed (status " + std::to_string(status) + "): " + output;
  return false;
}

bool CupsServer::AddQueue(const std::string& name, std::string* why) {
  return Admin("lpadmin",
               {"-p", name, "-E", "-v", "file://" + device_file(name), "-P",
                KAV_SOURCE_DIR "/tests/platform_print/passthrough.ppd"},
               why);
}

std::string CupsServer::device_file(const std::string& name) const {
  return dir_ + "/out/" + name + ".prn";
}

bool CupsServer::WaitForCompletedJobs(const std::string& name, int jobs, std::string* why) const {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  std::string states;
  while (true) {
    cups_job_t* list = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
    int completed = 0;
    bool failed = false;
    states.clear();
    for (int i = 0; i < n; ++i) {
      states += " " + std::to_string(list[i].id) + ":" + state_name(list[i].state);
      completed += list[i].state == IPP_JSTATE_COMPLETED;
      failed |= list[i].state >= IPP_JSTATE_STOPPED && list[i].state != IPP_JSTATE_COMPLETED;
    }
    cupsFreeJobs(n, list);
    if (completed >= jobs) return true;
    if (failed || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  *why = "jobs of " + name + ":" + (states.empty() ? " none" : states) + "\n" + LogTail();
  return false;
}

std::string CupsServer::LastJobFormat(const std::string& name) const {
  cups_job_t* list = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
  const cups_job_t* last = nullptr;
  for (int i = 0; i < n; ++i) {
    if (last == nullptr || list[i].id > last->id) last = &list[i];
  }
  const std::string format = last != nullptr && last->format != nullptr ? last->format : "";
  cupsFreeJobs(n, list);
  return format;
}

std::string CupsServer::LogTail() const {
  return "--- cupsd error_log ---\n" + tail_of(dir_ + "/log/error_log", 30);
}

}  // namespace kav::testing
