// The steps of the registry derivation, in the order they run: each fills
// staging tables from the kit's work tables (or, for the municipalities,
// the new registry files), announcing itself on the progress line.
#pragma once

#include "base/status.h"
#include "registry/derivation/derivation.h"

namespace kav {

// XUPS: the establishments kept by the filters, with an outpatient
// agreement; fills d.units.
Status derive_establishments(Derivation& d);
// XEMU and XUPSPRF: each establishment's own staff per occupation.
Status derive_own_staff(Derivation& d);
// XSRV: the services and classifications of the kept establishments.
Status derive_services(Derivation& d);
// XEMU and XUPSPRF: the staff of the services bought from providers.
Status derive_bought_staff(Derivation& d);
// XUPSHA and XUPSRC: habilitations and contract rules.
Status derive_habilitations(Derivation& d);
Status derive_contract_rules(Derivation& d);
// CADGESMN, CADMUN and MN of the new registry, from NFCES005.
Status derive_municipalities(Derivation& d);
// XMNT: the maintainers of the kept establishments.
Status derive_maintainers(Derivation& d);
// XUPSGES, XEQUIPE and XPRFIRR.
Status derive_management(Derivation& d);
Status derive_teams(Derivation& d);
Status derive_irregular_professionals(Derivation& d);
// XCD: the bank agencies of the establishments and maintainers (before
// competence 201511).
Status derive_bank_agencies(Derivation& d);
// ERROS: the kit's establishments and maintainers against the registry in
// use (COMPARA_COM_KAV).
Status COMPARA_COM_KAV(Derivation& d);
// The new registry tables from the staging tables, written into the
// replacement's folder; the tables they replace are closed.
Status replace_registry(Derivation& d);

}  // namespace kav
