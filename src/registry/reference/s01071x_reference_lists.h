// Consultations of the national lists: diagnoses (CID 10), municipalities,
// financing sub-types and postal codes.
#pragma once

namespace kav {

void S010710();
void S010711();
void S010712();
void S010713();

}  // namespace kav
