// Reads a RAAS production file made of fuzzer bytes as the import does: its
// header recognised, its lines staged in the header competence's variant,
// and every table walked in key order with each line's check field and key
// read. Every input must load or fail with a status, never crash or hang.
#include <cstdint>
#include <string>
#include <string_view>

#include "../fuzz_files.h"
#include "intake/raas_file/raas_check.h"
#include "intake/raas_file/raas_header.h"
#include "intake/raas_import/raas_stage.h"

namespace {

using kav::fuzz::put_file;
using kav::fuzz::scratch;

void walk(kav::RaasStage& stage, kav::RaasLineType type, const kav::RaasCheck& check) {
  if (!stage.Rewind(type).ok()) return;
  for (;;) {
    kav::RaasStaged line;
    bool more = false;
    if (!stage.Next(type, &line, &more).ok() || !more) return;
    const kav::RaasWork work(line.work, kav::raas_work_layout(type));
    (void)check.agrees(line.work);
    (void)kav::raas_key(kav::is_record(type) ? kav::record_key_parts(work)
                                             : kav::action_key_parts(work));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = scratch() + "/AAFUZZ.NOV";
  if (!put_file(path, bytes)) return 0;
  kav::RaasHeader header;
  if (!kav::RaasHeader::recognise(bytes.substr(0, kav::kRaasHeaderBytes), &header)) return 0;
  kav::RaasStage stage(header, scratch() + "/S_RASL");
  if (!stage.Load(path, "35", nullptr).ok()) return 0;
  for (int t = 0; t < 4; ++t) {
    const auto type = kav::RaasLineType(t);
    walk(stage, type, kav::RaasCheck(type, header.competence()));
  }
  return 0;
}
