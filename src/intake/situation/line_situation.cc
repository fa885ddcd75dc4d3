#include "intake/situation/line_situation.h"

#include <span>

#include "base/trim.h"
#include "intake/occurrences/occurrence_messages.h"
#include "store/fields.h"

namespace kav {

namespace {

// A flag family: its message prefix, the field suffix on the line table, the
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
constexpr Family kBpaFamilies[LineFlags::kFamilies] = {
    {"PAM", "FLPA", "0", "0"},    {"ATI", "FLCBO", "0", "0"},
    {"CAR", "FLCA", " 0", " 0"},  {"FET", "FLIDA", "0", "0"},
    {"CID", "FLCID", " 0", " 0"}, {"QTD", "FLQT", " 0KLMNORST", " 0KLMNOPQRST"},
    {"ERR", "FLER", " 0", " 0"},
};

// An APAC line's occupation flag is PAP_FLEMA; its quantity flag tells
// nothing for the budget's verdicts and the statuses of no budget or value.
constexpr Family kApacFamilies[] = {
    {"PAM", "FLPA", "0", "0"},
    {"ATI", "FLEMA", "0", "0"},
    {"QTD", "FLQT", " 0KLMNOPQRSTUV", " 0KLMNOPQRSTUV"},
    {"ERR", "FLER", " 0", " 0"},
};

// The families of a kind of line and the position of its quantity family.
struct FamilySet {
  std::span<const Family> families;
  size_t quantity;
};

constexpr FamilySet kBpa{kBpaFamilies, 5};
constexpr FamilySet kApac{kApacFamilies, 2};
static_assert(kBpaFamilies[5].prefix == "QTD" && kApacFamilies[2].prefix == "QTD");

const FamilySet& families(LineKind kind) { return kind == LineKind::kApac ? kApac : kBpa; }

std::string key(const Family& f, char flag) { return std::string(f.prefix) + flag; }

}  // namespace

LineFlags read_line_flags(const xbase::Table& t, std::string_view alias) {
  LineFlags flags{};
  flags.flag.fill(' ');
  flags.kind = alias == "PAP" ? LineKind::kApac : LineKind::kBpa;
  const FamilySet& set = families(flags.kind);
  for (size_t i = 0; i < set.families.size(); ++i) {
    const std::string value =
        field_value(t, std::string(alias) + "_" + std::string(set.families[i].suffix));
    flags.flag[i] = value.empty() ? ' ' : value[0];
  }
  return flags;
}

std::vector<std::string> situation_texts(const LineFlags& flags, bool open) {
  const FamilySet& set = families(flags.kind);
  std::vector<std::string> texts;
  for (size_t i = 0; i < set.families.size(); ++i)
    if (set.families[i].clean.find(flags.flag[i]) == std::string_view::npos)
      texts.push_back(rtrim(FMSGBPA(key(set.families[i], flags.flag[i]))));
  if (texts.empty())
    texts.push_back(open ? "SEM ERROS"
                         : rtrim(FMSGBPA(key(set.families[set.quantity],
                                             flags.flag[set.quantity]))));
  return texts;
}

bool listed_as_error(const LineFlags& flags) {
  const FamilySet& set = families(flags.kind);
  for (size_t i = 0; i < set.families.size(); ++i)
    if (set.families[i].not_error.find(flags.flag[i]) == std::string_view::npos) return true;
  return false;
}

bool competence_open(std::string_view ctr_crd) { return ctr_crd == "A" || ctr_crd == "I"; }

}  // namespace kav
