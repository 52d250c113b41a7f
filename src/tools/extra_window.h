// The catalogue window ("Outils supplémentaires"): real celestial objects by
// category; a click on one loads it into the new-body template and arms a
// one-shot placement that the laboratory's viewport then performs.
#pragma once

#include "desktop/windows.h"

struct DumpOut;

// Draws and runs the window for this frame (its whole rectangle, frame included).
void DrawExtra(Win& w);

// Dump line "catalog": the category shown.
void DumpCatalog(DumpOut& out);
