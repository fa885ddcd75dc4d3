#include "derivation_folder.h"

#include <memory>

#include "base/mem_file.h"
#include "base/trim.h"
#include "registry/cnes_import/vrf_cnes_antes_valor_bruto.h"
#include "store/catalog.h"
#include "store/fields.h"
#include "store/record_checksum.h"
#include "store/recording_store_ui.h"
#include "store/store.h"
#include "store/store_global.h"
#include "xbase/table.h"

namespace kav {

void DerivationFolder::import(const std::string& before) {
  ASSERT_EQ(run(before + kOpen + kConfirm + " " + kLeave), 0) << dump_;
  ASSERT_TRUE(shown("FIM - ATUALIZACAO CONCLUIDA!")) << dump_;
}

void DerivationFolder::filter_municipality(const std::string& municipality) const {
  MemFile saved;
  saved.set_text("DE_CMUNIC", municipality);
  ASSERT_TRUE(saved.Write(path("DEPARA.MEM")).ok());
}

std::vector<std::string> DerivationFolder::rows(const std::string& table,
                                                const std::vector<std::string>& fields,
                                                const std::string& first) const {
  std::vector<std::string> out;
  std::unique_ptr<xbase::Table> t;
  EXPECT_TRUE(xbase::Table::Open(path(table), &t).ok()) << table;
  if (!t) return out;
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    if (t->deleted()) continue;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_TRUE(has_field(*t, fields[i])) << table << " " << fields[i];
      line += (i ? "|" : "") + trim(field_value(*t, fields[i]));
    }
    if (first.empty() || trim(field_value(*t, fields[0])) == first) out.push_back(line);
  }
  return out;
}

bool DerivationFolder::checksums_hold(const std::string& alias) const {
  std::unique_ptr<xbase::Table> t;
  const CatalogEntry* entry = find_catalog_entry(alias);
  RecordChecksum sum;
  if (entry == nullptr || !xbase::Table::Open(path(entry->table_file()), &t).ok() ||
      !RecordChecksum::Bind(*t, *checksum_fields_of(alias), &sum).ok()) {
    return false;
  }
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    if (!t->GoTo(r).ok() || !sum.matches(*t)) return false;
  }
  return true;
}

bool DerivationFolder::definitive_registry() const {
  RecordingStoreUi ui;
  StoreContext ctx;
  ctx.folder = folder_;
  ctx.ui = &ui;
  Store store(ctx);
  install_store(&store);
  const bool definitive = VRF_CNES_ANTES_VALOR_BRUTO();
  (void)store.workspace().CloseAll();
  install_store(nullptr);
  return definitive;
}

}  // namespace kav
