// The powder sandbox's materials: one constant row per element, indexed
// directly by a cell's `type`. The indices are fixed because the step's rules
// and the table's own transition targets name elements by number.
#pragma once

#include <cstdint>

// States of matter, as held in `PDef::state`.
enum PState : int32_t { kPsEmpty = 0, kPsPowder = 1, kPsLiquid = 2, kPsGas = 3, kPsSolid = 4, kPsFire = 5 };

// Element indices that the rules refer to by name.
enum PElem : int32_t {
    // clang-format off
    kPEmpty = 0, kPDust = 1, kPSand = 2, kPStone = 3, kPSalt = 4, kPSnow = 5, kPGunpowder = 6,
    kPThermite = 7, kPBrokenCoal = 8, kPWater = 9, kPSaltWater = 10, kPOil = 11, kPAcid = 12,
    kPLava = 13, kPMercury = 14, kPNitro = 15, kPGas = 16, kPSteam = 17, kPSmoke = 18, kPCO2 = 19,
    kPWood = 20, kPPlant = 21, kPMetal = 22, kPGlass = 23, kPBrick = 24, kPIce = 25, kPCoal = 26,
    kPDiamond = 27, kPClone = 28, kPFire = 29,
    // clang-format on
};
constexpr int kPElements = 30;  // rows of `pdef`, the empty row 0 included

// Brush tools, carried by a mouse button instead of an element.
constexpr int kPToolErase = 100;  // "Gomme"
constexpr int kPToolHeat = 101;   // "Chauffer"
constexpr int kPToolCool = 102;   // "Refroidir"

constexpr double kPNever = 1e9;  // `hiT` sentinel: no high transition; -kPNever for `loT`

struct PDef {
    const char* code;      // short code for the status line ("SAND")
    const wchar_t* name;   // French display name
    uint32_t color;        // base colour, 0x00BBGGRR
    int32_t state;         // PState
    int32_t weight;        // powders and liquids sink through lighter liquids, gases and fire
    int32_t flammability;  // per mille per step and per burning neighbour; 0 = never burns
    double conduct;        // heat conductivity, 0..251
    double temp;           // °C given to a freshly placed cell
    double hiT;            // at temp >= hiT the cell becomes hiTo; kPNever = never
    int32_t hiTo;
    double loT;  // at temp <= loT the cell becomes loTo; -kPNever = never
    int32_t loTo;
    int32_t flow;         // liquids: cells slid sideways per step when blocked
    double lift;          // gases and fire: chance per step to rise (> 0) or sink (< 0)
    const wchar_t* cat;   // palette category title
    const wchar_t* desc;  // one-line description for the status line
};

extern const PDef pdef[kPElements];

// True for the element indices a cell or a brush may carry (1..29).
inline bool PIsElement(int what) { return what > 0 && what < kPElements; }
