#include "registry/reference/ver_chek_arq_processed_numbers.h"

#include <cstdio>

#include "base/money.h"
#include "base/trim.h"
#include "base/val.h"
#include "shell/common/cripta_position_scrambling.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

const ReferenceIndex kCdn("CDN", "CDN_TB + CDN_IT");
const ReferenceIndex kApaByMovement("APA", "APA_MVM + APA_UID + APA_CMP + APA_NUM");

// One table of processed numbers and how the check words its failures.
struct RangeTable {
  const char* alias;
  const char* control_item;   // its "57" row
  bool count_is_control;      // the control value is the table's record count
  const char* caption;
  const char* no_control;     // the "57" row is missing
  const char* no_field;       // FX_SKSUM is missing
  const char* invalid;
  bool shows_values;          // a mismatch first shows both values
};

const RangeTable kApacRanges = {
    "FXAPAC", "FXAPAC", false, "CONSISTENCIA DA FAIXA DE APACS UTILIZADAS",
    "ARQUIVO DE APACS UTILIZADAS INCONSISTENTE,ATUALIZE O BDKAV !",
    "ARQUIVO DE APACS UTILIZADAS INCONSISTENTE,ATUALIZE O BDKAV !",
    "ARQUIVO DE APACS UTILIZADAS invalido,ATUALIZE O BDKAV !", false};
const RangeTable kRaasRanges = {
    "FXRAAS", "FXRAAS", true, "CONSISTENCIA DA FAIXA DE RAAS UTILIZADAS",
    "ARQUIVO DE FAIXA RAAS INCONSISTENTE,ATUALIZE O BDKAV !",
    "ARQUIVO DE RAAS UTILIZADAS INCONSISTENTE,ATUALIZE O BDKAV !",
    "ARQUIVO DE RAAS UTILIZADOS invalido,ATUALIZE O BDKAV !", true};

struct CountedTable {
  const char* item;
  const char* alias;
  const char* message;
};

const CountedTable kCountedTables[] = {
    {"PA ", "PA", "ARQUIVO DE PROCEDIMENTOS INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"PACID", "PACID", "ARQUIVO DE PROCED.X CID INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"PACBO", "PACBO", "ARQUIVO DE PROCED.X CBO INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"PASRV", "PASRV", "ARQUIVO DE PROCED.X SRV INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"PAHA", "PAHA", "ARQUIVO DE PROCED.X HABILITACAO INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"PAPA", "PAPA", "ARQUIVO DE PROCED.X PROCED. INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"PAIN", "PAIN", "ARQUIVO DE PROCED.X INCREMENTO INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"RUB", "RUB", "ARQUIVO DE SUB.TIPO FINANC. INCONSISTENTE, ATUALIZE O BDKAV !"},
    {"CID", "CID", "ARQUIVO DE CID INCONSISTENTE, ATUALIZE O BDKAV !"},
};

bool refuse(const std::string& message) {
  MENSAGEM(ESPERE, message);
  return false;
}

// The trimmed description of the control row "57" + item, padded to the
// whole key so that "PA " is not "PACID"; false when there is none.
bool control_value(std::string_view item, std::string* value) {
  SearchKey key;
  key.add("57").add(item);
  IndexScope cdn(kCdn);
  if (!cdn.seek_exact(key.view())) return false;
  *value = trim(cdn.field("CDN_DSCR"));
  return true;
}

bool movement_has_apacs(const std::string& movement) {
  IndexScope apa(kApaByMovement);
  return apa.seek(movement);
}

xbase::Table* open_table(const char* alias) {
  if (!USAR(alias)) return nullptr;
  return store().table(alias);
}

bool check_ranges(const RangeTable& r, const std::string& movement) {
  std::string control;
  const bool has_control = control_value(r.control_item, &control);
  if (r.count_is_control && !has_control) return refuse(r.no_control);
  xbase::Table* t = open_table(r.alias);
  if (t == nullptr || !has_field(*t, "FX_SKSUM")) return refuse(r.no_field);
  if (!has_control) return refuse(r.no_control);
  const int64_t control_value =
      r.count_is_control ? int64_t(t->record_count()) * 100 : hundredths(control);
  const std::string& kit = shell().DEF_TAB_VER;
  FESCALA(SALVA, r.caption);
  uint32_t done = 0;
  std::string stored, computed;
  bool sound = false;
  end_on_failure(walk_records(*t, [&](Walk* next) {
    FESCALA(gauge_percent(++done, t->record_count()));
    stored = unscramble_range_sum(field_value(*t, "FX_SKSUM"));
    computed = processed_range_sum(field_value(*t, "FX_INI"), field_value(*t, "FX_FIM"),
                                   t->recno(), movement, control_value, kit);
    if (stored != computed) *next = Walk::kStop;
    return Status::Ok();
  }, &sound));
  FESCALA(RESTAURA);
  if (sound) return true;
  if (r.shows_values) MENSAGEM(ESPERE, stored + " - " + computed);
  return refuse(r.invalid);
}

bool check_counts() {
  for (const CountedTable& c : kCountedTables) {
    std::string stated;
    if (!control_value(c.item, &stated)) stated = "0";
    xbase::Table* t = open_table(c.alias);
    if (t == nullptr || hundredths(stated) != int64_t(t->record_count()) * 100)
      return refuse(c.message);
  }
  return true;
}

}  // namespace

std::string processed_range_sum(std::string_view first, std::string_view last, uint32_t recno,
                                std::string_view movement, int64_t control_hundredths,
                                std::string_view kit_version) {
  const int64_t version_char =
      kit_version.size() >= 7 ? static_cast<unsigned char>(kit_version[6]) : 0;
  const int64_t whole = val_int(first) + val_int(last) + recno + val_int(movement) + version_char;
  const int64_t v = (whole * 100 + control_hundredths) * 13 / 700;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%015lld", static_cast<long long>(v));
  return digits;
}

std::string scramble_range_sum(std::string_view digits15) {
  return CRIPTA(digits15.substr(0, 10)) + CRIPTA(digits15.substr(10, 5));
}

std::string unscramble_range_sum(std::string_view stored) {
  if (stored.size() < 10) return DECRIPTA(stored);
  return DECRIPTA(stored.substr(0, 10)) + DECRIPTA(stored.substr(10, 5));
}

bool VER_CHEK_ARQ() {
  const std::string movement = control_field("CTR", "CTR_MVM");
  if (movement < "200904") return true;
  if (movement_has_apacs(movement)) {
    if (!check_ranges(kApacRanges, movement)) return false;
    if (movement >= "201406" && !check_ranges(kRaasRanges, movement)) return false;
  }
  return check_counts();
}

}  // namespace kav
