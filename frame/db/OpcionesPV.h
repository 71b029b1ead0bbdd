#pragma once
// The four option flags of a store's till, kept in KVL_PV's settings: KVL_SYNC sets them on the
// store's computer and KVL_PV reads them, both through these functions so that they meet under the
// same application, section and keys.
#include <QString>

// HFF: the sale may change its transaction date. RIF: the sale shows its reprint button.
// SNC: the store is synchronised, so its copies of the central catalogues are not edited.
// ULT: the series form may edit the last number used of a range.
enum class Opcion_PV { HFF, RIF, SNC, ULT };

// The key of a flag: its own name.
QString Clave_Opcion_PV(Opcion_PV opcion);
// The section of the flags: the product and its version, "Korvel [1.60] - Punto de Venta".
QString Seccion_Opciones_PV();
// Whether the stored text reads as true: "True" in any letter case, or a number other than 0.
// A missing or other text is false.
bool Lee_Opcion_PV(Opcion_PV opcion);
// Writes "True" or "False".
void Guarda_Opcion_PV(Opcion_PV opcion, bool valor);
