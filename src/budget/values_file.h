// The values file that the budget-programming program writes beside each
// budget file: procedure values per competence, municipality and type. An
// import stages it in S_VPAL and writes it into the value table VPA only
// together with the budget rows, when the whole import is known good.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "budget/budget_critique.h"

namespace kav {

// The values file of the budget file at `budget_path` for the open
// competence: "Valores_" + competence + ".VTP" in the same folder from
// 201208, before that the budget file's name with the extension "VPA".
// The name as it would be spelt; callers look it up ignoring case.
std::string values_file_path(const std::string& budget_path, std::string_view open_competence);

enum class ValuesStage {
  kStaged,   // S_VPAL holds the file's rows, in place of any staged before
  kNothing,  // the file is of another competence: nothing to load
  kRefused,  // wrong header, old version or unreadable (shown): the import ends
};

// Reads the values file into the open work table S_VPAL. `budget_path`
// names the budget file in the messages. A line with a control character,
// with text past its layout or with an amount that is not a number is not
// staged: it goes to *refused. A line past a few times the layout's width
// refuses the file, named with the line.
ValuesStage IMPORTA_VPA_ZEMBRA(const std::string& values_path, const std::string& budget_path,
                               std::string_view open_competence, std::vector<RefusedLine>* refused);

// Writes into the new set of the import (ORCAMENTO.NOVO) the value table VPA
// with the rows staged in S_VPAL: the rows of the open competence (from
// 201208 also those of the open movement) are replaced by them, and the
// rows to merge are merged. VPA in use is not changed. False when VPA cannot
// be opened (shown); storage failures end the program.
bool commit_staged_values(std::string_view open_competence);

}  // namespace kav
