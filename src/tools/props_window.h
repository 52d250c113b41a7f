// The simulation properties window (window 1): four tabbed pages of controls
// bound straight to the world's laws, the display switches and the new-body template.
#pragma once

#include <cstdint>

#include "desktop/windows.h"
#include "kit/scroll.h"

struct DumpOut;

constexpr int32_t kPropTabCount = 4;

extern const wchar_t* const tabNames[kPropTabCount];  // "Lois", "Calcul", "Affichage", "Corps"
// The properties window's state.
struct PropsWindowState {
    int32_t propTab = 0;  // selected tab, 0..3; kept while the window is closed
    Scroll propScroll;    // the page's scroll state, back to the top on every tab change
};
extern PropsWindowState propsWindow;

// Template limits that the "Corps" tab's sliders share with the rules below.
constexpr double kTmMassMin = 0.01, kTmMassMax = 20000;

// The contents routine: tabs, then the selected page in its scroll area.
void DrawProps(Win& w);

// Selects a tab the way a click on it does: drops the text focus, scrolls to the top.
void SelectPropTab(int32_t tab);

// --- template rules of the "Corps" tab ---
// The radius an automatic size gives the template: max(1, 2·∛m).
double TmAutoRadius(double m);
// The density slider moves the mass (clamped to the mass slider's range); the radius stays, set by hand.
void TmSetDensity(double density);
// "Appliquer à la sélection": false when no body is selected.
bool ApplyTemplateToSelection();
// "Copier la sélection": false when no body is selected.
bool CopySelectionToTemplate();

void ResetProps();

// Dump lines "props" (the tab), "template" (the new-body template) and "autoPause".
void DumpProps(DumpOut& out);
