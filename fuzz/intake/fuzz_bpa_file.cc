// Reads a BPA production file made of fuzzer bytes as the import does: its
// header recognised, its lines loaded in either layout with the sums, and
// both orders walked to the end. Every input must load or fail with a
// status, never crash or hang.
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../fuzz_files.h"
#include "base/file_system.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_import/bpa_stage.h"

namespace {

using kav::fuzz::put_file;
using kav::fuzz::scratch;

void walk(kav::BpaStage& stage, kav::StageOrder order) {
  if (!stage.Rewind(order).ok()) return;
  for (;;) {
    kav::WorkLine line(nullptr);
    bool more = false;
    if (!stage.Next(order, &line, &more).ok() || !more) return;
    (void)line.number();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = scratch() + "/PAFUZZ.NOV";
  if (!put_file(path, bytes)) return 0;
  kav::BpaHeader header;
  if (!kav::recognise_bpa_header(bytes.substr(0, kav::kBpaHeaderBytes), &header)) return 0;
  kav::BpaStage stage(header, "202611", scratch() + "/S_PRDL");
  if (!stage.Load(path, nullptr).ok()) return 0;
  (void)stage.sums().general();
  (void)stage.sums().origin_refusal();
  walk(stage, kav::StageOrder::kBySheet);
  walk(stage, kav::StageOrder::kByProfessional);
  return 0;
}
