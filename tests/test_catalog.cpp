/*
 * Tests of the catalog of objects, objs indexed up to kObjCount, each with real mass and radius,
 * game mass and radius, a category and a black-hole flag. The checks cover the game values derived
 * for chosen entries, the floors and caps on small bodies and stars, the count per category, text
 * formatting of real values with units that switch at set thresholds, and PickObj, which copies an
 * entry into creation.tm. Every test begins from ResetProgram, because PickObj writes to
 * creation.tm and one test changes world.G.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/reset.h"
#include "physics/world.h"
#include "session/template.h"
#include "tools/catalog.h"

namespace {

class Catalog : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
};

// Searches by exact name and returns -1 when it is absent; the callers assert on that before
// indexing.
int Find(const wchar_t* name) {
    for (int i = 0; i < kObjCount; ++i) {
        if (std::wstring(objs[i].name) == name) return i;
    }
    return -1;
}

struct GameValues {
    const wchar_t* name;
    double mass, massTol, radius, radiusTol;
};

TEST_F(Catalog, TellingEntriesGetTheirGameValues) {
    // Tolerances of 0 demand exact values; the others allow rounding in the derived game mass or
    // radius.
    const GameValues cases[] = {
        // clang-format off
        {L"Soleil", 5000, 1e-9, 34, 1e-9},
        {L"Terre", 8.665, 0.001, 10.52, 0.005},
        {L"Jupiter", 154.5, 0.05, 19.14, 0.005},
        {L"Trou noir", 4000, 0, 0, 0},
        {L"Rigel", 22913, 0.5, 75, 0},
        {L"Sirius A", 7176, 0.5, 38.88, 0.005},
        {L"PSR J0952-0607", 7665, 0.5, 3, 0},
        {L"Éros", 0.001, 0, 2.004, 0.0005},
        // clang-format on
    };
    for (const GameValues& c : cases) {
        int i = Find(c.name);
        ASSERT_GE(i, 0);
        EXPECT_NEAR(objs[i].gameMass, c.mass, c.massTol) << i;
        EXPECT_NEAR(objs[i].gameRadius, c.radius, c.radiusTol) << i;
    }
}

TEST_F(Catalog, SmallBodiesBottomOutAtTheFloors) {
    // These bodies are small enough that both game values sit at their floors, 0.001 mass and 2
    // px.
    for (const wchar_t* name : {L"Comète Halley", L"Bennu", L"Ryugu", L"Itokawa", L"Dimorphos"}) {
        int i = Find(name);
        ASSERT_GE(i, 0);
        EXPECT_EQ(objs[i].gameMass, 0.001) << i;
        EXPECT_EQ(objs[i].gameRadius, 2) << i;
    }
}

TEST_F(Catalog, EveryNeutronStarSitsOnItsFloorAndTheLargestBlueStarsOnTheCap) {
    for (const Obj& o : objs) {
        // Category 4 sits on the 3 px floor; category 3 stays within 12 to 75 px, and the three
        // largest reach the 75 px cap.
        if (o.cat == 4) {
            EXPECT_EQ(o.gameRadius, 3) << "neutron star";
        }
        if (o.cat == 3) {
            EXPECT_GE(o.gameRadius, 12);
            EXPECT_LE(o.gameRadius, 75);
        }
    }
    for (const wchar_t* name : {L"Rigel", L"Alnilam", L"R136a1"}) EXPECT_EQ(objs[Find(name)].gameRadius, 75);
}

TEST_F(Catalog, TableHoldsFiftyThreeEntriesInTheirCategories) {
    int perCat[kCatCount] = {};
    int uncategorised = 0, blackHoles = 0;
    // Entries with a negative category count as uncategorised rather than indexing perCat.
    for (const Obj& o : objs) {
        if (o.cat < 0)
            ++uncategorised;
        else
            ++perCat[o.cat];
        if (o.blackHole) ++blackHoles;
    }
    EXPECT_EQ(uncategorised, 8);
    const int expected[kCatCount] = {7, 7, 8, 12, 11};
    for (int c = 0; c < kCatCount; ++c) EXPECT_EQ(perCat[c], expected[c]) << std::wstring(catNames[c]).size();
    EXPECT_EQ(blackHoles, 1);
    EXPECT_TRUE(objs[kObjBlackHole].blackHole);
    EXPECT_EQ(std::wstring(objs[41].name), L"R136a1");
    EXPECT_EQ(std::wstring(objs[52].desc), L"Champ magnétique extrême (~1e15 G)");
}

struct Formatted {
    double massKg, radiusKm;
    const wchar_t* mass;
    const wchar_t* radius;
};

TEST_F(Catalog, FormattingSwitchesUnitsAtTheThresholds) {
    // Each pair straddles a switch: 2e29 kg is shown in Msol and 1.99e29 kg in kg; 0.5 km becomes
    // 500 m; 300000 km is shown in Rsol, but 299990 km stays in km.
    const Formatted cases[] = {
        {2e29, 1, L"0.101 Msol", L"1 km"},
        {1.99e29, 0.5, L"1.99e+29 kg", L"500 m"},
        {1.98847e30, 300000, L"1 Msol", L"0.431 Rsol"},
        {5.972e24, 299990, L"5.97e+24 kg", L"2.9999e+05 km"},
        {7.3e10, 0.245, L"7.3e+10 kg", L"245 m"},
        {1e3, 6371, L"1e+03 kg", L"6371 km"},
    };
    for (const Formatted& c : cases) {
        // A throwaway entry in which only the real mass and radius vary; the other fields are zero
        // or empty.
        Obj o{L"x", L"x", c.massKg, c.radiusKm, 0, 0, 0, false, L"", 0, 0};
        EXPECT_EQ(FmtMassKg(o), c.mass);
        EXPECT_EQ(FmtRadius(o), c.radius);
    }
    const Obj& hole = objs[kObjBlackHole];
    // The black hole has no real values, so mass shows its game mass, radius "-" and density 0.
    EXPECT_EQ(FmtMassKg(hole), L"masse de jeu 4000");
    EXPECT_EQ(FmtRadius(hole), L"-");
    EXPECT_EQ(RealDensity(hole), 0);
}

TEST_F(Catalog, RowLinesShowRealAndGameValues) {
    const Obj& earth = objs[Find(L"Terre")];
    // Density in g/cm3 from the real mass and radius, 5.51 for the entry "Terre".
    EXPECT_NEAR(RealDensity(earth), 5.51, 0.005);
    EXPECT_EQ(ObjRealLine(earth), L"Masse : 5.97e+24 kg    Rayon : 6371 km    Densité : 5.51 g/cm3");
    EXPECT_EQ(ObjGameLine(earth), L"Notre planète   [jeu : masse 8.67, rayon 10.5 px]");
}

TEST_F(Catalog, PickingAStarLoadsItsGameValuesAndKeepsTheOrbitSwitch) {
    // These fields are set beforehand so the checks show which ones PickObj overwrites and which
    // it keeps.
    creation.tm.autoOrbit = true;
    creation.tm.fixed = true;
    creation.tm.q = 5;
    int i = Find(L"Sirius A");
    PickObj(i);
    EXPECT_EQ(creation.tm.catalog, i);
    EXPECT_EQ(std::wstring(creation.tm.name), L"Sirius A");
    EXPECT_EQ(creation.tm.m, objs[i].gameMass);
    EXPECT_EQ(creation.tm.r, objs[i].gameRadius);
    EXPECT_FALSE(creation.tm.autoSize);
    EXPECT_FALSE(creation.tm.blackHole);
    EXPECT_FALSE(creation.tm.fixed);
    EXPECT_EQ(creation.tm.q, 0);
    EXPECT_EQ(creation.tm.color, objs[i].color);
    EXPECT_EQ(creation.tm.color, 0xFFE1D7) << "(215, 225, 255) with red in the low byte";
    EXPECT_EQ(creation.tm.style, 1);
    EXPECT_TRUE(creation.tm.autoOrbit);
}

TEST_F(Catalog, PickingTheBlackHoleUsesTheWorldsHorizon) {
    creation.tm.color = 0x123456;
    PickObj(kObjBlackHole);
    EXPECT_TRUE(creation.tm.blackHole);
    // With the world's values after reset, the horizon radius is 25 px; autoSize stays on and the
    // colour is -1.
    EXPECT_EQ(creation.tm.m, 4000);
    EXPECT_EQ(creation.tm.color, -1);
    EXPECT_TRUE(creation.tm.autoSize);
    EXPECT_DOUBLE_EQ(creation.tm.r, 25) << "2·2000·4000/800²";
    EXPECT_EQ(std::wstring(creation.tm.name), L"Trou noir");

    // With G = 10 the horizon is 2·10·4000/800² = 0.125 px, below the floor, so the radius becomes
    // 5.
    world.G = 10;  // a small horizon falls back to the 5 px floor
    PickObj(kObjBlackHole);
    EXPECT_EQ(creation.tm.r, 5);
    EXPECT_EQ(objs[kObjBlackHole].gameRadius, 0) << "game values never follow G or c";
}

}  // namespace
