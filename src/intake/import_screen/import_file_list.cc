#include "intake/import_screen/import_file_list.h"

#include <algorithm>
#include <optional>

#include "base/clock.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "base/trim.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/pick_list.h"

namespace kav {

namespace {

bool begins_ignoring_case(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         latin1_upper(text.substr(0, start.size())) == latin1_upper(start);
}

}  // namespace

std::vector<ImportFileEntry> matching_import_files(const std::string& folder,
                                                   const std::vector<std::string>& prefixes,
                                                   std::string_view beginning,
                                                   std::string_view extension) {
  std::vector<ImportFileEntry> out;
  const std::string tail = "." + latin1_upper(extension);
  for (const FileInfo& f : regular_files(folder)) {
    const std::string upper = latin1_upper(f.name);
    if (upper.size() < tail.size() ||
        upper.compare(upper.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    for (const std::string& prefix : prefixes)
      if (begins_ignoring_case(f.name, prefix + std::string(beginning))) {
        out.push_back({f.name, f.mtime(), f.size});
        break;
      }
  }
  std::stable_sort(out.begin(), out.end(), [](const ImportFileEntry& a, const ImportFileEntry& b) {
    return a.mtime != b.mtime ? a.mtime > b.mtime : a.name < b.name;
  });
  return out;
}

std::string choose_import_file(const std::vector<ImportFileEntry>& files) {
  if (files.empty()) {
    MENSAGEM(ESPERE, "NAO FOI ENCONTRADO NENHUM ARQUIVO");
    return "";
  }
  std::vector<std::string> items;
  for (const ImportFileEntry& f : files) {
    const std::optional<DateTime> when = local_date_time(f.mtime);
    items.push_back(printable(pad_right(f.name, 20)) + " " +
                    (when ? when->date.display() : std::string(10, ' ')) + " " +
                    pad_left(std::to_string(f.size), 12));
  }
  std::string chosen;
  APOP(8, 10, 20, 70, items, chosen);
  if (chosen.empty()) return "";
  const auto at = std::find(items.begin(), items.end(), chosen);
  return at == items.end() ? "" : files[size_t(at - items.begin())].name;
}

}  // namespace kav
