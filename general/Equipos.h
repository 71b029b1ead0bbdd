#pragma once
// The computers that work on the central database, kept so that a point of sale can be bound to one.

// Records this computer's name (in capitals) as one that logged in.
void Registra_Equipo();
