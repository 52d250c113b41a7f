// The body table window: every body in a sortable table, selection by click,
// in-place editing by double-click, deletion and duplication of the selected body.
#pragma once

#include "desktop/windows.h"

struct DumpOut;

// Draws and runs the window for this frame (its whole rectangle, frame included).
void DrawTable(Win& w);

// Dump line "table": sort column, ascending, edited body and column.
void DumpTable(DumpOut& out);
