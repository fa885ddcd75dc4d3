#include "registry/reference/consiste_bdkav_kit_integrity.h"

#include <cstdio>

#include "base/trim.h"
#include "registry/reference/ver_chek_arq_processed_numbers.h"
#include "shell/common/embaralha_substitution.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/catalog.h"
#include "store/fields.h"
#include "store/record_walk.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

const ReferenceIndex kCdn("CDN", "CDN_TB + CDN_IT");

// A kit table open for the check; closed again at the end unless it was
// open before.
class KitTable {
 public:
  explicit KitTable(const KitChecksumFields& f) : alias_(f.alias) {
    was_open_ = store().table(alias_) != nullptr;
    if (was_open_) {
      table_ = store().table(alias_);
    } else if (find_catalog_entry(alias_) != nullptr) {
      if (store().exists(f.file) && USAR(alias_)) table_ = store().table(alias_);
    } else if (store().use_work_table(f.file, alias_).ok()) {
      table_ = store().table(alias_);
    }
  }
  ~KitTable() {
    if (table_ != nullptr && !was_open_) end_on_failure(store().workspace().Close(alias_));
  }
  KitTable(const KitTable&) = delete;
  KitTable& operator=(const KitTable&) = delete;

  xbase::Table* table() const { return table_; }

 private:
  std::string alias_;
  bool was_open_ = false;
  xbase::Table* table_ = nullptr;
};

void show_percent(int percent) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d%%", percent);
  screen().put(23, 75, text, parse_scheme(SETCOR(Colour::MENSAGEM)).normal);
}

}  // namespace

std::string kit_row_text(std::string_view key) {
  IndexScope cdn(kCdn);
  if (!cdn.seek_exact(key)) return "";
  return DESEMBARALHA(trim(cdn.field("CDN_DSCR")));
}

std::string kit_stamp() { return kit_row_text(kit_stamp_key()); }

bool CRITICAR_CHKSUM(const KitChecksumFields& fields, std::string_view stamp) {
  KitTable open(fields);
  xbase::Table* t = open.table();
  KitChecksum sum;
  if (t == nullptr || !KitChecksum::Bind(*t, fields, &sum).ok()) return false;
  MENSAGEM(AVISE, std::string("AGUARDE : CONSISTINDO TABELA ") + fields.file);
  uint32_t done = 0;
  int shown = -1;
  bool whole = false;
  end_on_failure(walk_records(*t, [&](Walk* next) {
    const int percent = int(gauge_percent(++done, t->record_count()));
    if (percent != shown) show_percent(shown = percent);
    if (!sum.matches(*t, stamp)) *next = Walk::kStop;
    return Status::Ok();
  }, &whole));
  return whole;
}

bool CONSISTE_BDKAV() {
  if (control_field("CTR", "CTR_MVM") < "201601") {
    MENSAGEM(ESPERE, "DISPONIVEL A PARTIR DA COMPT. JAN/2016");
    return true;
  }
  const std::string stamp = kit_stamp();
  if (!VER_CHEK_ARQ()) return false;
  for (const KitChecksumFields& table : kit_checksum_tables()) {
    if (!CRITICAR_CHKSUM(table, stamp)) {
      MENSAGEM(ESPERE, std::string("ERRO DE CONSISTENCIA NA TABELA ") + table.file);
      return false;
    }
  }
  MENSAGEM(ESPERE, "SEM ERROS ENCONTRADOS NO BDKAV!");
  return true;
}

}  // namespace kav
