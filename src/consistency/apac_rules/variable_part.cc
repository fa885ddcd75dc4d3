#include "consistency/apac_rules/variable_part.h"

#include "consistency/rules/rule_session.h"

namespace kav {

namespace {

using enum VariableKind;
using enum When;
using namespace variable_checks;
constexpr Keep E = Keep::kEvery;
constexpr Keep F = Keep::kFirst;

// Every layout's checks, in the order they run: {layout, E (every code
// kept) or F (first code of the layout's F checks kept), check, positions,
// allowed characters or CID role, code, condition, its positions, its
// value}.
// Omitted trailing members take their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr VariableCheck kChecks[] = {
    // Transplants.
    {kTransplant, E, transplant_flag, {{8, 1}}},
    {kTransplant, E, count_0_to_3, {{9, 2}}, "", "70"},
    {kTransplant, F, blank, {{2, 3}}},
    {kTransplant, F, blank, {{5, 3}}},
    {kTransplant, F, blank, {{13, 1}}},
    {kTransplant, F, male_marked, {{13, 1}}},
    {kTransplant, F, flag_without_count, {{8, 1}, {9, 2}}},

    // Dialysis.
    {kDialysis, E, cid, {{40, 4}}, "PRINC"},
    {kDialysis, E, cid, {{44, 4}}, "SECUN"},
    {kDialysis, E, associated_cid, {}},
    {kDialysis, E, blank, {{2, 8}}, "", "NA", kStartIsCompetence},
    {kDialysis, E, blank, {{10, 3}}, "", "NB", kStartIsCompetence},
    {kDialysis, E, blank, {{13, 3}}, "", "NC", kStartIsCompetence},
    {kDialysis, E, blank, {{16, 4}}, "", "ND", kStartIsCompetence},
    {kDialysis, E, blank, {{20, 4}}, "", "NE", kStartIsCompetence},
    {kDialysis, E, options, {{25, 1}}, "SN", "NF", kStartIsCompetence},
    {kDialysis, E, options, {{24, 1}}, "SN", "NK", kStartIsCompetence},
    {kDialysis, E, blank, {{26, 4}}, "", "NG", kStartNotCompetence},
    {kDialysis, E, options, {{32, 1}}, "SN", "NH", kStartNotCompetence},
    {kDialysis, E, blank, {{33, 2}}, "", "NI"},
    {kDialysis, E, blank, {{38, 2}}, "", "NJ"},
    {kDialysis, E, options, {{37, 1}}, "PN", "NM"},
    {kDialysis, E, options, {{35, 1}}, "PN", "NN"},
    {kDialysis, E, options, {{36, 1}}, "PN", "NO"},

    // Oncology.
    {kOncology, E, cid, {{75, 4}}, "PRINC"},
    {kOncology, E, cid, {{79, 4}}, "SECUN"},
    {kOncology, E, associated_cid, {}, "", "3A", kStartBefore, {}, "201008"},
    {kOncology, E, cid, {{2, 4}}, "PRINC", "3A", kStartBefore, {}, "201008"},
    {kOncology, E, cid, {{19, 4}}, "SECUN", "3A", kStartBefore, {}, "201008"},
    {kOncology, F, blank, {{23, 8}}, "", "3A", kGiven, {19, 4}},
    {kOncology, E, cid, {{31, 4}}, "SECUN", "3A", kGiven, {31, 4}},
    {kOncology, F, blank, {{35, 8}}, "", "3A", kGiven, {31, 4}},
    {kOncology, E, cid, {{43, 4}}, "SECUN", "3A", kGiven, {43, 4}},
    {kOncology, F, blank, {{47, 8}}, "", "3A", kGiven, {43, 4}},
    {kOncology, F, options, {{6, 1}}, "SN3"},
    {kOncology, F, stage, {{7, 1}, {2, 4}, {75, 4}}},
    {kOncology, F, blank, {{8, 2}}},
    {kOncology, F, blank, {{10, 8}}},
    {kOncology, F, diagnosis_date, {{10, 8}, {56, 8}}},
    {kOncology, F, options, {{55, 1}}, "SN"},
    {kOncology, F, discharge_date, {{56, 8}}},
    {kOncology, F, blank, {{64, 5}}},
    {kOncology, F, blank, {{69, 3}}},
    {kOncology, F, blank, {{72, 3}}},
    {kOncology, F, drugs, {{93, 30}}, "", "3A", kDrugPrincipal, {}, "202203"},

    // Radiotherapy.
    {kRadiotherapy, E, cid, {{128, 4}}, "PRINC"},
    {kRadiotherapy, E, cid, {{132, 4}}, "SECUN"},
    {kRadiotherapy, E, associated_cid, {}, "", "3A", kStartBefore, {}, "201008"},
    {kRadiotherapy, E, cid, {{2, 4}}, "PRINC", "3A", kStartBefore, {}, "201008"},
    {kRadiotherapy, E, cid, {{19, 4}}, "SECUN", "3A", kStartBefore, {}, "201008"},
    {kRadiotherapy, F, blank, {{23, 8}}, "", "3A", kGiven, {19, 4}},
    {kRadiotherapy, E, cid, {{31, 4}}, "SECUN", "3A", kGiven, {31, 4}},
    {kRadiotherapy, F, blank, {{35, 8}}, "", "3A", kGiven, {31, 4}},
    {kRadiotherapy, E, cid, {{43, 4}}, "SECUN", "3A", kGiven, {43, 4}},
    {kRadiotherapy, F, blank, {{47, 8}}, "", "3A", kGiven, {43, 4}},
    {kRadiotherapy, F, options, {{6, 1}}, "SN3"},
    {kRadiotherapy, F, stage, {{7, 1}, {2, 4}, {128, 4}}},
    {kRadiotherapy, F, diagnosis_date, {{10, 8}, {56, 8}}},
    {kRadiotherapy, F, blank, {{8, 2}}},
    {kRadiotherapy, F, blank, {{10, 8}}},
    {kRadiotherapy, F, options, {{55, 1}}, "SN"},
    {kRadiotherapy, F, discharge_date, {{56, 8}}},
    {kRadiotherapy, F, blank, {{64, 1}}},

    // From start month 201905 only the first irradiated area is reported.
    {kRadiotherapy, E, cid_topography, {{65, 4}}, "", "3A", kStartAfter, {}, "201904"},
    {kRadiotherapy, F, blank, {{80, 8}}, "", "3A", kStartAfter, {}, "201904"},
    {kRadiotherapy, F, blank, {{104, 8}}, "", "3A", kStartAfter, {}, "201904"},
    {kRadiotherapy, F, single_area, {}, "", "3A", kStartAfter, {}, "201904"},

    // Before, each of the three areas whose CID is given.
    {kRadiotherapy, E, cid_topography, {{65, 4}}, "", "3A", kEarlierArea, {65, 4}},
    {kRadiotherapy, F, fields_count, {{77, 3}, {65, 4}}, "", "3A", kEarlierArea, {65, 4}},
    {kRadiotherapy, F, blank, {{80, 8}}, "", "3A", kEarlierArea, {65, 4}},
    {kRadiotherapy, F, blank, {{104, 8}}, "", "3A", kEarlierArea, {65, 4}},
    {kRadiotherapy, E, cid_topography, {{69, 4}}, "", "3A", kEarlierArea, {69, 4}},
    {kRadiotherapy, F, fields_count, {{136, 3}, {69, 4}}, "", "3A", kEarlierArea, {69, 4}},
    {kRadiotherapy, F, blank, {{88, 8}}, "", "3A", kEarlierArea, {69, 4}},
    {kRadiotherapy, F, blank, {{112, 8}}, "", "3A", kEarlierArea, {69, 4}},
    {kRadiotherapy, E, cid_topography, {{73, 4}}, "", "3A", kEarlierArea, {73, 4}},
    {kRadiotherapy, F, fields_count, {{139, 3}, {73, 4}}, "", "3A", kEarlierArea, {73, 4}},
    {kRadiotherapy, F, blank, {{96, 8}}, "", "3A", kEarlierArea, {73, 4}},
    {kRadiotherapy, F, blank, {{120, 8}}, "", "3A", kEarlierArea, {73, 4}},

    // Bariatric surgery, before 201304.
    {kBariatricOld, F, options, {{83, 1}}, "01"},
    {kBariatricOld, F, options, {{84, 1}}, "01234"},
    {kBariatricOld, F, aih_number, {{23, 13}}, "required"},
    {kBariatricOld, F, aih_procedure, {{5, 10}, {23, 13}}, "required"},
    {kBariatricOld, F, aih_number, {{56, 13}}},
    {kBariatricOld, F, aih_procedure, {{36, 10}, {56, 13}}},
    {kBariatricOld, F, aih_procedure, {{46, 10}, {56, 13}}},
    {kBariatricOld, F, surgery_date, {{5, 10}, {15, 8}}},
    {kBariatricOld, F, surgery_dates, {{5, 10}, {15, 8}, {36, 10}, {69, 8}}},

    // Bariatric surgery, from 201304.
    {kBariatric, E, cid, {{83, 4}}, "PRINC"},
    {kBariatric, E, cid, {{87, 4}}, "SECUN"},
    {kBariatric, F, aih_number, {{23, 13}}, "required"},
    {kBariatric, F, surgery_date, {{}, {15, 8}}, "1"},
    {kBariatric, F, options, {{37, 1}}, "SN"},
    {kBariatric, F, options, {{11, 4}}, "SN"},
    {kBariatric, F, options, {{91, 1}}, "SN", "3A", kStartAfter, {}, "202504"},
    {kBariatric, F, bariatric, {{11, 4}, {91, 1}}},
    {kBariatric, F, options, {{38, 5}}, "SN "},
    {kBariatric, F, options, {{47, 5}}, "SN"},
    {kBariatric, F, cid, {{43, 4}}, "SECUN", "3A", kGiven, {43, 4}},

    // Prostheses.
    {kProsthesis, F, prosthesis_brand, {{2, 1}}},
    {kProsthesis, F, implant_year, {{3, 4}}},
    {kProsthesis, F, implant_cnes, {{7, 7}}},

    // Report type "09".
    {kReport09, E, cid, {{56, 4}}, "PRINC"},
    {kReport09, E, cid, {{60, 4}}, "SECUN"},
    {kReport09, F, surgery_date, {{}, {5, 8}}, "1"},
    {kReport09, F, surgery_date, {{}, {19, 8}}, "1"},
    {kReport09, F, options, {{47, 1}}, "SN"},
    {kReport09, F, options, {{48, 1}}, "SN"},
    {kReport09, F, options, {{37, 1}}, "SN"},
    {kReport09, F, options, {{49, 1}}, "SN"},
    {kReport09, F, options, {{38, 5}}, "SN "},
    {kReport09, F, cid, {{43, 4}}, "SECUN"},
    {kReport09, F, options, {{27, 10}}, "SN"},
    {kReport09, F, options, {{50, 5}}, "SN"},
    {kReport09, F, options, {{55, 1}}, "SNA"},

    // Attendance type "10".
    {kAttendance10, E, cid, {{2, 4}}, "PRINC"},
    {kAttendance10, E, cid, {{6, 4}}, "SECUN"},
    {kAttendance10, E, associated_cid, {}, "", "3A", kAssociatedFrom, {}, "201506"},
    {kAttendance10, F, date_after_birth, {{11, 8}}},
    {kAttendance10, F, date_after, {{19, 8}, {11, 8}}},
    {kAttendance10, F, options, {{10, 1}}, "1234"},
    {kAttendance10, F, options, {{27, 1}}, "123"},
    {kAttendance10, F, options, {{28, 1}}, "SNI", "3A", kEquals, {10, 1}, "1"},
    {kAttendance10, F, options, {{29, 1}}, "AHI", "3A", kEquals, {10, 1}, "1"},
    {kAttendance10, F, options, {{30, 1}}, "1234"},
    {kAttendance10, F, options, {{31, 1}}, "1234", "3A", kEquals, {30, 1}, "1"},
    {kAttendance10, F, blank, {{32, 4}}},
    {kAttendance10, F, blank, {{36, 4}}},
    {kAttendance10, F, options_given, {{56, 3}}, "PN"},
    {kAttendance10, F, options, {{59, 2}}, "SNI"},

    // Attendance type "11".
    {kAttendance11, E, cid, {{2, 4}}, "PRINC"},
    {kAttendance11, E, cid, {{6, 4}}, "SECUN"},
    {kAttendance11, F, options, {{10, 1}}, "1234"},
    {kAttendance11, F, date_after_birth, {{11, 8}}},
    {kAttendance11, F, options, {{19, 2}}, "SN"},
    {kAttendance11, F, blank, {{21, 3}}},
    {kAttendance11, F, blank, {{24, 3}}},
    {kAttendance11, F, options, {{27, 1}}, "RN"},
    {kAttendance11, F, options, {{28, 1}}, "RN", "3A", kEquals, {27, 1}, "R"},
    {kAttendance11, F, options, {{29, 3}}, "SNI"},
    {kAttendance11, F, blank, {{32, 4}}},
    {kAttendance11, F, blank, {{36, 4}}},
    {kAttendance11, F, options_given, {{48, 3}}, "PN"},
    {kAttendance11, F, options, {{51, 2}}, "SNI"},

    // Attendance type "12".
    {kAttendance12, E, cid, {{2, 4}}, "PRINC"},
    {kAttendance12, E, cid, {{6, 4}}, "SECUN"},
    {kAttendance12, F, options, {{10, 7}}, "SN"},
    {kAttendance12, F, blank, {{17, 4}}},
    {kAttendance12, F, blank, {{21, 4}}},
    {kAttendance12, F, options, {{25, 1}}, "1234"},
    {kAttendance12, F, options, {{26, 1}}, "SN"},

    // Attendance type "13".
    {kAttendance13, E, cid, {{2, 4}}, "PRINC"},
    {kAttendance13, E, cid, {{6, 4}}, "SECUN"},
    {kAttendance13, E, diagnosis_in_period, {{10, 8}}},

    // Any other.
    {kOther, E, cid, {{2, 4}}, "PRINC"},
    {kOther, E, cid, {{6, 4}}, "SECUN"},
    {kOther, E, associated_cid, {}},
};
#pragma GCC diagnostic pop

}  // namespace

VariableKind variable_kind(std::string_view report_type, std::string_view attendance_type,
                           std::string_view competence) {
  if (report_type == "01" || report_type == "06") return kTransplant;
  if (attendance_type == "02") return kDialysis;
  if (report_type == "03") return kOncology;
  if (report_type == "04") return kRadiotherapy;
  if (report_type == "05") return competence < "201304" ? kBariatricOld : kBariatric;
  if (report_type == "08") return kProsthesis;
  if (report_type == "09") return kReport09;
  if (attendance_type == "10") return kAttendance10;
  if (attendance_type == "11") return kAttendance11;
  if (attendance_type == "12") return kAttendance12;
  if (attendance_type == "13") return kAttendance13;
  return kOther;
}

std::string variable_part_codes(const ApacBody& apac) {
  RuleCall call;
  const ProcedureFacts& pa = RuleSession::current().procedure(apac.competence, apac.principal);
  const VariableKind kind = variable_kind(pa.report_type, apac.attendance_type, apac.competence);
  const VariablePart v{apac};
  std::string codes;
  bool first_found = false;
  for (const VariableCheck& check : kChecks) {
    if (check.kind != kind || (check.keep == F && first_found)) continue;
    if (!check_applies(v, check)) continue;
    const std::string_view code = check.check(v, check);
    if (code.empty()) continue;
    codes += code;
    first_found = first_found || check.keep == F;
  }
  return codes;
}

}  // namespace kav
