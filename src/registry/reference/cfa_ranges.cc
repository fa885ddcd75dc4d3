#include "registry/reference/cfa_ranges.h"

#include <optional>

#include "base/begins_with.h"
#include "base/competence.h"
#include "base/val.h"
#include "intake/validators/apac_numbers.h"
#include "shell/toolkit/message.h"
#include "store/fields.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kCfa("CFA", "CFAINICIAL + CFAAMINI");
const ReferenceIndex kApa("APA", "APA_NUM + APA_CMP");

constexpr int kMaxMonths = 18;

bool refuse(const std::string& message) {
  MENSAGEM(ESPERE, message);
  return false;
}

// The first 12 digits of the first APAC numbered at or after `number`;
// empty when there is none.
std::string first_apac_from(std::string_view number) {
  IndexScope apa(kApa);
  apa.seek(number, true);
  return std::string(text_part(apa.field("APA_NUM"), 1, 12));
}

// Whether an APAC is numbered from `low` to `high` (first 12 digits).
bool apac_between(std::string_view low, std::string_view high) {
  const std::string found = first_apac_from(low);
  return !found.empty() && found <= high;
}

// Whether an APAC of the range starts (first six characters of
// APA_DTINIC) before `competence` (`earlier`) or after it.
bool apac_starting(const NumberRange& r, std::string_view competence, bool earlier) {
  IndexScope apa(kApa);
  for (apa.seek(r.first, true); apa.table() != nullptr && !apa.table()->eof(); apa.skip()) {
    if (text_part(apa.field("APA_NUM"), 1, 12) > r.last) break;
    const std::string_view start = month_of(apa.field("APA_DTINIC"));
    if (earlier ? start < competence : start > competence) return true;
  }
  return false;
}

// Whether another range starts from `low` to `high`.
bool range_starting(std::string_view low, std::string_view high, uint32_t self) {
  IndexScope cfa(kCfa);
  for (cfa.seek(low, true); cfa.table() != nullptr && !cfa.table()->eof(); cfa.skip()) {
    if (cfa.field("CFAINICIAL") > high) break;
    if (cfa.table()->recno() != self) return true;
  }
  return false;
}

// Whether `number` is the start of a range or lies in the last range that
// starts below it.
bool in_existing_range(std::string_view number) {
  IndexScope cfa(kCfa);
  if (cfa.seek(number, true)) return true;
  cfa.skip(-1);
  if (cfa.table() == nullptr || cfa.table()->eof() || cfa.table()->bof()) return false;
  return number >= cfa.field("CFAINICIAL") && number <= cfa.field("CFAFINAL");
}

}  // namespace

std::string range_number(std::string_view typed) {
  std::string digits;
  for (const char c : typed)
    if (c != ' ') digits.push_back(c);
  if (digits.size() >= 12) return digits.substr(digits.size() - 12);
  return std::string(12 - digits.size(), '0') + digits;
}

bool check_first_number(const RangeEdit& e) {
  const std::string& first = e.now.first;
  if (val_int(first) <= 0) return refuse("NUMERACAO INVALIDA");
  if (in_existing_range(first)) return refuse("NUMERACAO PERTENCE A OUTRA FAIXA");
  if (!CRIT_NAPAC_SEM_DIGITO(first)) {
    // A kind-6 number outside the elective ranges has been told already.
    if (first.size() > 4 && first[4] == '6') return false;
    return refuse("NUMERACAO INVALIDA");
  }
  return true;
}

bool check_last_number(const RangeEdit& e) {
  const NumberRange& r = e.now;
  if (r.last < r.first) return refuse("FINAL DEVE SER MAIOR OU IGUAL AO INICIAL");
  // Any other range starting within the new one overlaps it.
  if (r.first != r.last && range_starting(r.first, r.last, e.recno))
    return refuse("A FAIXA PROPOSTA SOBREPOE UMA JA EXISTENTE");
  if (r.first.substr(0, 5) != r.last.substr(0, 5))
    return refuse("A FAIXA PROPOSTA TEM QUE SER DA MESMA UF+ANO NO INICIO E FIM");
  if (r.last.size() > 4 && r.last[4] == '6' &&
      !FAIXA_ELETIVA(r.last, current_field("CTR", "CTR_MVM")))
    return refuse("NUM.EXCEDE FAIXA ELETIVA DO ESTADO,CONSULTE TAB.NACIONAIS");
  if (!e.insertion && r.last < e.before.last) {
    if (first_apac_from(e.before.last) == e.before.last)
      return refuse("JA EXISTE APAC PARA A NUMERACAO FINAL - ALTERACAO CANCELADA");
    if (apac_between(r.last, e.before.last))
      return refuse("EXISTE APAC PARA A NUMERACAO FINAL - ALTERACAO CANCELADA");
  }
  return true;
}

bool check_first_competence(const RangeEdit& e) {
  const NumberRange& r = e.now;
  if (!Competence::parse(r.first_competence) || r.first_competence < "199704")
    return refuse("COMPETENCIA INVALIDA");
  const bool old_numbering = begins_with(r.first, "00");
  if (old_numbering && r.first_competence > "200512")
    return refuse("A numeracao antiga nao deve iniciar apos Dez/2005");
  if (!old_numbering && r.first_competence < "200601")
    return refuse("A numeracao nova nao deve iniciar antes de Jan/2006");
  if (!e.insertion && r.first_competence > e.before.first_competence &&
      apac_starting(r, r.first_competence, true))
    return refuse("EXISTE APAC COM A DATA DE INICIO MENOR QUE A INFORMADA");
  return true;
}

bool check_last_competence(const RangeEdit& e) {
  const NumberRange& r = e.now;
  const std::optional<Competence> last = Competence::parse(r.last_competence);
  if (!last) return refuse("COMPETENCIA INVALIDA");
  if (r.last_competence < r.first_competence)
    return refuse("FINAL DEVE SER MAIOR OU IGUAL AO INICIAL");
  const bool unlimited =
      (r.first >= "000900000001" && r.last <= "000901000000") || begins_with(r.first, "99");
  const std::optional<Competence> first = Competence::parse(r.first_competence);
  if (!unlimited && first && months_between(*first, *last) >= kMaxMonths)
    return refuse("FINAL NAO DEVE EXCEDER  18 MESES O INICIAL");
  if (!e.insertion && r.last_competence < e.before.last_competence &&
      apac_starting(r, r.last_competence, false))
    return refuse("EXISTE APAC COM A DATA DE INICIO MAIOR QUE A INFORMADA");
  return true;
}

bool check_range(const RangeEdit& e) {
  return (!e.insertion || check_first_number(e)) && check_last_number(e) &&
         check_first_competence(e) && check_last_competence(e);
}

bool check_deletion(const NumberRange& r) {
  if (apac_between(r.first, r.last))
    return refuse("JA EXISTE APAC PARA ESTA FAIXA - DELECAO CANCELADA");
  return true;
}

}  // namespace kav
