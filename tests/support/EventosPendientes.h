#pragma once
// The event loop run until what the windows left for later has all run, as a person's screen
// would have run it before they look.

// Runs passes of the event loop until one delivers no event. A screen that never goes quiet (a
// layout that asks for itself again on every pass) fails the test that waits on it, naming what
// its last pass delivered.
void Asienta_Eventos();
