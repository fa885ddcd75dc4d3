#include "consistency/apac_rules/v_tpapac.h"

#include <algorithm>
#include <vector>

#include "base/begins_with.h"
#include "base/trim.h"
#include "consistency/apac_rules/apac_record.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"

namespace kav {

namespace {

const ReferenceIndex kByNumber("APA", "APA_NUM + APA_CMP");
const ReferenceIndex kByCns("APA", "APA_CNSPCT + APA_TPATEN + APA_NUM + APA_CMP");
const ReferenceIndex kRows("PAP", "PAP_NUM + PAP_CMP + PAP_SEQ");
const ReferenceIndex kProcedures("PA", "PA_CMP + PA_ID");

// Principals an APAC may carry after the patient's death.
constexpr std::string_view kAfterDeath[] = {"050301001", "050301002", "050401002",
                                            "050404001", "050404002", "050601005"};

// Number kinds a principal must allow through its attributes: from the
// start month `from` (up to `to` when given) a number of `kind` needs one of
// the attributes.
struct KindRule {
  char kind;
  std::string_view from, to;
  std::vector<std::string_view> attributes;
};

const KindRule kKindRules[] = {
    {'7', "202407", "", {"053"}},
    {'0', "202507", "202511", {"052", "053"}},
    {'9', "202510", "", {"052", "053", "065"}},
};

// The APAC in hand.
struct Apac {
  std::string type, start, competence, number, principal, end, establishment, first_cid, cns, sex,
      birth, cpf;

  std::string_view start_month() const { return month_of(start); }
  char kind() const { return number.size() > 4 ? number[4] : ' '; }
};

// What the catalogue says of the principal in the APAC's competence.
struct Principal {
  bool principal = false;       // PA_PRINC "S"
  bool continues = false;       // PA_APACONT "S": may have continuation APACs
  bool elective_field = false;  // the catalogue has PA_ELETIVA
  std::string elective, report_type;
  const ProcedureFacts* facts = nullptr;

  bool has_any(const std::vector<std::string_view>& attributes) const {
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](std::string_view a) { return facts->has_attribute(a); });
  }
};

Principal principal_of(const Apac& a) {
  Principal p;
  p.facts = &RuleSession::current().procedure(a.competence, a.principal);
  const xbase::Table* pa = kProcedures.table();
  p.elective_field = pa != nullptr && has_field(*pa, "PA_ELETIVA");
  p.principal = p.facts->principal == "S";
  p.continues = p.facts->continuation == "S";
  p.elective = p.facts->elective;
  p.report_type = p.facts->report_type;
  return p;
}

// The codes found; a code already there is not added again.
class Codes {
 public:
  void add(std::string_view code) {
    if (!has(code)) text_.append(code);
  }
  void replace_all(std::string_view code) { text_.assign(code); }
  std::string take() { return std::move(text_); }

 private:
  bool has(std::string_view code) const {
    for (size_t i = 0; i + 2 <= text_.size(); i += 2)
      if (text_.compare(i, 2, code) == 0) return true;
    return false;
  }
  std::string text_;
};

// Every record of the number, in competence order.
std::vector<ApacRecord> records_of(std::string_view number) {
  std::vector<ApacRecord> out;
  SearchKey key;
  key.add(number, 13);
  IndexScope scope(kByNumber);
  for (scope.seek(key.view()); scope.at_key(key.view()); scope.skip())
    out.push_back(apac_record(scope));
  return out;
}

const ApacRecord* record_in(const std::vector<ApacRecord>& history, std::string_view competence) {
  auto at = std::find_if(history.begin(), history.end(),
                         [&](const ApacRecord& r) { return r.competence == competence; });
  return at == history.end() ? nullptr : &*at;
}

bool presented_twice(const std::vector<ApacRecord>& history, std::string_view competence) {
  return std::count_if(history.begin(), history.end(),
                       [&](const ApacRecord& r) { return r.competence == competence; }) > 1;
}

bool continuation(const ApacRecord& r) {
  return (r.type == "2" || r.type == "4") && month_of(r.start) < r.competence;
}

// An identifier: blank and zero-filled both mean none.
std::string_view identifier(std::string_view id) { return is_blank_or_zero(id) ? "" : id; }

void check_number(const Apac& a, Codes* c) {
  if (a.start > "20051231" && begins_with(a.number, "00")) c->add("27");
}

void check_principal(const Apac& a, const Principal& p, Codes* c) {
  if (a.type == "4") {
    if (!is_blank_or_zero(a.principal)) c->add("AX");
  } else if (!p.principal) {
    c->add("9T");
  }
}

void check_elective(const Apac& a, const Principal& p, Codes* c) {
  if (a.kind() != '6' || (a.competence >= "202206" && a.competence < "202303")) return;
  if (a.principal == "020101056" && a.competence == "200810") return;
  const bool not_elective = p.elective == "N" && a.type != "4" &&
                            (a.competence < "202206" || a.start_month() >= "202303");
  if (!p.elective_field || not_elective) c->add("69");
}

void check_kind(const Apac& a, const Principal& p, Codes* c) {
  for (const KindRule& rule : kKindRules) {
    const bool in_window =
        a.start_month() >= rule.from && (rule.to.empty() || a.start_month() <= rule.to);
    if (a.kind() == rule.kind && in_window && !p.has_any(rule.attributes)) c->add("Y4");
  }
  const bool free_kind = a.kind() == '0' || a.kind() == '7' || a.kind() == '9';
  if (begins_with(a.principal, "09") && p.has_any({"052", "053"}) && !free_kind) c->add("Y4");
}

void check_initial(const Apac& a, const Principal& p, const std::vector<ApacRecord>& history,
                   Codes* c) {
  if (a.start_month() != a.competence) c->add("25");
  if (std::any_of(history.begin(), history.end(), [&](const ApacRecord& r) {
        return r.competence != a.competence && (r.type == "1" || r.type == "3");
      }))
    c->add("13");
  if (presented_twice(history, a.competence)) c->add("06");
  if (a.competence >= "200908" && !p.continues) c->replace_all("NS");
}

void check_single(const Apac& a, const Principal& p, const std::vector<ApacRecord>& history,
                  Codes* c) {
  if (std::any_of(history.begin(), history.end(),
                  [&](const ApacRecord& r) { return r.competence != a.competence; }))
    c->add("9U");
  if (presented_twice(history, a.competence)) c->add("06");
  if (a.competence >= "200908" && p.continues) c->replace_all("9S");
}

// How an earlier record of the chain ended and whether it is the same
// treatment; true when it ended as a continuation ("2", not "26").
bool check_link(const Apac& a, const ApacRecord& earlier, Codes* c) {
  if (!begins_with(earlier.exit_reason, "2") || earlier.exit_reason == "26") {
    c->add("12");
    return false;
  }
  if (earlier.establishment != a.establishment) c->add("07");
  if (earlier.start != a.start) c->add("09");
  if (earlier.end != a.end) c->add("10");
  return true;
}

// A principal changed along the chain: oncology reports may change it on
// the same CID.
void check_principal_change(const Apac& a, const Principal& p, const ApacRecord& previous,
                            Codes* c) {
  if (previous.principal == a.principal) return;
  if ((p.report_type == "01" || p.report_type == "06") && current_competence() >= "200804") {
    if (first_row_cid(previous) != a.first_cid) c->add("NP");
  } else if (a.type != "4") {
    c->add("08");
  }
}

void check_same_patient(const Apac& a, const ApacRecord& previous, Codes* c) {
  if (!previous.codes.empty() || previous.row_findings != "N") c->add("28");
  const bool other_patient = is_blank_or_zero(a.cns)
                                 ? identifier(previous.cpf) != identifier(a.cpf)
                                 : identifier(previous.cns) != identifier(a.cns);
  if (other_patient) c->add("11");
  if (previous.sex != a.sex) c->add("16");
  if (previous.birth != a.birth) c->add("05");
}

void check_continuation(const Apac& a, const Principal& p, const std::vector<ApacRecord>& history,
                        Codes* c) {
  if (!history.empty() && DIFCMP(history.front().competence, a.competence) > 2) c->add("13");
  const ApacRecord* previous = record_in(history, DECCMP(a.competence, -1));
  if (previous == nullptr) {
    c->add("82");
  } else {
    if (previous->type == "3") c->add("13");
    else if (check_link(a, *previous, c)) check_principal_change(a, p, *previous, c);
    if (a.start_month() >= "200810") check_same_patient(a, *previous, c);
    if (continuation(*previous)) {
      const ApacRecord* first = record_in(history, DECCMP(a.competence, -2));
      if (first == nullptr) {
        c->add("82");
      } else {
        if (first->type != "1") c->add("13");
        check_link(a, *first, c);
      }
    }
  }
  if (presented_twice(history, a.competence)) c->add("06");
}

void check_type(const Apac& a, const Principal& p, Codes* c) {
  const std::vector<ApacRecord> history = records_of(a.number);
  if (a.type == "1") {
    check_initial(a, p, history, c);
  } else if (a.type == "3") {
    check_single(a, p, history, c);
  } else if (a.type == "2" || a.type == "4") {
    if (a.start_month() < a.competence) check_continuation(a, p, history, c);
    else c->add("23");
    if (a.type == "2" && a.competence >= "200908" && !p.continues) c->replace_all("NS");
  } else {
    c->add("27");
  }
}

// An exit reason that records the patient's death, by the codes of its
// competence.
bool died(std::string_view exit_reason, std::string_view competence) {
  if (competence >= "200801") return begins_with(exit_reason, "4");
  return begins_with(exit_reason, "9") || begins_with(exit_reason, "54");
}

// The patient died in an earlier competence. Without a CNS, from 202404,
// the CPF names the patient.
void check_death(const Apac& a, Codes* c) {
  if (std::find(std::begin(kAfterDeath), std::end(kAfterDeath), a.principal) !=
      std::end(kAfterDeath))
    return;
  if (is_blank_or_zero(a.cns)) return;
  SearchKey key;
  key.add(a.cns, 15);
  IndexScope scope(kByCns);
  for (scope.seek(key.view()); scope.at_key(key.view()); scope.skip()) {
    const std::string_view competence = scope.field("APA_CMP");
    if (competence < a.competence && died(scope.field("APA_MOTCOB"), competence)) {
      c->add("29");
      return;
    }
  }
}

}  // namespace

std::string V_TPAPAC(std::string_view apac_type, std::string_view start_date,
                     std::string_view competence, std::string_view number,
                     std::string_view principal, std::string_view end_date,
                     std::string_view establishment, std::string_view first_row_cid,
                     std::string_view cns, std::string_view sex, std::string_view birth_date,
                     std::string_view cpf) {
  RuleCall call;
  ApacPositionKept kept;
  const Apac a{rtrim(apac_type), rtrim(start_date), rtrim(competence),    rtrim(number),
               rtrim(principal), rtrim(end_date),   rtrim(establishment), rtrim(first_row_cid),
               rtrim(cns),       rtrim(sex),        rtrim(birth_date),    rtrim(cpf)};
  const Principal p = principal_of(a);
  Codes codes;
  check_number(a, &codes);
  check_principal(a, p, &codes);
  check_elective(a, p, &codes);
  check_kind(a, p, &codes);
  check_type(a, p, &codes);
  check_death(a, &codes);
  return codes.take();
}

}  // namespace kav
