// The lines of one RAAS file, held from the loading to the writing in the
// four work tables (home-care records and their procedure lines,
// psychosocial records and theirs), each in key order (procedure lines by
// key and procedure). The file is read once; each line goes to the table
// of its type. In memory up to a budget, in sorted runs on disk beyond it,
// removed with the stage, so a file of any size keeps memory flat.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "intake/raas_file/raas_header.h"
#include "intake/raas_file/raas_key.h"
#include "intake/raas_file/raas_work_record.h"
#include "xbase/index_sort.h"

namespace kav {

// One staged line: its key (the record key, the procedure after it for a
// procedure line, then the line's number, so that lines of one key keep
// the file's order) and its work record.
struct RaasStaged {
  std::string_view key;
  const char* work = nullptr;
};

class RaasStage {
 public:
  // Far above a month of a state's production; a file beyond it is refused.
  static constexpr uint64_t kMaxLines = 20'000'000;

  // Runs on disk are written beside `scratch` (a path).
  RaasStage(const RaasHeader& header, const std::string& scratch);

  // Reads every line after the header into the table of its type, in the
  // header competence's variant; lines of other types are left out.
  // `home_unit` is the installation's state: the first record or procedure
  // line of another unit is kept in foreign_unit(). `progress` is told the
  // bytes read. A file that cannot be read, has a line past the reader's
  // limit or more than kMaxLines lines is a failure whose message names it.
  Status Load(const std::string& path, std::string_view home_unit,
              const std::function<void(uint64_t bytes)>& progress);

  uint64_t count(RaasLineType type) const { return sorters_[size_t(type)]->count(); }
  // The unit of the first line of another state; "" when every line is of
  // the installation's.
  const std::string& foreign_unit() const { return foreign_unit_; }

  // Walks a table in key order from its first line, any number of times.
  Status Rewind(RaasLineType type);
  Status Next(RaasLineType type, RaasStaged* line, bool* more);

  static size_t key_width(RaasLineType type) {
    return (is_record(type) ? kRaasKeyWidth : kRaasKeyWidth + 10) + 4;
  }

 private:
  Status Take(RaasLineType type, std::string_view text, uint32_t number);

  RaasHeader header_;
  RaasVariant variant_;
  std::array<std::unique_ptr<xbase::EntrySorter>, 4> sorters_;
  std::vector<char> entry_;
  std::string home_unit_, foreign_unit_;
  uint64_t lines_ = 0;
};

}  // namespace kav
