// The marker of a batch of appends in progress: a small text file of the
// program folder naming each table of the batch with what it held before
// the batch, enough to cut it back. Its lines:
//
//   KAV LOTE 1
//   <alias> <table file> <records> <record length> <fingerprint>
//   ...
//   FIM
//
// the fingerprint being 16 hex digits of the last record before the batch
// (of nothing when there was none). A marker is read whole within a bound
// and any other shape is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace kav {

inline constexpr const char* kBatchMarker = "S_LOTE.MRC";
// The records a batch marked deleted, beside its marker: lines
//   KAV APAGADOS 1
//   <alias> <record>
//   ...
//   FIM
inline constexpr const char* kBatchDeletions = "S_LOTE.APG";
inline constexpr size_t kMaxBatchMarkerBytes = 4096;
inline constexpr size_t kMaxBatchTables = 16;

struct BatchTable {
  std::string alias;   // a catalog alias, upper case
  std::string file;    // its table file
  uint32_t count = 0;  // records before the batch
  uint32_t record_length = 0;
  uint64_t fingerprint = 0;  // of record `count`

  bool operator==(const BatchTable&) const = default;
};

// A fingerprint of a record's bytes.
uint64_t record_fingerprint(std::string_view record);

std::string encode_batch_marker(const std::vector<BatchTable>& tables);
// Corrupt, with the reason, for anything but a whole marker.
Status decode_batch_marker(std::string_view text, std::vector<BatchTable>* tables);
// Reads and decodes the marker at `path`, a regular file of at most
// kMaxBatchMarkerBytes.
Status read_batch_marker(const std::string& path, std::vector<BatchTable>* tables);

// A record a batch marked deleted.
struct BatchDeletion {
  std::string alias;
  uint32_t record = 0;
  bool operator==(const BatchDeletion&) const = default;
};

std::string encode_batch_deletions(const std::vector<BatchDeletion>& deletions);
// Reads the deletions at `path`, each of a table of `tables` and of a
// record it held before the batch (so at most their records in all);
// Corrupt, with the reason, for anything else.
Status read_batch_deletions(const std::string& path, const std::vector<BatchTable>& tables,
                            std::vector<BatchDeletion>* deletions);

}  // namespace kav
