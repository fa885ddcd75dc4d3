#include "prepared_file.h"

#include <bitset>
#include <cstdio>
#include <fstream>
#include <memory>

#include "../common/bench_process.h"
#include "base/val.h"
#include "intake/bpa_file/bpa_header.h"
#include "xbase/table.h"

namespace kav::bench {

namespace {

// Where the sheet lies in a line of the current layout, by line type.
struct SheetPlace {
  const char* type;
  size_t offset;
};
constexpr SheetPlace kSheets[] = {{"02", 21}, {"03", 44}};
constexpr int kMostSheets = 999;

// What the stored lines of one table say: their highest sheet and the
// batches they use.
struct Stored {
  int last_sheet = 0;
  std::bitset<10000> batches;
};

Status scan(xbase::Table& t, const char* prefix, Stored* out) {
  const int sheet = t.field_index(std::string(prefix) + "FLH");
  const int batch = t.field_index(std::string(prefix) + "RMS");
  for (uint32_t r = 1; r <= t.record_count(); ++r) {
    KAV_RETURN_IF_ERROR(t.GoTo(r));
    out->last_sheet = std::max(out->last_sheet, int(val_int(t.raw(sheet))));
    out->batches.set(size_t(val_int(t.raw(batch))) % 10000);
  }
  return Status::Ok();
}

// Gives the lines of `from` the batch `to`; counts them in *n.
Status relabel(xbase::Table& t, const char* prefix, const std::string& from, const std::string& to,
               uint64_t* n) {
  const int batch = t.field_index(std::string(prefix) + "RMS");
  for (uint32_t r = 1; r <= t.record_count(); ++r) {
    KAV_RETURN_IF_ERROR(t.GoTo(r));
    if (t.raw(batch) != from) continue;
    KAV_RETURN_IF_ERROR(t.put(batch, to));
    ++*n;
  }
  return t.Flush();
}

Status read_batch(const std::string& file, std::string* batch) {
  BpaHeader h;
  if (!read_bpa_header(file, &h) || h.layout != BpaLayout::kCurrent)
    return Status::Invalid(file + ": sem cabecalho do layout atual");
  char text[8];
  std::snprintf(text, sizeof text, "%04d", int(val_int(h.control())));
  *batch = text;
  return Status::Ok();
}

// The file again, its sheets moved by `offset`, under a temporary name
// that then takes its place.
Status move_sheets(const std::string& file, int offset, uint64_t* lines) {
  std::ifstream in(file, std::ios::binary);
  const std::string aside = file + ".novo";
  std::ofstream out(aside, std::ios::binary | std::ios::trunc);
  std::string line;
  char digits[16];
  while (std::getline(in, line)) {
    for (const SheetPlace& p : kSheets) {
      if (line.compare(0, 2, p.type) != 0) continue;
      ++*lines;
      const int sheet = int(val_int(line.substr(p.offset, 3))) + offset;
      if (sheet > kMostSheets) return Status::Invalid("folha acima de 999 depois de mover");
      std::snprintf(digits, sizeof digits, "%03d", sheet);
      line.replace(p.offset, 3, digits);
    }
    out << line << '\n';
  }
  out.close();
  if (!in.eof() || !out) return Status::IoError("regravando " + file);
  if (std::rename(aside.c_str(), file.c_str()) != 0) return Status::IoError("renomeando " + aside);
  return Status::Ok();
}

}  // namespace

bool read_bpa_header(const std::string& file, BpaHeader* h) {
  std::ifstream in(file, std::ios::binary);
  std::string first(kBpaHeaderBytes, '\0');
  in.read(first.data(), std::streamsize(first.size()));
  first.resize(size_t(in.gcount()));
  return recognise_bpa_header(first, h);
}

Status prepare_bpa_file(const std::string& folder, const std::string& file, PreparedFile* out) {
  KAV_RETURN_IF_ERROR(read_batch(file, &out->batch));
  // Through the store, so that the stamps it records on closing let the
  // next start trust the tables' indexes.
  ScriptStore open(folder);
  if (!open.ok()) return Status::Invalid("console");
  Store& store = open.store();
  Status st = Status::Ok();
  if (!store.USAR("ABRINDO") || !store.USAR("PRD") || !store.USAR("BPI")) {
    open.Close();
    return Status::Invalid(folder + ": PRD e BPI");
  }
  xbase::Table& prd = *store.table("PRD");
  xbase::Table& bpi = *store.table("BPI");
  Stored stored;
  st = scan(prd, "PRD_", &stored);
  if (st.ok()) st = scan(bpi, "BPI_", &stored);
  out->sheet_offset = stored.last_sheet;
  if (st.ok() && stored.batches.test(size_t(val_int(out->batch)))) {
    size_t free = 9999;
    while (free > 0 && stored.batches.test(free)) --free;
    char text[8];
    std::snprintf(text, sizeof text, "%04zu", free);
    out->moved_batch = text;
    if (free == 0) st = Status::Invalid("nenhuma remessa livre");
    if (st.ok()) st = relabel(prd, "PRD_", out->batch, out->moved_batch, &out->relabelled);
    if (st.ok()) st = relabel(bpi, "BPI_", out->batch, out->moved_batch, &out->relabelled);
  }
  if (!store.USAR("FECHANDO") && st.ok()) st = Status::IoError("fechando as tabelas");
  open.Close();
  KAV_RETURN_IF_ERROR(st);
  return move_sheets(file, out->sheet_offset, &out->lines);
}

}  // namespace kav::bench
