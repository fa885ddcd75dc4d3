// A program folder with the synthetic reference-table kit of kavfix for a
// movement, its control records, and the toolkit on a script console, for
// the kit checks, the value-table reconciliation and the consultations.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../shell/menu_test_env.h"
#include "xbase/table.h"

namespace kav {

class ReferenceTest : public MenuTest {
 protected:
  static constexpr const char* kMovement = "202611";
  static constexpr const char* kManager = "355030";

  ~ReferenceTest() override;

  // Starts the toolkit with `keys`, keeping the kit version and whether the
  // run is unattended (the closing run's mode: reports go to their file,
  // messages to the log).
  void run(const std::string& keys);
  void unattended(bool on);

  // The kit for `movement`, S_CTR (open movement) and S_SS (a municipal
  // secretariat of SP); the kit version as the start-up reads it.
  void Kit(const std::string& movement = kMovement);
  // S_CTR, S_SS and S_UPS only, for fixtures that make their own tables.
  void Control(const std::string& movement);
  // Closes every table and gives the table `file` of the folder to `edit`.
  void Edit(const std::string& file, const std::function<void(xbase::Table&)>& edit);
  // `field` of the first record whose `key_field` (right-trimmed) is `key`.
  std::string Get(const std::string& file, const std::string& key_field, const std::string& key,
                  const std::string& field);
  // Stores `value` in `field` of the first record whose `key_field` is `key`.
  void Set(const std::string& file, const std::string& key_field, const std::string& key,
           const std::string& field, const std::string& value);
  // An APAC of the movement, so that the kit check tests the ranges.
  void Apac(const std::string& number, const std::string& movement = kMovement,
            const std::string& start = "20261101");
  // The message line at every wait so far, for the failures of a test.
  std::string Messages() const;
  // Every visible record of a table of the folder, its fields trimmed
  // and joined by "|", in record order.
  std::vector<std::string> Rows(const std::string& file, const std::vector<std::string>& fields);

  std::string kit_version_;
  bool unattended_ = false;
};

}  // namespace kav
