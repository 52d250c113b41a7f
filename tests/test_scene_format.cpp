// The scene format on its own: text to record and back, with no file and no program state.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "scenes/scene_file.h"

namespace {

const char kHeader[] = "GVLSCENE 1\n";

}  // namespace

TEST(SceneFormat, RefusesATextWithoutTheSignature) {
    const std::string texts[] = {"", "GVLSCEN", "gvlscene 1\n", std::string("GVL\0SCENE 1\n", 12), "\nGVLSCENE 1\n"};
    for (const std::string& text : texts) {
        const SceneParse parsed = ParseScene(text, SceneRecord{});
        EXPECT_FALSE(parsed.ok) << text;
        EXPECT_FALSE(parsed.failure.empty()) << text;
    }
}

TEST(SceneFormat, MissingLinesKeepTheBaseAndIdentifiersFollowTheBodies) {
    SceneRecord base;
    base.laws.G = 7;
    base.cam = {1, 2, 3};
    base.show.grid = true;
    base.scene = 5;
    base.t = 9;
    base.bodies.resize(3);  // the base's bodies never come through
    const SceneParse parsed =
        ParseScene(std::string(kHeader) + "B 41 1 2 0 0 10 0 4 0 0 0 -1 0 Lune\nB 7 0 0 0 0 1 0 2 0 0 0 -1 0 \n", base);
    ASSERT_TRUE(parsed.ok);
    const SceneRecord& s = parsed.scene;
    EXPECT_EQ(s.laws.G, 7);
    EXPECT_EQ(s.cam.zoom, 3);
    EXPECT_TRUE(s.show.grid);
    EXPECT_EQ(s.scene, 5);
    EXPECT_EQ(s.t, 9);
    ASSERT_EQ(s.bodies.size(), 2u);
    EXPECT_STREQ(s.bodies[0].name, L"Lune");
    EXPECT_EQ(s.nextId, 42) << "above the largest identifier read";
}

// A line longer than the 2047 bytes a line buffer holds goes on as a line of its own, as it always read.
TEST(SceneFormat, ALongLineContinuesAsALineOfItsOwn) {
    const std::string text = std::string(kHeader) + "X" + std::string(2046, ' ') + "B 3 0 0 0 0 1 0 2 0 0 0 -1 0 n\n";
    const SceneParse parsed = ParseScene(text, SceneRecord{});
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.scene.bodies.size(), 1u);
    EXPECT_EQ(parsed.scene.bodies[0].id, 3);
}

TEST(SceneFormat, FormattedSceneReadsBackBitForBit) {
    SceneRecord s;
    s.laws.integrator = 3;
    s.laws.softening = 0.1;
    s.cam = {-12.5, 1.0 / 3, 0.7};
    s.nextId = 9;
    s.scene = 4;
    Body b;
    b.id = 8;
    b.x = 1.0 / 7;
    b.vy = -2e-300;
    b.m = 5.5;
    b.color = 0x123456;
    std::wcsncpy(b.name, L"Étoile", kBodyNameLen - 1);
    s.bodies.push_back(b);
    const SceneParse again = ParseScene(FormatScene(s), SceneRecord{});
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(FormatScene(again.scene), FormatScene(s));
    EXPECT_EQ(again.scene.bodies[0].x, b.x);
    EXPECT_EQ(again.scene.bodies[0].vy, b.vy);
    EXPECT_EQ(again.scene.cam.y, s.cam.y);
    EXPECT_STREQ(again.scene.bodies[0].name, L"Étoile");
}

TEST(SceneFormat, InfoPeekReadsTheSecondLineAsTheListShowsIt) {
    const struct {
        std::string text;
        bool hasCount;
        int32_t count;
        bool hasTime;
        double t;
    } cases[] = {
        {"GVLSCENE 1\nINFO 3 1.500000\nPARAMS\n", true, 3, true, 1.5},
        {"GVLSCENE 1\nINFO 3 nan\n", true, 3, false, 0},  // loading would leave the time out
        {"GVLSCENE 1\nINFO x 2\n", false, 0, false, 0},
        {"INFO 3 1\nINFO 4 2\n", true, 4, true, 2},  // the second line, whatever the first
        {"GVLSCENE 1 " + std::string(300, 'x') + "\nINFO 3 1\n", false, 0, false, 0},  // a long first line goes on
    };
    for (const auto& c : cases) {
        const SceneInfo info = PeekSceneInfo(c.text);
        EXPECT_EQ(info.hasCount, c.hasCount) << c.text;
        EXPECT_EQ(info.count, c.count) << c.text;
        EXPECT_EQ(info.hasTime, c.hasTime) << c.text;
        EXPECT_EQ(info.t, c.t) << c.text;
    }
}

// The law table decides both the order of the PARAMS line and which member each value
// goes to: every field set by name to a value of its own pins both, in and out.
TEST(SceneFormat, TheParamsLineHoldsEachLawInItsPlace) {
    SceneRecord scene;
    Laws& l = scene.laws;
    l.gravity = false, l.uniform = true, l.coulomb = false, l.relativity = true, l.drag = false, l.box = true;
    l.collisions = 1, l.integrator = 3;
    l.G = 1, l.g = 2, l.k = 3, l.c = 4, l.gamma = 5, l.restitution = 6, l.softening = 7, l.timeScale = 8;
    l.boxW = 9, l.boxH = 10;
    const std::string text = FormatScene(scene);
    EXPECT_NE(text.find("\nPARAMS 0 1 0 1 0 1 1 3 1 2 3 4 5 6 7 8 9 10\n"), std::string::npos) << text;
    const SceneParse parsed = ParseScene(text, SceneRecord{});
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.scene.laws == l);
}
