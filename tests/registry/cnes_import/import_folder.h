// A demo folder made by kavfix with a registry kit of a chosen competence,
// and the real kav32 run on it through the script console up to the
// registry import and back out.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kav32_run.h"
#include "temp_dir.h"

namespace kav {

class ImportFolder : public ::testing::Test {
 protected:
  // The start notice, Cadastro, its last entry (the registry import).
  static constexpr const char* kOpen = " <ENTER><END><ENTER>";
  // Back from the submenu to the bar, and out through Saída.
  static constexpr const char* kLeave = "<ESC><LEFT><ENTER>";

  ImportFolder();

  // Moves the movement to `competence` and gives it a kit of its own
  // (kavfix registry-kit with `kit_options`) and an archive of the
  // contracted professionals (kavfix terceiros with `archive_options`).
  void use_competence(const std::string& competence, const std::string& kit_options = "",
                      const std::string& archive_options = "");
  void kavfix(const std::string& args) const;

  // Runs kav32 on the folder with `keys`, logged in as A; answers its exit
  // status. The screens it showed are in dump_.
  int run(const std::string& keys) { return kav_.run(keys, {"A", "K"}); }
  bool shown(const std::string& text) const { return kav_.shown(text); }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  // The competence folder and a file in it.
  std::string kit_folder() const { return folder_ + "/TXTCNES/" + competence_; }
  std::string kit_file(const std::string& name) const { return kit_folder() + "/" + name; }

  // A field of the last record of a table of the program folder.
  void set(const std::string& table, const std::string& field, const std::string& value) const;
  // Every record of a table (deleted ones too, marked "*" first), fields
  // joined by "|" and right-trimmed.
  static std::vector<std::string> records(const std::string& table_path);
  // Every file of a folder with its content.
  static std::map<std::string, std::string> snapshot(const std::string& folder);
  // The names of the files of a folder that begin with `prefix`.
  static std::vector<std::string> files_beginning(const std::string& folder,
                                                  const std::string& prefix);

  TempDir dir_;
  std::string folder_;
  std::string competence_;
  Kav32Run kav_;
  const std::string& dump_ = kav_.dump();
};

}  // namespace kav
