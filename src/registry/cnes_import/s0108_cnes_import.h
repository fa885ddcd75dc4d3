// IMP.TXT CNES E TERCEIROS BRASIL (DE-PARA): the import of the national
// registry's text kit and of the contracted providers' professionals. The
// kit of the open competence is checked file by file, backed up and loaded
// into work tables, from which the registry is derived.
#pragma once

namespace kav {

// True when the registry was brought up to date.
bool S0108();

}  // namespace kav
