// The catalogue of real celestial objects: the entries, their game values and
// the texts the catalogue window and the "Corps" tab of the properties window show.
#pragma once

#include <cstdint>
#include <string>

#include "kit/scroll.h"

constexpr int kObjCount = 53;
constexpr int kCatCount = 5;
constexpr int kObjBlackHole = 13;    // the one entry with blackHole set
constexpr int kQuickPickCount = 14;  // entries 0..13 are the properties window's quick picks
constexpr int kCatHintCount = 7;
constexpr int kObjTextLen = 40;  // formatted mass and radius: 39 characters at most

struct Obj {
    const wchar_t* name;  // display name, also given to the placed body
    const wchar_t* kind;  // class shown after the name
    double massKg;        // real mass, kg (0 for the black hole)
    double radiusKm;      // real radius, km (0 for the black hole)
    int32_t cat;          // index into catNames, -1 = shown in no category
    int32_t color;        // 0x00BBGGRR
    int32_t style;        // 0 plain, 1 double ring, 2 pulsar
    bool blackHole;
    const wchar_t* desc;  // one-line description
    double gameMass;      // mass in the simulation, set by ComputeGameValues
    double gameRadius;    // radius in the simulation, px, set by ComputeGameValues
};

extern Obj objs[kObjCount];
extern const wchar_t* const catNames[kCatCount];
extern const wchar_t* const catHints[kCatHintCount];  // the navy lines under the category buttons
extern const wchar_t* const catFooter[2];             // the grey lines under the list

// The catalogue window's state.
struct CatalogState {
    int32_t exCat = 0;  // category shown by the catalogue window
    Scroll exScroll;    // scroll state of its list
};
extern CatalogState catalog;

// Compresses the real values into game values (square root of the mass,
// fourth root of the radius); run once at start-up, before the first frame.
void ComputeGameValues();

// Real mass and radius as the user reads them: "masse de jeu 4000" / "-" for
// the black hole, solar units for stellar sizes, then kg, km or m.
std::wstring FmtMassKg(const Obj& o);
std::wstring FmtRadius(const Obj& o);
// Real mean density, g/cm3; 0 for the black hole, which has no real size here.
double RealDensity(const Obj& o);
// The two detail lines of a catalogue row: real values, then description and game values.
std::wstring ObjRealLine(const Obj& o);
std::wstring ObjGameLine(const Obj& o);

// Loads entry i (0..kObjCount-1) into the new-body template; the template's
// other fields, such as its automatic-orbit switch, stay.
void PickObj(int i);

// catalog.exCat and the list back to the top of the first category, the game values computed afresh.
void ResetCatalog();
