/*
 * Holds the catalogue of real objects and turns each one into game values. ComputeGameValues
 * compresses the real mass by a square root and the real radius by a fourth root into the board's
 * scale; ResetCatalog reruns it after clearing the catalogue state. The formatting functions build
 * text lines of real values and of game values. PickObj copies one entry into the shared creation
 * template, from which ApplyToBody later builds the body. Game values must be computed before
 * PickObj or ObjGameLine reads them.
 */
#include "tools/catalog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

#include "kit/text_format.h"
#include "physics/world.h"
#include "session/template.h"

namespace {

// Packs the channels as 0x00BBGGRR, the layout Template::color takes.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr int32_t kSun = Rgb(255, 205, 80);
constexpr int32_t kBlueA = Rgb(190, 205, 255);
constexpr int32_t kBlueB = Rgb(165, 185, 255);
constexpr int32_t kBlueC = Rgb(150, 170, 255);
constexpr int32_t kBlueD = Rgb(215, 225, 255);
constexpr int32_t kPulsar = Rgb(190, 225, 255);

// Compression of real values into the board's scale.
constexpr double kSolarMassKg = 1.98847e30;
constexpr double kSolarRadiusKm = 695700;
// A solar mass becomes 5000 game units and the value grows as the square root of the mass ratio.
// For Earth, sqrt(5.972e24 / 1.98847e30) ≈ 0.00173, and times 5000 gives ≈ 8.67.
constexpr double kGameSunMass = 5000;  // game mass of one solar mass
// A solar radius becomes 34 px, scaled by the fourth root. Earth's 6371 km is 0.00916 of it; the
// fourth root, 0.309, gives about 10.5 px.
constexpr double kGameSunRadius = 34;  // game radius of one solar radius, px
// Lower bound on any game mass: Bennu's root ratio times 5000 is about 1e-6, raised to 0.001.
constexpr double kGameMassFloor = 0.001;
constexpr double kRadiusKmFloor = 0.001;  // keeps the fourth root away from 0
// Every black-hole entry gets this game mass, whatever its real mass.
constexpr double kBlackHoleGameMass = 4000;

struct RadiusClamp {
    double lo, hi;
};
// These category numbers get their own radius bounds; every other cat, including -1, takes
// kOtherRadius.
constexpr int kCatBlueStars = 3;
constexpr int kCatNeutronStars = 4;
// Blue stars stay between 12 and 75 px: Rigel's fourth root gives about 101 px, shown as 75.
constexpr RadiusClamp kBlueStarRadius{12, 75};
// Neutron stars of about 12 km come out near 2.2 px and are raised to 3.
constexpr RadiusClamp kNeutronStarRadius{3, 60};
constexpr RadiusClamp kOtherRadius{2, 60};

// Display thresholds of the real values.
constexpr double kShowSolarMassFromKg = 2e29;
// Masses from 2e29 kg and radii from 300000 km are shown in solar units instead of kg and km.
constexpr double kShowSolarRadiusFromKm = 300000;

RadiusClamp RadiusClampOf(int32_t cat) {
    if (cat == kCatBlueStars) return kBlueStarRadius;
    if (cat == kCatNeutronStars) return kNeutronStarRadius;
    return kOtherRadius;
}

// The black-hole flag is checked before any real value is read, since that entry holds mass 0.
double GameMassOf(const Obj& o) {
    if (o.blackHole) return kBlackHoleGameMass;
    return std::max(kGameSunMass * std::sqrt(o.massKg / kSolarMassKg), kGameMassFloor);
}

double GameRadiusOf(const Obj& o) {
    if (o.blackHole) return 0;  // its horizon depends on G and c when it is picked
    // Radii under 0.001 km are raised to that floor before taking the ratio to the solar radius.
    double s = (o.radiusKm < kRadiusKmFloor ? kRadiusKmFloor : o.radiusKm) / kSolarRadiusKm;
    RadiusClamp c = RadiusClampOf(o.cat);
    // The clamp comes last, so the bounds apply to the scaled px value, not to kilometres.
    return std::clamp(kGameSunRadius * std::pow(s, 0.25), c.lo, c.hi);
}

}  // namespace

// Game mass and radius are not set by this table; ComputeGameValues writes them, so they are not
// yet derived until ResetCatalog runs.
Obj objs[kObjCount] = {
    {L"Soleil", L"Étoile (G2 V)", 1.98847e+30, 695700, -1, kSun, 1, false, L"Notre étoile", 0, 0},
    {L"Mercure", L"Planète tellurique", 3.301e+23, 2439.7, -1, Rgb(170, 160, 150), 0, false,
     L"La plus proche du Soleil", 0, 0},
    {L"Vénus", L"Planète tellurique", 4.867e+24, 6051.8, -1, Rgb(230, 200, 140), 0, false, L"Effet de serre extrême", 0,
     0},
    {L"Terre", L"Planète tellurique", 5.972e+24, 6371, -1, Rgb(70, 130, 230), 0, false, L"Notre planète", 0, 0},
    {L"Lune", L"Satellite naturel", 7.342e+22, 1737.4, -1, Rgb(200, 200, 200), 0, false, L"Satellite de la Terre", 0,
     0},
    {L"Mars", L"Planète tellurique", 6.417e+23, 3389.5, -1, Rgb(210, 90, 50), 0, false, L"La planète rouge", 0, 0},
    {L"Jupiter", L"Géante gazeuse", 1.898e+27, 69911, 1, Rgb(210, 160, 110), 0, false,
     L"La plus grosse planète du Système solaire", 0, 0},
    {L"Saturne", L"Géante gazeuse", 5.683e+26, 58232, 1, Rgb(225, 205, 150), 0, false,
     L"Moins dense que l'eau, célèbres anneaux", 0, 0},
    {L"Uranus", L"Géante de glaces", 8.681e+25, 25362, 1, Rgb(130, 215, 225), 0, false, L"Axe de rotation couché", 0,
     0},
    {L"Neptune", L"Géante de glaces", 1.024e+26, 24622, 1, Rgb(60, 90, 220), 0, false,
     L"Vents les plus rapides du Système solaire", 0, 0},
    {L"Pluton", L"Planète naine (Kuiper)", 1.303e+22, 1188.3, 0, Rgb(190, 170, 150), 0, false,
     L"Survolée par New Horizons en 2015", 0, 0},
    {L"Vesta", L"Astéroïde (ceinture)", 2.59e+20, 262.7, 2, Rgb(150, 140, 130), 0, false,
     L"Astéroïde le plus massif, étudié par Dawn", 0, 0},
    {L"Comète Halley", L"Noyau cométaire", 2.2e+14, 5.5, -1, Rgb(200, 230, 255), 0, false, L"Revient tous les ~76 ans",
     0, 0},
    {L"Trou noir", L"Trou noir stellaire (jeu)", 0, 0, -1, Rgb(0, 0, 0), 0, true, L"Masse de jeu : 4000", 0, 0},
    {L"Cérès", L"Planète naine (ceinture)", 9.384e+20, 469.7, 0, Rgb(160, 150, 140), 0, false,
     L"Seule planète naine de la ceinture d'astéroïdes", 0, 0},
    {L"Éris", L"Planète naine (disque épars)", 1.66e+22, 1163, 0, Rgb(220, 220, 225), 0, false,
     L"Plus massive que Pluton", 0, 0},
    {L"Hauméa", L"Planète naine (Kuiper)", 4.006e+21, 780, 0, Rgb(235, 235, 240), 0, false,
     L"Forme d'ellipsoïde, rotation en ~4 h", 0, 0},
    {L"Makémaké", L"Planète naine (Kuiper)", 3.1e+21, 715, 0, Rgb(200, 130, 100), 0, false,
     L"Surface rougeâtre, glaces de méthane", 0, 0},
    {L"Quaoar", L"Planète naine probable", 1.2e+21, 555, 0, Rgb(185, 120, 95), 0, false, L"Possède un anneau lointain",
     0, 0},
    {L"Gonggong", L"Planète naine probable", 1.75e+21, 615, 0, Rgb(190, 110, 90), 0, false,
     L"Rotation lente, surface rouge", 0, 0},
    {L"HD 209458 b", L"Jupiter chaud (Osiris)", 1.31e+27, 96500, 1, Rgb(235, 170, 110), 0, false,
     L"Atmosphère qui s'évapore (0,7 Mjup)", 0, 0},
    {L"WASP-12 b", L"Jupiter ultra-chaud", 2.79e+27, 132000, 1, Rgb(240, 120, 80), 0, false,
     L"Déformée par la marée de son étoile", 0, 0},
    {L"Kepler-7 b", L"Jupiter gonflé", 8.4e+26, 115000, 1, Rgb(230, 200, 150), 0, false,
     L"Une des exoplanètes les moins denses", 0, 0},
    {L"Pallas", L"Astéroïde (ceinture)", 2.04e+20, 256, 2, Rgb(140, 150, 160), 0, false, L"Orbite très inclinée (~34°)",
     0, 0},
    {L"Hygie", L"Astéroïde (ceinture)", 8.32e+19, 217, 2, Rgb(120, 115, 110), 0, false,
     L"Quasi sphérique, planète naine possible", 0, 0},
    {L"Éros", L"Astéroïde géocroiseur", 6.7e+15, 8.4, 2, Rgb(170, 150, 120), 0, false,
     L"Forme d'arachide, visité par NEAR en 2000", 0, 0},
    {L"Bennu", L"Astéroïde géocroiseur", 7.3e+10, 0.245, 2, Rgb(90, 90, 95), 0, false,
     L"Échantillons rapportés par OSIRIS-REx", 0, 0},
    {L"Ryugu", L"Astéroïde géocroiseur", 4.5e+11, 0.45, 2, Rgb(80, 80, 85), 0, false,
     L"Forme de toupie, mission Hayabusa2", 0, 0},
    {L"Itokawa", L"Astéroïde géocroiseur", 3.5e+10, 0.165, 2, Rgb(150, 140, 125), 0, false,
     L"Tas de gravats, mission Hayabusa", 0, 0},
    {L"Dimorphos", L"Lune d'astéroïde", 4300000000, 0.08, 2, Rgb(160, 150, 140), 0, false,
     L"Dévié par l'impact de la sonde DART", 0, 0},
    {L"Rigel", L"Bêta Orionis - B8 Ia - 12 100 K", 4.175787e+31, 54890730, 3, kBlueA, 1, false,
     L"Supergéante bleue d'Orion", 0, 0},
    {L"Spica", L"Alpha Virginis - B1 III-IV - 25 300 K", 2.2668558e+31, 5196879, 3, kBlueB, 1, false,
     L"Géante bleue, binaire très serrée", 0, 0},
    {L"Bellatrix", L"Gamma Orionis - B2 III - 21 800 K", 1.7100842e+31, 4000275, 3, kBlueB, 1, false,
     L"Géante bleue, épaule d'Orion", 0, 0},
    {L"Alnilam", L"Epsilon Orionis - B0 Ia - 27 000 K", 7.95388e+31, 21288420, 3, kBlueB, 1, false,
     L"Étoile centrale du Baudrier d'Orion", 0, 0},
    {L"Alnitak Aa", L"Zeta Orionis - O9.5 Ib - 29 500 K", 6.561951e+31, 13914000, 3, kBlueB, 1, false,
     L"Plus brillante étoile de type O du ciel", 0, 0},
    {L"Naos", L"Zeta Puppis - O4 I - 40 000 K", 1.11553167e+32, 12940020, 3, kBlueC, 1, false,
     L"Étoile en fuite, parmi les plus chaudes visibles", 0, 0},
    {L"Zeta Ophiuchi", L"O9.5 V - 34 300 K", 3.97694e+31, 6191730, 3, kBlueC, 1, false,
     L"Étoile en fuite éjectée par une supernova", 0, 0},
    {L"Achernar", L"Alpha Eridani - B6 Vep - 15 000 K", 1.3322749e+31, 5078610, 3, kBlueB, 1, false,
     L"Étoile très aplatie par sa rotation", 0, 0},
    {L"Régulus A", L"Alpha Leonis - B8 IVn - 12 460 K", 7.556186e+30, 2156670, 3, kBlueA, 1, false,
     L"Rotation proche de la rupture", 0, 0},
    {L"Véga", L"Alpha Lyrae - A0 V - 9 600 K", 4.2553258e+30, 1641852, 3, kBlueD, 1, false,
     L"Étoile blanc-bleu de référence", 0, 0},
    {L"Sirius A", L"Alpha Canis Majoris - A1 V - 9 940 K", 4.0962482e+30, 1189647, 3, kBlueD, 1, false,
     L"Étoile la plus brillante du ciel nocturne", 0, 0},
    {L"R136a1", L"Nébuleuse de la Tarentule - WN5h - 46 000 K", 3.8974012e+32, 24627780, 3, kBlueC, 1, false,
     L"Étoile la plus massive connue", 0, 0},
    {L"PSR J0952-0607", L"Pulsar 'veuve noire' - masse record", 4.6729045e+30, 12, 4, kPulsar, 2, false,
     L"Étoile à neutrons la plus massive connue", 0, 0},
    {L"PSR J0740+6620", L"Pulsar milliseconde - rayon NICER", 4.1360176e+30, 12.4, 4, kPulsar, 2, false,
     L"Compagnon d'une naine blanche, ~4 600 al", 0, 0},
    {L"PSR J0348+0432", L"Pulsar + naine blanche", 3.9968247e+30, 12, 4, kPulsar, 2, false,
     L"Test de la relativité générale", 0, 0},
    {L"PSR J1614-2230", L"Pulsar milliseconde", 3.79400076e+30, 12, 4, kPulsar, 2, false,
     L"Premier pulsar de ~2 Msol mesuré", 0, 0},
    {L"PSR J0030+0451", L"Pulsar milliseconde - rayon NICER", 2.8633968e+30, 13, 4, kPulsar, 2, false,
     L"Première cible cartographiée par NICER", 0, 0},
    {L"PSR J0437-4715", L"Pulsar milliseconde - rayon NICER", 2.8236274e+30, 11.4, 4, kPulsar, 2, false,
     L"Pulsar milliseconde le plus proche", 0, 0},
    {L"PSR B1913+16", L"Pulsar binaire de Hulse-Taylor", 2.8633968e+30, 12, 4, kPulsar, 2, false,
     L"Preuve indirecte des ondes gravitationnelles", 0, 0},
    {L"Pulsar du Crabe", L"PSR B0531+21 - masse typique", 2.783858e+30, 12, 4, kPulsar, 2, false,
     L"Reste de la supernova de 1054, ~30 tours/s", 0, 0},
    {L"Pulsar de Vela", L"PSR B0833-45 - masse typique", 2.783858e+30, 12, 4, kPulsar, 2, false,
     L"~11 tours/s, célèbres 'glitches'", 0, 0},
    {L"Cassiopée A", L"Jeune étoile à neutrons - masse typique", 2.783858e+30, 12, 4, kPulsar, 2, false,
     L"Reste d'une supernova (~1680)", 0, 0},
    {L"SGR 1806-20", L"Magnétar - masse typique", 2.783858e+30, 12, 4, kPulsar, 2, false,
     L"Champ magnétique extrême (~1e15 G)", 0, 0},
};

const wchar_t* const catNames[kCatCount] = {
    L"Planètes naines", L"Planètes géantes", L"Astéroïdes", L"Étoiles bleues", L"Étoiles à neutrons",
};

// Read top to bottom as one instruction split across kCatHintCount lines.
const wchar_t* const catHints[kCatHintCount] = {
    L"Faites défiler la liste,",  L"puis cliquez sur un objet :", L"la fenêtre se ferme et",
    L"un clic sur le plateau",    L"le place (une seule fois).",  L"Il est déjà nommé et",
    L"reste modifiable ensuite.",
};

const wchar_t* const catFooter[2] = {
    L"Données : NASA, Wikipédia, NICER (valeurs arrondies).",
    L"Sur le plateau : masses compressées (racine), tailles réduites.",
};

CatalogState catalog;

// Overwrites the game values of every entry from its real values alone, so running it again gives
// the same results.
void ComputeGameValues() {
    for (Obj& o : objs) {
        o.gameMass = GameMassOf(o);
        o.gameRadius = GameRadiusOf(o);
    }
}

std::wstring FmtMassKg(const Obj& o) {
    // Black holes show the fixed game mass, as their entry carries no real mass.
    if (o.blackHole) return L"masse de jeu 4000";
    // The Sun's 1.98847e30 kg is at least 2e29 and shows "1 Msol"; Jupiter's 1.898e27 kg stays in
    // kg.
    if (o.massKg >= kShowSolarMassFromKg) return FormatText(kObjTextLen, L"%.3g Msol", o.massKg / kSolarMassKg);
    return FormatText(kObjTextLen, L"%.3g kg", o.massKg);
}

std::wstring FmtRadius(const Obj& o) {
    if (o.blackHole) return L"-";
    if (o.radiusKm >= kShowSolarRadiusFromKm) return FormatText(kObjTextLen, L"%.3g Rsol", o.radiusKm / kSolarRadiusKm);
    // Earth gives "6371 km"; Bennu's 0.245 km falls through to "245 m".
    if (o.radiusKm >= 1) return FormatText(kObjTextLen, L"%.5g km", o.radiusKm);
    return FormatText(kObjTextLen, L"%.3g m", o.radiusKm * 1000);
}

double RealDensity(const Obj& o) {
    // A black hole gets density 0 instead of a division by its zero radius.
    if (o.blackHole) return 0;
    double radiusM = o.radiusKm * 1000;
    // Mass over the sphere's volume in kg/m³, then /1000 for g/cm³: Earth gives 5.972e24 /
    // 1.083e21 ≈ 5513 kg/m³, shown as 5.51.
    double kgPerM3 = o.massKg / (4.0 / 3.0 * std::numbers::pi * radiusM * radiusM * radiusM);
    return kgPerM3 / 1000;
}

std::wstring ObjRealLine(const Obj& o) {
    return FormatText(160, L"Masse : %ls    Rayon : %ls    Densité : %.3g g/cm3", FmtMassKg(o).c_str(),
                      FmtRadius(o).c_str(), RealDensity(o));
}

std::wstring ObjGameLine(const Obj& o) {
    // Reads the stored game values rather than recomputing them.
    return FormatText(160, L"%ls   [jeu : masse %.3g, rayon %.1f px]", o.desc, o.gameMass, o.gameRadius);
}

// i must index objs, since it is not checked. Every template field except autoOrbit is
// overwritten, so a pick makes a free, uncharged body named after the entry.
void PickObj(int i) {
    const Obj& o = objs[i];
    creation.tm.catalog = i;
    // wcsncpy does not terminate a name that fills the buffer, so the last slot is set by hand;
    // longer names are cut to kBodyNameLen - 1 characters.
    std::wcsncpy(creation.tm.name, o.name, kBodyNameLen - 1);
    creation.tm.name[kBodyNameLen - 1] = L'\0';
    creation.tm.fixed = false;
    creation.tm.q = 0;
    creation.tm.blackHole = o.blackHole;
    creation.tm.style = o.style;
    creation.tm.m = o.gameMass;
    // A black hole keeps automatic colour and size. Its r is the horizon for the current G and c,
    // but ApplyToBody does not copy it and hands the radius to the radius rule.
    if (o.blackHole) {
        creation.tm.color = -1;
        creation.tm.autoSize = true;
        creation.tm.r = HorizonRadius(creation.tm.m, world.G, world.c);
    } else {
        // With autoSize off, ApplyToBody keeps this scaled radius as a size set by hand instead of
        // deriving it from the mass.
        creation.tm.autoSize = false;
        creation.tm.color = o.color;
        creation.tm.r = o.gameRadius;
    }
}

void ResetCatalog() {
    // Restores the CatalogState defaults and recomputes the game values from the table, which
    // itself is left unchanged.
    catalog = CatalogState{};
    ComputeGameValues();
}
