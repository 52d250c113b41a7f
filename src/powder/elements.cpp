/*
 * Defines the powder sandbox's elements as one constant table, pdef, read by element type (the
 * blast code reads pdef[c.type].state). Each row gives a four-letter code, the French name and
 * description shown to the user, a packed colour, a state, weight, flammability, conduction and
 * starting temperature. It also gives a high and a low threshold with the element reached past
 * each, a flow value, a lift value and a category. The first row, with empty text and zeros, is
 * the empty cell. The state column follows the categories: 1 for powders, 2 for liquids, 3 for
 * gases, 4 for solids, 5 for fire.
 */
#include "powder/elements.h"

namespace {

// Packs a colour with red in the lowest byte, green in the next and blue in the third, leaving the
// top byte zero. For example, fire's Rgb(255, 16, 0) gives 0xFF | 0x10 << 8 = 0x0010FF, and salt's
// Rgb(255, 255, 255) gives 0xFFFFFF. Being constexpr, every colour in the table is computed at
// compile time.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Written as kNo in the high-threshold column and as -kNo in the low-threshold column of rows that
// have no change in that direction; each such row gives 0 as the element it would turn into. Water
// keeps both changes, to steam at 100 and to ice at 0, while oil keeps only its high one, to gas
// at 60, and has -kNo below.
constexpr double kNo = kPNever;

}  // namespace

// clang-format off
const PDef pdef[kPElements] = {
    // code    name                     colour              st  wt   flam  cond  temp   hiT   hiTo         loT   loTo         flow lift   cat            desc
    {"",     L"",                     Rgb(0, 0, 0),        0,   0,    0,   0,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"",           L""},
    {"DUST", L"Poussière",            Rgb(255, 224, 160),  1,  85,   10,  70,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"Poudres",    L"Poussière très légère. Inflammable."},
    {"SAND", L"Sable",                Rgb(255, 208, 144),  1,  90,    0, 150,   22,  1700, kPLava,      -kNo, 0,           0, 0,    L"Poudres",    L"Sable lourd. Fond à très haute température."},
    {"STNE", L"Pierre",               Rgb(160, 160, 160),  1,  90,    0, 150,   22,   710, kPLava,      -kNo, 0,           0, 0,    L"Poudres",    L"Pierre lourde. Peut fondre en lave."},
    {"SALT", L"Sel",                  Rgb(255, 255, 255),  1,  75,    0, 110,   22,   900, kPLava,      -kNo, 0,           0, 0,    L"Poudres",    L"Sel. Se dissout dans l'eau."},
    {"SNOW", L"Neige",                Rgb(192, 224, 255),  1,  50,    0,  46,  -10,     0, kPWater,     -kNo, 0,           0, 0,    L"Poudres",    L"Neige légère. Fond en eau."},
    {"GUNP", L"Poudre à canon",       Rgb(192, 192, 208),  1,  85,  600, 107,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"Poudres",    L"Explosive : détone au contact du feu."},
    {"THRM", L"Thermite",             Rgb(160, 128, 144),  1,  90,    0, 211,   22,   500, kPLava,      -kNo, 0,           0, 0,    L"Poudres",    L"Brûle en métal en fusion extrêmement chaud."},
    {"BCOL", L"Charbon brisé",        Rgb(68, 68, 68),     1,  90,    5, 150,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"Poudres",    L"Particules lourdes, brûle lentement."},
    {"WATR", L"Eau",                  Rgb(32, 48, 208),    2,  30,    0,  29,   20,   100, kPSteam,        0, kPIce,       4, 0,    L"Liquides",   L"Eau. Gèle, bout et éteint le feu."},
    {"SLTW", L"Eau salée",            Rgb(64, 80, 240),    2,  35,    0,  75,   20,   110, kPSteam,      -21, kPIce,       4, 0,    L"Liquides",   L"Eau salée, difficile à geler."},
    {"OIL",  L"Pétrole",              Rgb(96, 88, 32),     2,  20,   20,  42,   22,    60, kPGas,       -kNo, 0,           3, 0,    L"Liquides",   L"Inflammable. Se vaporise en gaz vers 60 °C."},
    {"ACID", L"Acide",                Rgb(237, 85, 255),   2,  10,    0,  34,   22,   kNo, 0,           -kNo, 0,           4, 0,    L"Liquides",   L"Dissout presque tout."},
    {"LAVA", L"Lave",                 Rgb(224, 80, 16),    2,  45,    0,  60, 1300,   kNo, 0,            700, kPStone,     2, 0,    L"Liquides",   L"Lave en fusion. Enflamme et fait fondre. Se solidifie en pierre."},
    {"MERC", L"Mercure",              Rgb(154, 146, 149),  2,  91,    0, 251,   22,   kNo, 0,           -kNo, 0,           4, 0,    L"Liquides",   L"Mercure : liquide très dense et conducteur de chaleur."},
    {"NITR", L"Nitroglycérine",       Rgb(32, 224, 16),    2,  23, 1000,  50,   22,   400, kPFire,      -kNo, 0,           3, 0,    L"Liquides",   L"Explosif très instable."},
    {"GAS",  L"Gaz",                  Rgb(224, 255, 32),   3,   1,  600,  42,   22,   300, kPFire,      -kNo, 0,           0, 0,    L"Gaz",        L"Se diffuse vite et brûle."},
    {"WTRV", L"Vapeur",               Rgb(160, 160, 255),  3,   1,    0,  48,  120,   kNo, 0,             98, kPWater,     0, 0.35, L"Gaz",        L"Vapeur d'eau. Se condense en refroidissant."},
    {"SMKE", L"Fumée",                Rgb(112, 112, 112),  3,   1,    0,  88,   80,   kNo, 0,           -kNo, 0,           0, 0.5,  L"Gaz",        L"Fumée produite par le feu."},
    {"CO2",  L"Dioxyde de carbone",   Rgb(136, 136, 136),  3,   1,    0,  88,   22,   kNo, 0,           -kNo, 0,           0, -0.3, L"Gaz",        L"Gaz lourd qui descend lentement."},
    {"WOOD", L"Bois",                 Rgb(192, 160, 64),   4, 100,   20, 164,   22,   600, kPFire,      -kNo, 0,           0, 0,    L"Solides",    L"Bois. Inflammable."},
    {"PLNT", L"Plante",               Rgb(12, 172, 0),     4, 100,   20,  65,   22,   300, kPFire,      -kNo, 0,           0, 0,    L"Solides",    L"Plante : boit l'eau et pousse."},
    {"METL", L"Métal",                Rgb(96, 104, 144),   4, 100,    0, 251,   22,  1000, kPLava,      -kNo, 0,           0, 0,    L"Solides",    L"Métal, excellent conducteur de chaleur. Fond."},
    {"GLAS", L"Verre",                Rgb(112, 136, 144),  4, 100,    0, 150,   22,  1700, kPLava,      -kNo, 0,           0, 0,    L"Solides",    L"Verre. Se brise sous l'explosion."},
    {"BRCK", L"Brique",               Rgb(144, 80, 64),    4, 100,    0, 251,   22,   950, kPLava,      -kNo, 0,           0, 0,    L"Solides",    L"Brique, matériau de construction cassable."},
    {"ICEI", L"Glace",                Rgb(160, 192, 255),  4, 100,    0,  46,  -20,     0, kPWater,     -kNo, 0,           0, 0,    L"Solides",    L"Glace. Fond au-dessus de 0 °C et refroidit l'eau voisine."},
    {"COAL", L"Charbon",              Rgb(56, 56, 56),     4, 100,    4, 200,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"Solides",    L"Charbon : brûle très lentement."},
    {"DMND", L"Diamant",              Rgb(204, 255, 255),  4, 100,    0, 186,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"Solides",    L"Diamant. Indestructible."},
    {"CLNE", L"Clone",                Rgb(255, 208, 16),   4, 100,    0, 251,   22,   kNo, 0,           -kNo, 0,           0, 0,    L"Spécial",    L"Duplique la première matière qu'il touche."},
    {"FIRE", L"Feu",                  Rgb(255, 16, 0),     5,   2,    0,  88,  700,   kNo, 0,           -kNo, 0,           0, 0.8,  L"Spécial",    L"Enflamme les matières inflammables et chauffe."},
};
// clang-format on
