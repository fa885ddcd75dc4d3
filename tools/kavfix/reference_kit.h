// Synthetic reference-table kits: any set of kit tables written for one
// competence with the kit version row, the minimum-version and date-time
// stamp rows of S_CDN, the record counts the kit check compares and valid
// row checksums; and the demo folder's small kit, a handful of plausible
// rows in every kit table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "table_files.h"

namespace kav::kavfix {

// The municipality the demo kit describes, with its neighbours.
inline constexpr const char* kDemoUf = "SP";
inline constexpr const char* kDemoMunicipality = "355030";
inline constexpr const char* kDemoMunicipalityName = "SAO PAULO";
inline constexpr const char* kDemoCondition = "PG";
// The minimum registry mapping version the kit asks for (the minimum
// program version is the program's own).
inline constexpr const char* kDemoMappingVersion = "01.24";

// The kit version: the competence it serves and a letter, AAAAMML.
std::string kit_version(const std::string& competence);

// The demo's fixed rows of every kit table for `competence`, without the
// control rows of S_CDN.
std::vector<TableRows> demo_kit_rows(const std::string& competence);

// `tables` with the control rows added to their S_CDN: the kit version,
// the minimum versions, the date-time stamp and the record counts of the
// counted tables as `tables` hold them.
std::vector<TableRows> with_kit_control_rows(std::vector<TableRows> tables,
                                             const std::string& competence);

// The tables of the demo kit for `competence`, control rows included.
std::vector<TableRows> demo_kit_tables(const std::string& competence);

// Called after each table of a kit is written.
using KitProgress = std::function<void(const TableRows& written)>;

// Writes `tables` (control rows included) into `folder` (none of them may
// exist there) as the kit of `competence`, with the checksum of every row
// and the integrity values of the processed ranges.
Status write_kit(const std::string& folder, const std::string& competence,
                 const std::vector<TableRows>& tables, const KitProgress& progress = nullptr);

// The kit's date-time stamp, which enters every row checksum.
std::string kit_stamp_text(const std::string& competence);

// Writes the demo kit into `folder` as write_kit() does.
Status write_demo_kit(const std::string& folder, const std::string& competence);

// Changes the integrity value of the first row of `file` (a kit table
// whose rows carry one) in the installation `folder`, so that the kit
// check fails on that table; the program's stamps of its files are
// written again.
Status corrupt_kit_table(const std::string& folder, const std::string& file);

}  // namespace kav::kavfix
