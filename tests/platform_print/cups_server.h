// A CUPS scheduler of the test's own: cupsd in the foreground with its
// configuration, spool, state and logs in a fresh folder, listening only on
// a domain socket there, and this process's libcups pointed at it. Queues
// print into files of the folder through the pass-through driver. The
// scheduler is killed and the folder removed on destruction.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kav::testing {

class CupsServer {
 public:
  CupsServer();
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // Starts the scheduler and points libcups at it. False with the exact
  // reason when this machine cannot run it.
  bool Start(std::string* why);
  // Kills the scheduler (the folder stays until destruction).
  void Stop();

  // Adds an enabled queue whose device is the file device_file(name).
  bool AddQueue(const std::string& name, std::string* why);
  // Runs a CUPS administration command (lpadmin, cupsdisable, ...) on this
  // scheduler: `args` after the program name and its "-h <socket>".
  bool Admin(const std::string& program, const std::vector<std::string>& args,
             std::string* why);

  // The file the queue `name` prints into.
  std::string device_file(const std::string& name) const;
  // Waits (at most 30 s) until `jobs` jobs of queue `name` have completed;
  // false with the jobs' states and the scheduler's log otherwise.
  bool WaitForCompletedJobs(const std::string& name, int jobs, std::string* why) const;
  // The document format of the last job queued on `name` ("" when none).
  std::string LastJobFormat(const std::string& name) const;
  // The end of the scheduler's error log, for failure messages.
  std::string LogTail() const;

  const std::string& folder() const { return dir_; }

 private:
  bool WriteConfig(std::string* why);
  bool WaitUntilListening(std::string* why);

  std::string dir_;
  std::string socket_;
  pid_t pid_ = -1;
};

}  // namespace kav::testing
