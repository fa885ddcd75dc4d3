// Opens a table, its memo file and up to three indexes made of fuzzer bytes,
// walks every order to the end and back reading every field and memo, seeks,
// and appends a record: every input must give an error status or a walk
// that ends, never a crash or a hang. No walk has a step cap of its own.
//
// Input: a 2-byte length and the table, a 2-byte length and the memo file,
// then the index files, each a 2-byte length and its bytes, the last one
// taking what is left.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../fuzz_files.h"
#include "base/file_system.h"
#include "xbase/table.h"

namespace {

constexpr size_t kMaxIndexes = 3;

using kav::fuzz::put_file;
using kav::fuzz::scratch;

// Takes a part of `in` given by a 2-byte length (cut to what is left); the
// last part takes the rest.
std::string_view take(std::string_view* in, bool last) {
  if (last || in->size() < 2) {
    std::string_view all = *in;
    *in = {};
    return all;
  }
  size_t n = static_cast<unsigned char>((*in)[0]) | (static_cast<unsigned char>((*in)[1]) << 8);
  in->remove_prefix(2);
  n = std::min(n, in->size());
  std::string_view part = in->substr(0, n);
  in->remove_prefix(n);
  return part;
}

// Reads the current record the way the program does.
kav::Status read_record(const kav::xbase::Table& t) {
  std::string text;
  for (size_t f = 0; f < t.fields().size(); ++f) {
    if (t.fields()[f].def.type == 'M') KAV_RETURN_IF_ERROR(t.memo(static_cast<int>(f), &text));
    else (void)t.raw(static_cast<int>(f));
  }
  return kav::Status::Ok();
}

// The whole order one way and then the other.
kav::Status walk(kav::xbase::Table* t) {
  KAV_RETURN_IF_ERROR(t->GoTop());
  while (!t->eof()) {
    KAV_RETURN_IF_ERROR(read_record(*t));
    KAV_RETURN_IF_ERROR(t->Skip(1));
  }
  KAV_RETURN_IF_ERROR(t->GoBottom());
  while (!t->eof() && !t->bof()) {
    KAV_RETURN_IF_ERROR(read_record(*t));
    KAV_RETURN_IF_ERROR(t->Skip(-1));
  }
  return kav::Status::Ok();
}

void exercise(kav::xbase::Table* t, size_t indexes) {
  (void)walk(t);
  for (size_t i = 0; i < indexes; ++i) {
    if (!t->AttachIndex(scratch() + "/F" + std::to_string(i) + ".NTX").ok()) continue;
    if (!t->SetOrder(t->index_count()).ok()) return;
    (void)walk(t);
    (void)t->Seek("0");
    (void)t->Seek("A", true);
  }
  // A new record, its fields and memo put, kept in every index.
  if (!t->Append().ok()) return;
  for (size_t f = 0; f < t->fields().size(); ++f) (void)t->put(static_cast<int>(f), "1");
  for (int order = 0; order <= t->index_count(); ++order) {
    if (!t->SetOrder(order).ok()) return;
    (void)walk(t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kav::xbase::Table;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string dir = scratch();
  if (!put_file(dir + "/F.DBF", take(&in, false))) return 0;
  if (!put_file(dir + "/F.DBT", take(&in, false))) return 0;
  size_t indexes = 0;
  while (indexes < kMaxIndexes && !in.empty()) {
    std::string_view part = take(&in, indexes + 1 == kMaxIndexes);
    const std::string path = dir + "/F" + std::to_string(indexes++) + ".NTX";
    if (!put_file(path, part)) return 0;
  }
  std::unique_ptr<Table> t;
  if (!Table::Open(dir + "/F.DBF", &t).ok()) return 0;
  exercise(t.get(), indexes);
  (void)t->Close();
  return 0;
}
