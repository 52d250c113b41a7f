// The Scenes window (window 8): a name box that saves the current simulation
// into the scene folder, the saved scenes newest first, and buttons to load,
// delete (after a confirmation) and open the folder in the file manager.
#pragma once

#include <cstdint>
#include <string>

#include "desktop/windows.h"
#include "kit/font.h"
#include "kit/scroll.h"

struct DumpOut;

constexpr int32_t kScNameLen = 40;  // the name box: 39 characters and the terminating zero

// The Scenes window's state.
struct ScenesWindowState {
    wchar_t scName[kScNameLen] = L"Ma scène";  // the scene-name box
    int32_t scSel = -1;                        // selected entry of library.scList, -1 none
    int32_t scConfirm = -1;                    // entry whose deletion awaits "Confirmer ?", -1 none
    bool scReplace = false;                    // the save awaits "Remplacer ?" before replacing an older scene
    bool scTyped = false;                      // the name box was typed in since start-up
    std::wstring scMsg;                        // message line under the name box, hidden while empty
    bool scOk = true;                          // the message reports a success (green) rather than a failure (red)
    Scroll scScroll;                           // the list's scroll position
};
extern ScenesWindowState scenesWindow;

// The folder line: the path's end, its first characters dropped (and "..." put in
// front) while it is longer than 8 characters and at least maxW pixels wide in font.
std::wstring ShortenedFolder(std::wstring text, int32_t maxW, const Font* font = fonts.fN);
// The message line as drawn in maxW pixels of bold: a failed save's folder is
// shortened as on the folder line, so the end of the path stays in sight.
std::wstring FittedMessage(const std::wstring& msg, int32_t maxW);

// The contents routine.
void DrawScenes(Win& w);
// What the window's open command does first: rescans the folder and drops a pending "Remplacer ?".
void PrepareScenesWindow();
void ResetScenesWindow();

// Dump lines of the Scenes window's state, then one "scene" line per listed file, in list order.
void DumpScenes(DumpOut& out);
