// Work handed to a thread of its own while the caller goes on, or, when no
// thread can be had, done here and now: every long run that uses a second
// core starts its threads here, so a test can take threads away
// (ScopedNoThreads) and see the work done all the same.
#pragma once

#include <functional>
#include <thread>

namespace kav {

// Starts `work` on `*thread`; false, with nothing run, when no thread can be
// had.
bool start_thread(std::thread* thread, const std::function<void()>& work);

// Runs `work` on a thread of its own, or at once on the caller's when no
// thread can be had. Join() (or the destructor) waits for it.
class BackgroundTask {
 public:
  explicit BackgroundTask(std::function<void()> work);
  ~BackgroundTask() { Join(); }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// While it lives, no thread can be had (for tests of the work done inline).
class ScopedNoThreads {
 public:
  ScopedNoThreads();
  ~ScopedNoThreads();
  ScopedNoThreads(const ScopedNoThreads&) = delete;
  ScopedNoThreads& operator=(const ScopedNoThreads&) = delete;

 private:
  bool previous_;
};

}  // namespace kav
