// The body-properties window: it follows the selection while time is stopped
// and writes every edit straight into the selected body.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "kit/rect.h"
#include "kit/scroll.h"

struct DumpOut;

extern int32_t lastSel;   // the selection seen by the previous UpdateEditor
extern bool lastRunning;  // the running flag seen by the previous UpdateEditor
extern bool edClosed;  // the user dismissed the window; it stays shut until the selection changes or time pauses again
extern Scroll edScroll;  // scroll state of the window's content

// Run at the start of every frame, before anything is drawn: opens the window
// when time is stopped with a body selected, closes it when time runs.
void UpdateEditor();

// Draws the rows and applies the edits of this frame. view: the scroll area's
// content rectangle (its bottom is not used). Returns the y just below the
// content, scrolling included, for ScrollEnd.
int32_t DrawEditBody(Win& w, const Rect& view);

// The window's contents routine: DrawEditBody inside the client's scroll area.
void DrawEditorWindow(Win& w);

// The user closed the window: it stays shut until the selection changes or time pauses again.
void NoteEditorClosed();

void ResetEditor();

// Dump line "editor": whether the user dismissed the window.
void DumpEditor(DumpOut& out);
