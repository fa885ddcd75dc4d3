// The processing mode of an APAC import ("IDENT. PROCESSAMENTO:"): normal,
// correction, or the replacement of a batch already imported.
#pragma once

namespace kav {

enum class ApacMode { kNormal = 1, kCorrection = 2, kSubstitution = 3 };

}  // namespace kav
