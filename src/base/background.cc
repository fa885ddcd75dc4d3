#include "base/background.h"

#include <atomic>
#include <system_error>

namespace kav {

namespace {
std::atomic<bool> threads_refused{false};
}  // namespace

bool start_thread(std::thread* thread, const std::function<void()>& work) {
  if (threads_refused.load(std::memory_order_relaxed)) return false;
  try {
    *thread = std::thread(work);  // a copy: the caller may still need it
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

BackgroundTask::BackgroundTask(std::function<void()> work) {
  if (!start_thread(&thread_, work)) work();
}

ScopedNoThreads::ScopedNoThreads() : previous_(threads_refused.exchange(true)) {}
ScopedNoThreads::~ScopedNoThreads() { threads_refused.store(previous_); }

}  // namespace kav
