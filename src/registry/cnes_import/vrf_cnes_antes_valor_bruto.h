// Whether the registry comes from the registry's definitive national kit,
// which the closing run requires from April 2013 before it writes the
// shipment, and the notice shown when it does not.
#pragma once

namespace kav {

// True when CTR_MVM is before 201304 or every establishment of UPS was
// imported from a definitive kit (UPS_LOCNAC "2").
bool VRF_CNES_ANTES_VALOR_BRUTO();

// The notice that from April 2013 the shipment needs the registry of the
// definitive kit, waiting for a key.
void APRESENTA_MSG_PTZAV1422013();

}  // namespace kav
