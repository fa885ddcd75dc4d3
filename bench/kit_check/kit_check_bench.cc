// Times the row checksum check of a large kit table as the kit check runs
// it, against a plain walk of the same table reading the same fields (the
// floor). One measure per process:
//   kit_check_bench make FOLDER ROWS    writes FOLDER/S_PACBO.DBF with ROWS rows
//   kit_check_bench floor|check FOLDER  prints "seconds rows peak_kb"
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/char_sums.h"
#include "common/bench_process.h"
#include "registry/reference/consiste_bdkav_kit_integrity.h"
#include "registry/reference/kit_checksum.h"
#include "xbase/table.h"

namespace {

constexpr const char* kStamp = "20261101080000";

const kav::KitChecksumFields& pacbo() { return kav::kit_checksum_tables()[1]; }

kav::Status make(const std::string& folder, uint64_t rows) {
  std::vector<kav::xbase::FieldDef> fields;
  KAV_RETURN_IF_ERROR(kav::xbase::parse_field_list(
      "PACBO_CMP C 6, PACBO_PA C 9, PACBO_CBO C 6, PACBOCHKSM C 6", &fields));
  const std::string path = folder + "/S_PACBO.DBF";
  std::filesystem::remove(path);
  KAV_RETURN_IF_ERROR(kav::xbase::Table::Create(path, fields));
  std::unique_ptr<kav::xbase::Table> t;
  KAV_RETURN_IF_ERROR(kav::xbase::Table::Open(path, &t));
  char text[32];
  for (uint64_t i = 0; i < rows; ++i) {
    KAV_RETURN_IF_ERROR(t->Append());
    KAV_RETURN_IF_ERROR(t->put(0, "202611"));
    std::snprintf(text, sizeof text, "%09llu", static_cast<unsigned long long>(i / 20));
    KAV_RETURN_IF_ERROR(t->put(1, text));
    std::snprintf(text, sizeof text, "%06llu", static_cast<unsigned long long>(220000 + i % 20));
    KAV_RETURN_IF_ERROR(t->put(2, text));
  }
  // The checksums count the final record count.
  kav::KitChecksum sum;
  KAV_RETURN_IF_ERROR(kav::KitChecksum::Bind(*t, pacbo(), &sum));
  KAV_RETURN_IF_ERROR(t->GoTop());
  while (!t->eof()) {
    KAV_RETURN_IF_ERROR(sum.stamp(*t, kStamp));
    KAV_RETURN_IF_ERROR(t->Skip());
  }
  return t->Close();
}

// The same walk and reads without the checksum: the floor.
bool floor(kav::Store& store) {
  if (!store.USAR("PACBO")) return false;
  kav::xbase::Table& t = *store.table("PACBO");
  if (!t.SetOrder(0).ok() || !t.GoTop().ok()) return false;
  int64_t n = 0;
  while (!t.eof()) {
    for (int f = 0; f < 4; ++f) n += kav::TRAZ_SOMA_ASCII_SEM_ESPACO(t.raw(f));
    if (!t.Skip().ok()) return false;
  }
  return n > 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 4) {
    const kav::Status st = make(argv[2], std::stoull(argv[3]));
    if (!st.ok()) std::fprintf(stderr, "kit_check_bench: %s\n", st.message().c_str());
    return st.ok() ? 0 : 1;
  }
  if ((mode != "floor" && mode != "check") || argc != 3) {
    std::fprintf(stderr, "uso: kit_check_bench make PASTA LINHAS | floor|check PASTA\n");
    return 2;
  }
  kav::bench::ScriptStore folder(std::filesystem::absolute(argv[2]).string());
  if (!folder.ok()) return 1;
  kav::Store& store = folder.store();
  if (!store.USAR("PACBO")) return 1;  // its index is built before the timing
  const uint64_t rows = store.table("PACBO")->record_count();

  const auto start = std::chrono::steady_clock::now();
  const bool ok = mode == "floor" ? floor(store) : kav::CRITICAR_CHKSUM(pacbo(), kStamp);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  folder.Close();
  if (!ok) {
    std::fprintf(stderr, "kit_check_bench %s falhou\n", mode.c_str());
    return 1;
  }
  std::printf("%.6f %llu %ld\n", took.count(), static_cast<unsigned long long>(rows),
              kav::bench::peak_kb());
  return 0;
}
