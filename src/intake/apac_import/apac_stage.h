// The work records of one APAC file, held from the loading to the writing
// in the order unit, APAC number and continuation digit: in memory up to a
// budget, in sorted runs on disk beyond it, removed with the stage. The
// loading gives the control sums over every record, the units met and the
// findings; the walk leaves out the records the findings drop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/status.h"
#include "intake/apac_file/apac_control_sums.h"
#include "intake/apac_file/apac_header.h"
#include "intake/apac_import/apac_findings.h"
#include "intake/apac_import/apac_record.h"
#include "xbase/index_sort.h"

namespace kav {

class ApacStage {
 public:
  // Far above a month of a state's production; a file beyond them is refused.
  static constexpr uint64_t kMaxLines = 20'000'000;
  static constexpr size_t kMaxFindings = 100'000;
  // Far above the longest line of either layout.
  static constexpr size_t kLineLimit = 4096;

  // `installation_unit` (SS_UFIBGE) is the unit of a type "4" APAC without
  // one. Runs on disk are written beside `scratch` (a path).
  ApacStage(const ApacFileHeader& header, std::string open_competence,
            std::string installation_unit, const std::string& scratch);

  // Reads every line of the file after its header (the header is never a
  // record): the former layout a record a line, the current one through
  // its bodies, variable parts and procedure lines. `progress` is told the
  // bytes read. A file that cannot be read, has a line past kLineLimit,
  // more than kMaxLines lines or kMaxFindings findings is a failure whose
  // message names it.
  Status Load(const std::string& path, const std::function<void(uint64_t bytes)>& progress);

  // Body and procedure lines read (current layout) or records read (former).
  uint64_t lines() const { return lines_; }
  uint64_t records() const { return records_.count(); }  // made, dropped ones included
  const ApacControlSums& sums() const { return sums_; }
  // The units of every record, dropped ones included.
  const std::set<std::string>& units() const { return units_; }
  // In order of unit, number, code and procedure; no two agree on all four.
  const std::vector<ApacFinding>& findings() const { return findings_; }

  // Walks the records no finding drops, any number of times.
  Status Rewind();
  Status Next(ApacRecord* record, bool* more);

 private:
  Status LoadCurrent(const std::string& path, const std::function<void(uint64_t)>& progress);
  Status LoadFormer(const std::string& path, const std::function<void(uint64_t)>& progress);
  Status AddRecord(const char* record);
  Status AddFinding(ApacFinding finding);
  // Finds the continuations and quantities the records cannot hold and
  // settles which records the findings drop.
  Status Screen();
  bool Dropped(const ApacRecord& record) const;

  ApacFileHeader header_;
  std::string open_, unit_, scratch_;
  ApacControlSums sums_;
  std::set<std::string> units_;
  std::vector<ApacFinding> findings_;
  // Unit and number of a dropped APAC: the continuation from which its
  // records go (0: all of them).
  std::map<std::string, char> drops_;
  xbase::EntrySorter records_;
  std::vector<char> entry_;
  uint64_t lines_ = 0;
};

}  // namespace kav
