// A small state installation with a month of production, made once for a
// suite and copied for each test, and the consistency run on a copy:
// through its core with the steps recorded, or through its screen on a
// script console.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/status.h"
#include "consistency/run/consistency_run.h"
#include "production_fixture.h"

namespace kav::kavfix::testing {

struct RunStateOptions {
  static StateOptions options();
};

// What a run told and answered.
struct RunSeen {
  Status status;
  RunOutcome outcome;
  std::vector<std::string> titles;
  std::vector<std::string> notices;
  // The store met a failure the code does not foresee and ended the
  // program (which then stops there, CTR_CONS as the run left it).
  bool ended = false;
};

class ConsistencyRunTest : public StateFolderTest<RunStateOptions> {
 protected:
  // The state, then its production of the open movement with a few faults.
  static void SetUpTestSuite();

  // run_consistency on `dir`. With `exits`, a failure the store does not
  // foresee ends the process with kStoreEnded, as it ends the program.
  static RunSeen RunCore(const std::string& dir, const RunChoice& choice, bool exits = false);
  // S0350(automatic) on `dir` with the script `keys`; the answer, and the
  // screen at each wait into *screens when given.
  static bool RunScreen(const std::string& dir, bool automatic, const std::string& keys,
                        std::vector<std::string>* screens = nullptr);

  // Sets `field` of every record of `file` (base name) to `value`.
  static void SetEvery(const std::string& dir, const std::string& file, const std::string& field,
                       const std::string& value);
  // Changes fields of record `recno` of `file`.
  static void Change(const std::string& dir, const std::string& file, uint32_t recno,
                     const Row& fields);
  // Deletes record `recno` of `alias`.
  static void Remove(const std::string& dir, const std::string& alias, uint32_t recno);
  // Appends a record to `file` through the store (its indexes kept).
  static void Append(const std::string& dir, const std::string& alias, const Row& fields);
  // A field of the control record.
  static std::string Control(const std::string& dir, const std::string& field);
};

}  // namespace kav::kavfix::testing
