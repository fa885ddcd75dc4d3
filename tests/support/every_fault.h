// Runs a step that writes files under every failure the file system can
// give, at every operation of each kind the step does: the first create,
// then the second, and so on until the step no longer reaches the one
// armed; the same for writes (failing, written in part, the disk full),
// syncs, renames and folders made.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/fault_file_system.h"

namespace kav {

struct InjectedFault {
  FaultFileSystem::Op op;
  FaultFileSystem::Effect effect;
  const char* name;
};

inline constexpr InjectedFault kInjectedFaults[] = {
    {FaultFileSystem::Op::kCreate, FaultFileSystem::Effect::kFail, "create"},
    {FaultFileSystem::Op::kWrite, FaultFileSystem::Effect::kFail, "write"},
    {FaultFileSystem::Op::kWrite, FaultFileSystem::Effect::kShort, "short write"},
    {FaultFileSystem::Op::kWrite, FaultFileSystem::Effect::kNoSpace, "disk full"},
    {FaultFileSystem::Op::kSync, FaultFileSystem::Effect::kFail, "sync"},
    {FaultFileSystem::Op::kRename, FaultFileSystem::Effect::kFail, "rename"},
    {FaultFileSystem::Op::kMakeFolder, FaultFileSystem::Effect::kFail, "folder"},
};

// `check` sees where the fault was armed, whether it fired and the step's
// result; it puts the folder back as it was before the step (no failure is
// armed while it runs). Every step makes, writes, syncs and renames files,
// at least `min_writes` writes.
inline void under_every_fault(
    const std::function<Status()>& step,
    const std::function<void(const std::string&, bool, const Status&)>& check, int min_writes = 1) {
  FaultFileSystem faults;
  ScopedFileSystem scoped(&faults);
  for (const InjectedFault& f : kInjectedFaults) {
    int fired_runs = 0;
    for (int nth = 1;; ++nth) {
      faults.FailAt(f.op, nth, f.effect);
      const Status st = step();
      const bool fired = faults.fired();
      faults.Reset();
      check(std::string(f.name) + " at " + std::to_string(nth), fired, st);
      if (!fired) break;
      ++fired_runs;
    }
    if (f.op != FaultFileSystem::Op::kMakeFolder) {
      EXPECT_GE(fired_runs, f.op == FaultFileSystem::Op::kWrite ? min_writes : 1) << f.name;
    }
  }
}

}  // namespace kav
