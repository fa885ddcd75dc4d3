// Hands batches to a function on a thread of its own while the caller
// fills the next one; the batches' memory goes round through a few
// buffers. Without a thread to be had, each batch is handed over at once.
// The first error stops the handing over; Finish() tells it.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

#include "base/background.h"
#include "base/handoff.h"
#include "base/status.h"

namespace kav {

template <typename Batch>
class BatchWorker {
 public:
  // `blank` is each buffer as it starts; `work` runs once per batch given.
  BatchWorker(const Batch& blank, std::function<Status(Batch&)> work)
      : work_(std::move(work)), full_(kBuffers - 1), empty_(kBuffers) {
    for (size_t i = 0; i < kBuffers; ++i) empty_.Put(Batch(blank));
    start_thread(&thread_, [this] { Run(); });
  }
  ~BatchWorker() { (void)Finish(); }
  BatchWorker(const BatchWorker&) = delete;
  BatchWorker& operator=(const BatchWorker&) = delete;

  // A buffer for the next batch, as the worker left it.
  Batch Take() {
    Batch b;
    empty_.Take(&b);
    return b;
  }

  void Give(Batch batch) {
    if (thread_.joinable()) {
      full_.Put(std::move(batch));
    } else {
      WorkOn(batch);
      empty_.Put(std::move(batch));
    }
  }

  // Whether a batch has failed (Finish() tells how).
  bool failed() const { return failed_.load(std::memory_order_relaxed); }

  // Waits for the batches given; the first error of their work.
  Status Finish() {
    full_.Close();
    if (thread_.joinable()) thread_.join();
    return status_;
  }

 private:
  static constexpr size_t kBuffers = 3;

  void Run() {
    Batch b;
    while (full_.Take(&b)) {
      WorkOn(b);
      empty_.Put(std::move(b));
    }
  }

  void WorkOn(Batch& b) {
    if (!status_.ok()) return;
    status_ = work_(b);
    if (!status_.ok()) failed_.store(true, std::memory_order_relaxed);
  }

  std::function<Status(Batch&)> work_;
  Handoff<Batch> full_, empty_;
  std::thread thread_;
  Status status_;  // written by the working thread only, read after it ends
  std::atomic<bool> failed_{false};
};

}  // namespace kav
