// The failure list of the closing run (falha.prn .. falha4.prn): records
// the run could not find in the database. It has its own file, apart from
// any report open at the same time.
#pragma once

#include <string>
#include <vector>

namespace kav {

struct FailureField {
  std::string label;
  int width;  // characters of the values text it takes
};

// Writes one failure line: "FALHA ACESSANDO " + text + " : " and, for each
// field, " label (value)" with the value taken from `values` in turn. A
// text beginning with "$" is written without it and without fields. The
// first call of a run opens the list in the first of the four names that
// does not exist (falha4.prn again when all do). Mode "FECHAR" ends and
// closes the list when one is open.
void FALHA(const std::string& text, const std::vector<FailureField>& fields = {},
           const std::string& values = "", const std::string& mode = "");

}  // namespace kav
