#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <cwchar>
#include <string>

#include "physics/world.h"
#include "session/reset.h"
#include "session/template.h"

namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSession(); }
};

Body PlacedBody() {
    Body b;
    b.id = 7;
    b.x = 10;
    b.y = -20;
    b.vx = 3;
    b.vy = 4;
    b.r = 9;
    std::wcscpy(b.name, L"Ancien");
    return b;
}

// The default new body itself is what a fresh program launches (test_labstate.cpp,
// FreshProgram); the template's name must leave the C library's record reachable.
TEST_F(TemplateTest, TheCLibrarysTmStaysReachableBesideTheTemplate) {
    std::tm calendar{};
    EXPECT_EQ(calendar.tm_year, 0);
}

TEST_F(TemplateTest, ApplyCopiesTheTemplateButNotPlaceMotionOrId) {
    creation.tm.m = 42;
    creation.tm.q = -3;
    creation.tm.fixed = true;
    creation.tm.color = 0x102030;
    creation.tm.style = 2;
    std::wcscpy(creation.tm.name, L"Sonde");
    Body b = PlacedBody();
    b.manualSize = true;
    ApplyToBody(b);
    EXPECT_EQ(b.m, 42);
    EXPECT_EQ(b.q, -3);
    EXPECT_TRUE(b.fixed);
    EXPECT_EQ(b.color, 0x102030);
    EXPECT_EQ(b.style, 2);
    EXPECT_EQ(std::wstring(b.name), L"Sonde");
    EXPECT_FALSE(b.manualSize) << "automatic size hands the radius back to the rule";
    EXPECT_EQ(b.r, 9) << "the rule, not ApplyToBody, recomputes it";
    EXPECT_EQ(b.id, 7);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, -20);
    EXPECT_EQ(b.vx, 3);
    EXPECT_EQ(b.vy, 4);
}

TEST_F(TemplateTest, RadiusFollowsTheSizeSwitchUnlessBlackHole) {
    struct Case {
        bool autoSize, blackHole;
        bool manual;
        double r;
    };
    const Case cases[] = {
        {false, false, true, 50},  // a size set by hand is kept
        {true, false, false, 9},
        {false, true, false, 9},  // a black hole's radius is always its horizon
        {true, true, false, 9},
    };
    for (const Case& c : cases) {
        ResetTemplate();
        creation.tm.autoSize = c.autoSize;
        creation.tm.blackHole = c.blackHole;
        creation.tm.r = 50;
        Body b = PlacedBody();
        ApplyToBody(b);
        EXPECT_EQ(b.manualSize, c.manual) << c.autoSize << c.blackHole;
        EXPECT_EQ(b.r, c.r) << c.autoSize << c.blackHole;
        EXPECT_EQ(b.blackHole, c.blackHole);
    }
}

TEST_F(TemplateTest, NamesAreCutToNineteenAndAnEmptyNameEmptiesTheBody) {
    Body b = PlacedBody();
    ApplyToBody(b);
    EXPECT_EQ(b.name[0], L'\0');

    // A full buffer without a terminator must still give a terminated name.
    for (wchar_t& ch : creation.tm.name) ch = L'é';
    ApplyToBody(b);
    EXPECT_EQ(std::wcslen(b.name), 19u);
    EXPECT_EQ(b.name[18], L'é');
}

}  // namespace
