// Reads an APAC production file made of fuzzer bytes as the import does:
// its header recognised, its lines loaded in either layout with the sums
// and the findings, and the kept records walked to the end. Every input
// must load or fail with a status, never crash or hang.
#include <cstdint>
#include <string>
#include <string_view>

#include "../fuzz_files.h"
#include "intake/apac_file/apac_header.h"
#include "intake/apac_import/apac_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = kav::fuzz::scratch() + "/APFUZZ.NOV";
  if (!kav::fuzz::put_file(path, bytes)) return 0;
  kav::ApacFileHeader header;
  if (!kav::recognise_apac_header(bytes.substr(0, kav::kApacHeaderBytes), &header)) return 0;
  kav::ApacStage stage(header, "202611", "35", kav::fuzz::scratch() + "/S_APAL");
  if (!stage.Load(path, nullptr).ok()) return 0;
  (void)stage.sums().expected(header.origin);
  for (const kav::ApacFinding& f : stage.findings()) (void)kav::finding_text(f.kind);
  if (!stage.Rewind().ok()) return 0;
  for (;;) {
    kav::ApacRecord record;
    bool more = false;
    if (!stage.Next(&record, &more).ok() || !more) return 0;
    (void)record.line();
  }
}
