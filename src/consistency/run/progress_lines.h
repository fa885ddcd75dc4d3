// The progress of a consistency run on the screen: the step's notice on the
// message line, its title at row 19 column 10, the percentage done
// ("999.99%") at column 45 and the record in hand at row 18 column 5.
#pragma once

#include <cstdint>
#include <string>

namespace kav {

class ProgressLines {
 public:
  // A step begins: its title and the notice "A G U A R D E  ...  " + the
  // title's words after its dash + "  ...  A G U A R D E".
  void Step(const std::string& title);
  // Before each record: the percentage is drawn when its hundredth changes
  // (0 when there is nothing to count), the record with it.
  void Advance(uint64_t done, uint64_t total, const std::string& record);
  // The step in hand has ended: its percentage shows 100.
  void Complete();

 private:
  void Show();

  std::string title_;
  int64_t hundredths_ = -1;  // the percentage shown
  std::string record_;
};

// The words of the notice of a step's title: what follows its first dash.
std::string step_notice(const std::string& title);

}  // namespace kav
