// The header rules of a RAAS record (RAS): its field validators and the
// checks of home care ("AD") and psychosocial care ("PSI").
#pragma once

#include <string>
#include <string_view>

#include "consistency/raas_rules/v_jatemad.h"
#include "xbase/table.h"

namespace kav {

// "AH": home care with neither telephone nor mobile.
std::string_view V_TEL_CEL(std::string_view program, std::string_view telephone,
                           std::string_view mobile);

// "AI": home care whose competence is blank or malformed, after the open
// competence, before 201204 or more than four months before the open one.
std::string_view V_CMP(std::string_view program, std::string_view competence);

// Psychosocial care: "AL" a homeless mark other than "S"/"N", "AM" a drug
// use mark other than "S"/"N", "AN" drug use "S" whose kinds (three
// characters) are blank, begin with other than "A", "C", "O" or go on with
// other than those or blanks. The first finding only.
std::string_view V_PSI(std::string_view homeless, std::string_view drug_use,
                       std::string_view drug_kinds);

// The header codes of the current RAS record, two characters each, in the
// order of the rules; it may be longer than ten characters. `competence`
// is the record's, `program` "AD" or "PSI". RAS keeps its order and
// record. `cardless` (see V_JATEMAD) may be kept by a caller for many
// records.
std::string CRIT_RAS(const xbase::Table& ras, std::string_view competence, std::string_view program,
                     CardlessHomeCare* cardless = nullptr);

}  // namespace kav
