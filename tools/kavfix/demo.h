// The demo folder: a municipal installation with fixed data and the small
// synthetic reference-table kit, deterministic apart from file times.
#pragma once

#include <string>

#include "base/status.h"
#include "installation.h"
#include "production_lines.h"
#include "state.h"

namespace kav::kavfix {

inline constexpr const char* kDemoCompetence = "202611";

// The installation the demo describes.
InstallSpec demo_spec();

// Builds the demo in `dir` as install() does.
Status make_demo(const std::string& dir, bool force);

// The demo with its tables loaded, so that the consistency run can start at
// once: in place of the demo's small kit and its files to import, the kit,
// registry (its establishments in the demo's municipality) and budget of a
// small state model, and a month of BPA-C, BPA-I, APAC and RAAS production
// of the open movement with three movements of history, a few lines of each
// fault among them; built as install() builds, the production included.
inline constexpr int kLoadedDemoEstablishments = 8;
StateOptions loaded_demo_model_options();
Status loaded_demo_production_options(ProductionOptions* out);
Status make_loaded_demo(const std::string& dir, bool force);

}  // namespace kav::kavfix
