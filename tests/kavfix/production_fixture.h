// What the tests of kavfix's production read back: the rows of a table
// with their fields trimmed, the bytes of files, and copies of a folder
// that keep the modification times the program's stamps of its tables
// hold.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kav::kavfix::testing {

// A record as field name to trimmed value.
using Row = std::map<std::string, std::string>;

std::string trimmed(std::string_view s);
// Every record of `file` of `folder`, deleted ones included.
std::vector<Row> rows_of(const std::string& folder, const std::string& file);
// The bytes of each of `files` of `folder` ("(nenhum)" for a missing one).
std::map<std::string, std::string> bytes_of(const std::string& folder,
                                            const std::vector<std::string>& files);
// Copies the folder `from` to `to` with the modification times of its files.
void copy_folder(const std::string& from, const std::string& to);

}  // namespace kav::kavfix::testing
