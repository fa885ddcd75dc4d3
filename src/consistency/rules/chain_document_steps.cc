// The chain's steps on where a procedure may be billed: the document kind
// (PA_DOC), the management of the establishment and the programmes some
// procedures are exclusive to.
#include <string>

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/rules/chain_steps.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

// The kinds of document a line comes on.
enum Kind : unsigned { kBpa = 1, kBpi = 2, kApa = 4, kAd = 8, kPsi = 16 };

struct Document {
  char code;
  unsigned kinds;
};

// PA_DOC: the kinds of document a procedure may be billed on.
const Document kDocuments[] = {
    {'0', kBpa},               {'1', kBpi},
    {'2', kBpi | kApa},        {'3', kApa},
    {'4', kBpa | kApa},        {'5', kAd},
    {'6', kBpa | kAd},         {'7', kBpi | kAd},
    {'8', kApa | kAd},         {'9', kBpi | kApa | kAd},
    {'A', kPsi},               {'B', kBpi | kBpa},
    {'C', kBpi | kBpa | kAd},  {'D', kBpi | kBpa | kApa},
    {'E', kBpi | kBpa | kApa | kAd},
};

struct OriginKind {
  std::string_view origin;  // exact, or a beginning when `prefix`
  bool prefix;
  Kind kind;
};

// The origins of a line by the kind of document they come on.
const OriginKind kOrigins[] = {
    {"", false, kBpa},        {"BPA", false, kBpa},    {"PRENATAL", false, kBpa},
    {"BPI", false, kBpi},     {"TULVENA", false, kBpi}, {"QWD", false, kBpi},
    {"QVT", false, kBpi},     {"APA", true, kApa},      {"QJR", true, kApa},
};

// The kind of a line: RAAS rows by their programme, the others by origin;
// 0 when the origin is none of them.
unsigned line_kind(const RuleLine& l) {
  if (l.program == "AD") return kAd;
  if (l.program == "PSI") return kPsi;
  for (const OriginKind& o : kOrigins)
    if (o.prefix ? begins_with(l.origin, o.origin) : l.origin == o.origin) return o.kind;
  return 0;
}

unsigned billed_on(std::string_view document) {
  if (document.empty()) return 0;
  for (const Document& d : kDocuments)
    if (d.code == document[0]) return d.kinds;
  return 0;
}

struct Exclusive {
  std::string_view procedure;
  std::string_view since;     // first competence, "" always
  std::string_view programs;  // the programmes allowed, separated by '|'
  char code;
};

const Exclusive kExclusives[] = {
    {"080101001", "", "PRENATAL", 'X'},
    {"080101002", "", "PRENATAL", 'X'},
    {"020301001", "", "TULVENA|KETHRA", 'V'},
    {"020302008", "", "TULVENA|KETHRA", 'V'},
    {"020301007", "", "TULVENA|KETHRA", 'V'},
    {"020301008", "", "TULVENA|KETHRA", 'V'},
    {"020302002", "", "TULVENA|KETHRA", 'V'},
    {"020403018", "200910", "BROSSEL|KETHRA", 'U'},
    {"020403003", "200909", "BROSSEL|KETHRA", 'U'},
    {"020301004", "200909", "BROSSEL|KETHRA", 'U'},
    {"020302006", "200909", "BROSSEL|KETHRA", 'U'},
    {"020302007", "200909", "BROSSEL|KETHRA", 'U'},
};

bool among(std::string_view program, std::string_view list) {
  while (!list.empty()) {
    const size_t bar = list.find('|');
    if (program == list.substr(0, bar)) return true;
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
  return false;
}

bool managing_condition(std::string_view condition) {
  return begins_with(condition, "E") || condition == "MP" || condition == "MN" ||
         condition == "PG";
}

}  // namespace

char VRF_APAC(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (l.procedure.empty()) return '1';
  const unsigned kind = line_kind(l);
  if (kind == kBpi && begins_with(l.procedure, "020101056") && l.competence == "200810")
    return '0';
  return (billed_on(c.procedure.document) & kind) != 0 ? '0' : 'E';
}

char VRF_PAB(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (l.procedure.empty() || l.competence.empty()) return '1';
  if (l.competence < "199801") return '0';
  if (c.establishment.municipality_managed &&
      (begins_with(c.procedure.complexity, "1") || begins_with(c.procedure.financing, "07") ||
       begins_with(c.procedure.financing, "08")))
    return '0';
  return managing_condition(current_field("SS", "SS_CONDIC")) ? '0' : 'H';
}

char VRF_PAEXCLUSIVO(const ChainLine& c) {
  const RuleLine& l = c.line;
  if (!is_blank_or_zero(l.authorization) && begins_with(l.principal, "09")) return '0';
  for (const Exclusive& e : kExclusives) {
    if (!begins_with(l.procedure, e.procedure) || l.competence < e.since) continue;
    return among(l.program, e.programs) ? '0' : e.code;
  }
  return '0';
}

}  // namespace kav
