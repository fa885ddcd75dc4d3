// What the tests of kavfix's production read back: the rows of a table
// with their fields trimmed, the bytes of files, and copies of a folder
// that keep the modification times the program's stamps of its tables
// hold.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "installation_fixture.h"
#include "state.h"
#include "state_writer.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "temp_dir.h"

namespace kav::kavfix::testing {

// A record as field name to trimmed value.
using Row = std::map<std::string, std::string>;

std::string trimmed(std::string_view s);
// Every record of `file` of `folder`, deleted ones included.
std::vector<Row> rows_of(const std::string& folder, const std::string& file);
// The bytes of each of `files` of `folder` ("(nenhum)" for a missing one).
std::map<std::string, std::string> bytes_of(const std::string& folder,
                                            const std::vector<std::string>& files);
// Copies the folder `from` to `to` with the modification times of its files.
void copy_folder(const std::string& from, const std::string& to);

// Runs `step` on a copy of `original` (made afresh in `scratch` before each
// run) under every injected file-system fault: a run whose fault fired
// fails, and once the next opening of S_PRD has finished or discarded what
// was half done, `files` are those of `original` or those a run without a
// fault writes. `also` (when given) looks at the folder after each run.
void expect_old_or_new(
    const std::string& original, const std::string& scratch,
    const std::function<Status(const std::string& dir)>& step,
    const std::vector<std::string>& files,
    const std::function<void(const std::string& dir, const std::string& where)>& also = nullptr);
// The same with `resume`, in place of the opening of S_PRD, finishing or
// discarding what a run cut short left (as the program's start does).
void expect_old_or_new_resumed(
    const std::function<void(const std::string& dir, const std::string& where)>& resume,
    const std::string& original, const std::string& scratch,
    const std::function<Status(const std::string& dir)>& step,
    const std::vector<std::string>& files,
    const std::function<void(const std::string& dir, const std::string& where)>& also = nullptr);

// The exit status of a process whose store ended it (FolderStore with
// `exits`).
inline constexpr int kStoreEnded = 3;

// The program's store on `folder`, installed for the length of a scope and
// closed at its end. With `exits`, a failure the store does not foresee
// ends the process with kStoreEnded, as it ends the program.
class FolderStore {
 public:
  explicit FolderStore(const std::string& folder, bool exits = false);
  ~FolderStore();
  FolderStore(const FolderStore&) = delete;
  FolderStore& operator=(const FolderStore&) = delete;

  Store& store() { return store_; }
  const RecordingStoreUi& ui() const { return ui_; }
  // `alias` opened through USAR.
  xbase::Table* Table(const std::string& alias);
  // A run that failed may leave tables that cannot be written out.
  void Failed() { expect_closed_ = false; }

 private:
  class Ui : public RecordingStoreUi {
   public:
    bool exits = false;
    void end_program(const std::string& text) override;
  };
  Ui ui_;
  Store store_;
  bool expect_closed_ = true;
};

// A small state installation made once for a suite with the options
// `State::options()` gives, a copy of it for each test, and kavfix
// production run on a copy.
template <typename State>
class StateFolderTest : public InstallationTest {
 protected:
  static void SetUpTestSuite() {
    suite_ = new TempDir;
    const Status st =
        make_state(*suite_ / "estado", make_state_model(State::options()), false, nullptr);
    ASSERT_TRUE(st.ok()) << st.message();
  }
  static void TearDownTestSuite() { delete suite_; }

  // A copy of the installation in the test's folder `name`.
  std::string Copy(const std::string& name = "estado") {
    const std::string to = tmp_ / name;
    copy_folder(*suite_ / "estado", to);
    return to;
  }

  static int Run(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), dir);
    return kProductionCommand.run(args);
  }

  static inline TempDir* suite_ = nullptr;
};

}  // namespace kav::kavfix::testing
