// A program folder with the reference and registry tables that the field
// validators read, each made with only the rows a case needs, on a store
// installed as the program's and a toolkit on a script console.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../shell/toolkit_test_env.h"
#include "../store/store_fixture.h"

namespace kav {

// Field values of one row, by field name.
using Row = std::vector<std::pair<std::string, std::string>>;

// `row` with the values of `changes`: a field it has takes the new value,
// another is added.
inline Row Changed(Row row, const Row& changes) {
  for (const auto& [field, value] : changes) {
    auto at = std::find_if(row.begin(), row.end(), [&](const auto& f) { return f.first == field; });
    if (at == row.end()) row.emplace_back(field, value);
    else at->second = value;
  }
  return row;
}

class LookupTest : public kav::testing::StoreFixture {
 protected:
  LookupTest();
  ~LookupTest() override;

  // Appends rows to the catalog table of `alias`, made (empty) when missing
  // with the program's layout, or the kit's for CDN and CADMUN. The table
  // stays open.
  void Table(const std::string& alias, const std::vector<Row>& rows = {});
  // Domain items: {group, item, description}.
  void Cdn(const std::vector<std::vector<std::string>>& items);
  // The secretariat's state: IBGE code and abbreviation.
  void Secretariat(const std::string& ibge, const std::string& abbreviation);
  // Closes a table, so that the next look-up must open it.
  void Close(const std::string& alias);
  // Starts the toolkit again with `keys` for the messages a case shows.
  void Keys(const std::string& keys);

  std::unique_ptr<ScriptConsole> console_;
  MemoryColourTable colours_;
  FixedClock clock_;
  ScopedClock scoped_clock_;
};

}  // namespace kav
