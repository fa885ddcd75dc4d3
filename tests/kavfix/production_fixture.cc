#include "production_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "base/replacing_file.h"
#include "every_fault.h"
#include "intake/validators/competence_dates.h"
#include "store/store_global.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {

namespace fs = std::filesystem;

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

std::vector<Row> rows_of(const std::string& folder, const std::string& file) {
  std::vector<Row> out;
  std::unique_ptr<xbase::Table> t;
  const Status st = xbase::Table::Open(folder + "/" + file, &t);
  EXPECT_TRUE(st.ok()) << file << ": " << st.message();
  for (uint32_t r = 1; t && r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    Row row;
    for (size_t i = 0; i < t->fields().size(); ++i)
      row[t->fields()[i].def.name] = trimmed(t->raw(int(i)));
    out.push_back(std::move(row));
  }
  return out;
}

std::map<std::string, std::string> bytes_of(const std::string& folder,
                                            const std::vector<std::string>& files) {
  std::map<std::string, std::string> out;
  for (const std::string& f : files) {
    std::string bytes;
    out[f] = read_file(folder + "/" + f, &bytes).ok() ? bytes : "(nenhum)";
  }
  return out;
}

void copy_folder(const std::string& from, const std::string& to) {
  fs::copy(from, to, fs::copy_options::recursive);
  for (const auto& e : fs::recursive_directory_iterator(from))
    fs::last_write_time(to / fs::relative(e.path(), from), e.last_write_time());
}

void expect_old_or_new(
    const std::string& original, const std::string& scratch,
    const std::function<Status(const std::string& dir)>& step,
    const std::vector<std::string>& files,
    const std::function<void(const std::string& dir, const std::string& where)>& also) {
  // What the program does when it next opens S_PRD.
  const auto open_production = [](const std::string& dir, const std::string& where) {
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(dir + "/S_PRD.DBF", &t).ok()) << where;
    ASSERT_TRUE(t->Close().ok());
  };
  expect_old_or_new_resumed(open_production, original, scratch, step, files, also);
}

void expect_old_or_new_resumed(
    const std::function<void(const std::string& dir, const std::string& where)>& resume,
    const std::string& original, const std::string& scratch,
    const std::function<Status(const std::string& dir)>& step,
    const std::vector<std::string>& files,
    const std::function<void(const std::string& dir, const std::string& where)>& also) {
  const auto old_files = bytes_of(original, files);
  fs::create_directories(scratch);
  const std::string done = scratch + "/feito";
  copy_folder(original, done);
  ASSERT_TRUE(step(done).ok());
  const auto new_files = bytes_of(done, files);
  const std::string dir = scratch + "/alvo";
  const auto fresh = [&] {
    fs::remove_all(dir);
    copy_folder(original, dir);
  };
  fresh();
  under_every_fault([&] { return step(dir); },
                    [&](const std::string& where, bool fired, const Status& st) {
                      if (fired) {
                        EXPECT_FALSE(st.ok()) << where;
                      }
                      resume(dir, where);
                      const auto now = bytes_of(dir, files);
                      EXPECT_TRUE(now == old_files || now == new_files) << where;
                      if (also) also(dir, where);
                      fresh();
                    });
}

FolderStore::FolderStore(const std::string& folder, bool exits)
    : store_(StoreContext{.folder = folder, .ui = &ui_}) {
  ui_.exits = exits;
  install_store(&store_);
  refresh_current_competence();
}

FolderStore::~FolderStore() {
  const Status closed = store_.workspace().CloseAll();
  if (expect_closed_) {
    EXPECT_TRUE(closed.ok()) << closed.message();
  }
  install_store(nullptr);
}

xbase::Table* FolderStore::Table(const std::string& alias) {
  EXPECT_TRUE(USAR(alias)) << alias;
  return store_.table(alias);
}

void FolderStore::Ui::end_program(const std::string& text) {
  if (exits) _exit(kStoreEnded);
  RecordingStoreUi::end_program(text);
}

}  // namespace kav::kavfix::testing
