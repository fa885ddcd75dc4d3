// The groups under which the occurrence report totals its findings: their
// legends and whether a finding of the group blocks the gross value.
#pragma once

#include <span>
#include <string_view>

namespace kav {

struct OccurrenceGroup {
  std::string_view code;    // "GRV", "ACE", ...
  std::string_view legend;  // the report's legend line; empty: none printed
  bool blocks;              // a finding sets the grave-problem indicator
};

// Production findings go under NOR unless their caller names another group.
inline constexpr std::string_view kGroupNormal = "NOR";
inline constexpr std::string_view kGroupAdvisory = "ADV";

// Every group, in the order of the report's legend.
std::span<const OccurrenceGroup> occurrence_groups();

// The group of `code`, or null.
const OccurrenceGroup* find_occurrence_group(std::string_view code);

}  // namespace kav
