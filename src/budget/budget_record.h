// The record of the budget files: fourteen fixed-width fields and a check
// field, as the budget-programming program writes them (each field
// scrambled on its own) and as the export writes them back in plain text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/status.h"

namespace kav {

enum class BudgetField {
  kCompetence, kEstablishment, kProcedure, kFinancing, kLevel,
  kQuantity, kUnitCents, kTotalCents,                    // budgeted
  kPresentedQuantity, kPresentedUnit, kPresentedTotal,   // presented production
  kApprovedQuantity, kApprovedUnit, kApprovedTotal,      // approved production
  kCheck,
};
// Widths of a record: the budget alone (fields 1-8), fields 1-14, and the
// whole record with its check field.
inline constexpr size_t kBudgetOnlyWidth = 62;
inline constexpr size_t kCheckedWidth = 138;
inline constexpr size_t kBudgetRecordWidth = 142;

// Where each field lies, in the order of BudgetField.
struct BudgetFieldSpan {
  int first;  // 1-based position in the line
  int width;
};
inline constexpr BudgetFieldSpan kBudgetFieldSpans[] = {
    {1, 6},    {7, 7},    {14, 9},   {23, 1},   {24, 1},  // competence .. level
    {25, 8},   {33, 15},  {48, 15},                       // budgeted
    {63, 8},   {71, 15},  {86, 15},                       // presented
    {101, 8},  {109, 15}, {124, 15},                      // approved
    {139, 4},                                             // check field
};

// A field of a plain record of kBudgetRecordWidth characters.
inline std::string_view budget_field(std::string_view record, BudgetField f) {
  const BudgetFieldSpan s = kBudgetFieldSpans[int(f)];
  return record.substr(size_t(s.first - 1), size_t(s.width));
}

// The check value of a record: the digits of its first 138 characters
// summed (any other character counts 0), modulo 1111, plus 1111.
int budget_check_value(std::string_view record);

// The two scramblings of the budget files: the character substitution
// (EMBARALHA) from competence 201408, the position shift (CRIPTA) before.
enum class Scrambling { kShift, kSubstitution };
Scrambling budget_scrambling(std::string_view competence);
std::string scramble(Scrambling s, std::string_view text);
std::string unscramble(Scrambling s, std::string_view text);

// The plain record of a line of a budget file: every field unscrambled on
// its own; fields the line is too short for read as blanks.
std::string unscramble_budget_record(Scrambling s, std::string_view line);
// The line of a plain record, every field scrambled on its own.
std::string scramble_budget_record(Scrambling s, std::string_view record);

// The header of a budget file: its first 19 characters are one scrambled
// field that begins "FPO" and holds the version at positions 10-18.
inline constexpr size_t kBudgetHeaderField = 19;
inline constexpr size_t kBudgetLineWidth = 142;  // before the line end

// The values of one budget row, money in cents.
struct BudgetRow {
  std::string competence, establishment, procedure, financing, level;
  int64_t quantity = 0, unit_cents = 0, total_cents = 0;
  int64_t presented_quantity = 0, presented_unit = 0, presented_total = 0;
  int64_t approved_quantity = 0, approved_unit = 0, approved_total = 0;
};

// The plain text of `row`: the budget alone (62 characters) or the whole
// record with its check field (142). Numbers are zero-padded digits; a
// negative number or one wider than its field is an Invalid status.
Status format_budget_record(const BudgetRow& row, bool whole, std::string* out);

}  // namespace kav
