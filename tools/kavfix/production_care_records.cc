#include "production_care_records.h"

#include <algorithm>

#include "identifiers.h"
#include "production_care_plan.h"

namespace kav::kavfix {

namespace {

constexpr int kAdult = 40, kOldest = 99, kNoLimit = 999;
constexpr size_t kVariableWidth = 141;

// Puts `text` at `position` (1-based) of `v`.
void place(std::string* v, size_t position, const std::string& text) {
  v->replace(position - 1, text.size(), text);
}

}  // namespace

CarePatient care_patient(const BasisProcedure& main, uint64_t serial,
                         const std::string& start_month) {
  CarePatient who;
  who.sex = main.sex == 'F' || main.sex == 'M' ? std::string(1, main.sex) : serial % 2 ? "F" : "M";
  const int low = main.min_age == kNoLimit ? 0 : std::min(main.min_age, kOldest);
  const int high = main.max_age == kNoLimit ? kOldest : std::clamp(main.max_age, low, kOldest);
  who.age = std::clamp(kAdult, low, high);
  who.birth = digits(uint64_t(std::stoi(start_month.substr(0, 4)) - who.age - 1), 4) + "1231";
  return who;
}

bool fits(const BasisProcedure& p, const CarePatient& who) {
  const bool sex = p.sex != 'F' && p.sex != 'M' ? true : who.sex[0] == p.sex;
  const int low = p.min_age == kNoLimit ? 0 : p.min_age;
  const int high = p.max_age == kNoLimit ? kNoLimit : p.max_age;
  return sex && low <= who.age && who.age <= high;
}

std::string variable_part_of(const std::string& report, const std::string& cid,
                             const std::string& start_month, bool spoiled) {
  std::string v(kVariableWidth, ' ');
  const std::string start = day_of(start_month, 1);
  const std::string diagnosis = day_of(month_after(start_month, -1), 1);
  if (report == "01" || report == "06") {
    v[0] = 'M';
    place(&v, 2, "070");
    place(&v, 5, "170");
    place(&v, 8, "N");
    place(&v, 9, spoiled ? "07" : "00");
    place(&v, 13, "N");
    return v;
  }
  if (report == "03" || report == "04") {
    // Topography, stage, diagnosis, the first treatment's date.
    v[0] = 'O';
    place(&v, 2, cid);
    place(&v, 6, spoiled ? "X" : "N");
    // No stage: the kit's CIDs are not stageable.
    place(&v, 8, "01");
    place(&v, 10, diagnosis);
    place(&v, 18, "N");
    place(&v, 55, "N");
    place(&v, 56, start);
    if (report == "03") {
      place(&v, 64, "00001");
      place(&v, 69, "001");
      place(&v, 72, "001");
      place(&v, 75, cid);
    } else {
      // One irradiated area, with its dates.
      place(&v, 64, "N");
      place(&v, 65, cid);
      place(&v, 80, start);
      place(&v, 104, day_of(start_month, 28));
      place(&v, 128, cid);
    }
    return v;
  }
  v[0] = 'O';
  if (!spoiled) place(&v, 2, cid);
  return v;
}

}  // namespace kav::kavfix
