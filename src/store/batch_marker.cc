#include "store/batch_marker.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "base/file_system.h"
#include "base/line_reader.h"

namespace kav {

namespace {

constexpr std::string_view kFirstLine = "KAV LOTE 1";
constexpr std::string_view kLastLine = "FIM";

Status bad(const std::string& why) {
  return Status::Corrupt("MARCA " + std::string(kBatchMarker) + " DANIFICADA (" + why + ")");
}

// The words of a line, split at single blanks.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  for (;;) {
    const size_t blank = line.find(' ', at);
    out.push_back(line.substr(at, blank - at));
    if (blank == std::string_view::npos) return out;
    at = blank + 1;
  }
}

// A whole number of at most `digits` decimal or hex digits, nothing else.
bool parse_number(std::string_view text, int base, size_t digits, uint64_t* out) {
  if (text.empty() || text.size() > digits) return false;
  uint64_t n = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  *out = n;
  return true;
}

// A name of letters, digits, "_" and ".", as catalog names are.
bool plain_name(std::string_view text) {
  if (text.empty() || text.size() > 32) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

Status decode_table(std::string_view line, BatchTable* t) {
  const std::vector<std::string_view> w = words_of(line);
  uint64_t count = 0, length = 0, fingerprint = 0;
  if (w.size() != 5 || !plain_name(w[0]) || !plain_name(w[1]) ||
      !parse_number(w[2], 10, 10, &count) || count > 0xFFFFFFFEu ||
      !parse_number(w[3], 10, 5, &length) || length == 0 || length > 65535 || w[4].size() != 16 ||
      !parse_number(w[4], 16, 16, &fingerprint)) {
    return bad("linha de tabela invalida");
  }
  t->alias = std::string(w[0]);
  t->file = std::string(w[1]);
  t->count = static_cast<uint32_t>(count);
  t->record_length = static_cast<uint32_t>(length);
  t->fingerprint = fingerprint;
  return Status::Ok();
}

}  // namespace

uint64_t record_fingerprint(std::string_view record) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : record) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string encode_batch_marker(const std::vector<BatchTable>& tables) {
  std::string out = std::string(kFirstLine) + "\n";
  for (const BatchTable& t : tables) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %" PRIu32 " %" PRIu32 " %016" PRIx64 "\n", t.count,
                  t.record_length, t.fingerprint);
    out += t.alias + " " + t.file + numbers;
  }
  return out + std::string(kLastLine) + "\n";
}

Status decode_batch_marker(std::string_view text, std::vector<BatchTable>* tables) {
  tables->clear();
  if (text.size() > kMaxBatchMarkerBytes) return bad("grande demais");
  if (text.empty() || text.back() != '\n') return bad("incompleta");
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.front() != kFirstLine) return bad("cabecalho");
  if (lines.size() < 3 || lines.back() != kLastLine) return bad("incompleta");
  if (lines.size() - 2 > kMaxBatchTables) return bad("tabelas demais");
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    BatchTable t;
    KAV_RETURN_IF_ERROR(decode_table(lines[i], &t));
    for (const BatchTable& other : *tables)
      if (other.alias == t.alias) return bad("tabela repetida " + t.alias);
    tables->push_back(std::move(t));
  }
  return Status::Ok();
}

Status read_batch_marker(const std::string& path, std::vector<BatchTable>* tables) {
  FileInfo info;
  KAV_RETURN_IF_ERROR(file_system().Stat(path, &info));
  if (!info.regular()) return bad("nao e um arquivo comum");
  if (info.size > kMaxBatchMarkerBytes) return bad("grande demais");
  std::unique_ptr<OpenFile> f;
  KAV_RETURN_IF_ERROR(file_system().Open(path, OpenMode::kRead, false, &f));
  uint64_t size = 0;
  KAV_RETURN_IF_ERROR(f->Size(&size));
  if (size > kMaxBatchMarkerBytes) return bad("grande demais");
  std::string text(static_cast<size_t>(size), '\0');
  KAV_RETURN_IF_ERROR(f->ReadExactly(0, text.size(), text.data()));
  return decode_batch_marker(text, tables);
}

std::string encode_batch_deletions(const std::vector<BatchDeletion>& deletions) {
  std::string out = "KAV APAGADOS 1\n";
  for (const BatchDeletion& d : deletions) out += d.alias + " " + std::to_string(d.record) + "\n";
  return out + std::string(kLastLine) + "\n";
}

Status read_batch_deletions(const std::string& path, const std::vector<BatchTable>& tables,
                            std::vector<BatchDeletion>* deletions) {
  deletions->clear();
  const auto damaged = [](const std::string& why) {
    return Status::Corrupt("LISTA " + std::string(kBatchDeletions) + " DANIFICADA (" + why + ")");
  };
  uint64_t most = 0;
  for (const BatchTable& t : tables) most += t.count;
  LineReader reader(64);
  KAV_RETURN_IF_ERROR(reader.Open(path));
  std::string_view line;
  if (!reader.Next(&line) || line != "KAV APAGADOS 1") return damaged("cabecalho");
  bool ended = false;
  while (reader.Next(&line)) {
    if (ended) return damaged("linhas depois do fim");
    if (line == kLastLine) {
      ended = true;
      continue;
    }
    const std::vector<std::string_view> w = words_of(line);
    uint64_t record = 0;
    const BatchTable* table = nullptr;
    for (const BatchTable& t : tables)
      if (w.size() == 2 && w[0] == t.alias) table = &t;
    if (table == nullptr || !parse_number(w[1], 10, 10, &record) || record == 0 ||
        record > table->count)
      return damaged("linha invalida");
    if (deletions->size() == most) return damaged("registros demais");
    deletions->push_back({table->alias, static_cast<uint32_t>(record)});
  }
  if (!reader.status().ok()) return damaged(reader.status().message());
  return ended ? Status::Ok() : damaged("incompleta");
}

}  // namespace kav
