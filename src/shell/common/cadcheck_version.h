// The version of the registry validator library cadcheck.so and the check
// that it is recent enough for the shipment work.
#pragma once

#include <string>

#include "platform/cadcheck_loader.h"

namespace kav {

// The oldest library version the program works with.
inline constexpr const char* kMinimumCadcheckVersion = "01.04";

// The version text reported by cadcheck.so of `folder` (the installation's
// by default), loaded for the call and released after; "" when the library
// or its version function is missing.
std::string RET_VER_DLL(const std::string& folder = CadcheckLibrary::installed_folder());

// True when the library reports at least kMinimumCadcheckVersion (compared
// as text). Otherwise shows the version found (waiting for the space bar)
// and answers false.
bool VRF_VER_DLL(const std::string& folder = CadcheckLibrary::installed_folder());

}  // namespace kav
