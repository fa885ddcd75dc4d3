// The occurrence report of a consistency run (R0350): the totals of
// TOT_CONS with the legend of the groups, then every finding of CONSISTE
// in its index order, a page per establishment and kind of record.
#pragma once

#include <string>

#include "consistency/register/run_report.h"

namespace kav {

// What the run checked, for the banner of the first detail page: one
// instrument alone ('A' APAC, 'C' BPA-C, 'I' BPA-I, 'R' RAAS) or all of
// them (any other choice, 'T' or blank).
struct OccurrenceReportScope {
  char choice = 'T';
  bool only_unchecked = false;  // APAC: only those no run has checked yet
  std::string shipment;         // APAC: the one shipment chosen, blank for all
};

// Asks for the output and writes the report of the register's tables
// (open after OccurrenceRegister::Finish(), or left by the run); nothing
// is offered when CONSISTE has no row.
RunReport print_occurrence_report(const OccurrenceReportScope& scope);

}  // namespace kav
