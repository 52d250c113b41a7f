// The body-properties window: it follows the selection while time is stopped
// and writes every edit straight into the selected body.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "kit/rect.h"
#include "kit/scroll.h"
#include "kit/widgets.h"

struct DumpOut;

// The number fields of the editor.
enum EdField { kEdMass, kEdRadius, kEdDensity, kEdCharge, kEdX, kEdY, kEdVx, kEdVy, kEdFieldCount };

// The body editor's state.
struct EditorWindowState {
    int32_t lastSel = 0;      // the selection seen by the previous UpdateEditor
    bool lastRunning = true;  // the running flag seen by the previous UpdateEditor
    // The user dismissed the window; it stays shut until the selection changes or time pauses again.
    bool edClosed = false;
    Scroll edScroll;  // scroll state of the window's content
    // The number fields' edit texts, kept between frames while the user types.
    wchar_t edBuf[kEdFieldCount][kNumBoxLen] = {};
};
extern EditorWindowState editorWindow;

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
