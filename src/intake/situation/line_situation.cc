#include "intake/situation/line_situation.h"

#include "base/trim.h"
#include "intake/occurrences/occurrence_messages.h"
#include "store/fields.h"

namespace kav {

namespace {

// A flag family: its message prefix, the field suffix on PRD and BPI, the
// values that give the line no text, and the values the only-errors
// listings leave out (' ' stands for a blank flag).
struct Family {
  std::string_view prefix;
  std::string_view suffix;
  std::string_view clean;
  std::string_view not_error;
};

// PRD has no CID flag: read as blank, it never tells anything. A CID
// verdict keeps a BPA-I line out of the valuation, so it is an error like
// the others.
constexpr Family kFamilies[LineFlags::kFamilies] = {
    {"PAM", "FLPA", "0", "0"},    {"ATI", "FLCBO", "0", "0"},
    {"CAR", "FLCA", " 0", " 0"},  {"FET", "FLIDA", "0", "0"},
    {"CID", "FLCID", " 0", " 0"}, {"QTD", "FLQT", " 0KLMNORST", " 0KLMNOPQRST"},
    {"ERR", "FLER", " 0", " 0"},
};

constexpr size_t kQuantity = 5;
static_assert(kFamilies[kQuantity].prefix == "QTD");

std::string key(const Family& f, char flag) { return std::string(f.prefix) + flag; }

}  // namespace

LineFlags read_line_flags(const xbase::Table& t, std::string_view alias) {
  LineFlags flags{};
  for (size_t i = 0; i < LineFlags::kFamilies; ++i) {
    const std::string value =
        field_value(t, std::string(alias) + "_" + std::string(kFamilies[i].suffix));
    flags.flag[i] = value.empty() ? ' ' : value[0];
  }
  return flags;
}

std::vector<std::string> situation_texts(const LineFlags& flags, bool open) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < LineFlags::kFamilies; ++i)
    if (kFamilies[i].clean.find(flags.flag[i]) == std::string_view::npos)
      texts.push_back(rtrim(FMSGBPA(key(kFamilies[i], flags.flag[i]))));
  if (texts.empty())
    texts.push_back(open ? "SEM ERROS"
                         : rtrim(FMSGBPA(key(kFamilies[kQuantity], flags.flag[kQuantity]))));
  return texts;
}

bool listed_as_error(const LineFlags& flags) {
  for (size_t i = 0; i < LineFlags::kFamilies; ++i)
    if (kFamilies[i].not_error.find(flags.flag[i]) == std::string_view::npos) return true;
  return false;
}

bool competence_open(std::string_view ctr_crd) { return ctr_crd == "A" || ctr_crd == "I"; }

}  // namespace kav
