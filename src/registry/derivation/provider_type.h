// The provider type of an establishment of the registry kit.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// From the administrative sphere and the tax retention ("20" to "80", "00"
// when no pair applies); up to competence 201303 a legal nature that is
// not blank decides instead.
std::string VERIFICA_TIPO_PRESTADOR(std::string_view sphere, std::string_view retention,
                                    std::string_view legal_nature, const std::string& competence);

}  // namespace kav
