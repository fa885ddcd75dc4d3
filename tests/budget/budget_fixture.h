// A program folder for the budget screens: control records, the
// establishments and procedures a case needs, budget files made by kavfix
// in its import folder (the working directory is the program folder), and
// the toolkit on a script console with a fixed clock.
#pragma once

#include <string>
#include <vector>

#include "../intake/lookup_fixture.h"
#include "budget_files.h"

namespace kav {

class BudgetTest : public LookupTest {
 protected:
  static constexpr const char* kOpen = "202611";

  BudgetTest();
  ~BudgetTest() override;

  // Starts the toolkit with `keys`, the header reading the control record.
  void Run(const std::string& keys);
  // The control record: open competence and the production and gross-value steps.
  void Control(const std::string& mvm, const std::string& prd = "A", const std::string& crd = "A");
  void Establishment(const std::string& uid, const std::string& active = "A");
  void Procedure(const std::string& pa, const std::string& cmp, const std::string& total = "10.00",
                 const std::string& financing = "06");
  // Budget files in IMPORTA for the open competence, made from `spec`
  // (its competence filled in when blank).
  void Files(kavfix::BudgetFilesSpec spec);
  // The budget file options for the establishments and procedures given (financing "2",
  // level "4", unit value R$ 10,00).
  kavfix::BudgetFilesSpec Spec(const std::vector<std::string>& establishments,
                               const std::vector<std::string>& procedures);

  // The rows of a table in its order 1, each as the named fields joined by
  // "|" (trimmed).
  std::vector<std::string> Dump(const std::string& alias, const std::vector<std::string>& fields);
  // Whether `text` was on the screen at any wait.
  bool Shown(const std::string& text) const;
  std::string Contents(const std::string& name) const;

  std::string previous_dir_;
};

// Keys of a whole import of the first file of IMPORTA: the folder, the
// mark and F5, the critique to its file, and the closing message.
inline constexpr const char* kImportFirstFile = "<ENTER><ENTER><F5>R<ENTER> ";

}  // namespace kav
