// The scene format on its own: text to record and back, with no file and no program state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "physics/body_fields.h"
#include "scenes/scene_file.h"
#include "session/show_fields.h"

namespace {

const char kHeader[] = "GVLSCENE 1\n";

std::wstring Name(const Body& b) { return std::wstring(b.name, wcsnlen(b.name, kBodyNameLen)); }

// The display settings member by member, named rather than taken from the table.
auto ShowMembers(const Show& s) {
    return std::tuple(s.grid, s.lens, s.stars, s.vectors, s.trails, s.names, s.trailLen, s.curvature, s.lensForce);
}

// A value other than the one the field holds, inside the interface's ranges and written exactly
// with six digits, so that any field of any table can take it and bring it back.
struct OtherValue {
    void operator()(bool& v) const { v = !v; }
    void operator()(int32_t& v) const { v = v == 1 ? 0 : 1; }
    void operator()(double& v) const { v = v == 2.5 ? 3.5 : 2.5; }
};

// Each field of the table, changed alone through the table in the part of a scene that `part`
// picks, must change the text and come back from it with everything else.
template <class Record, size_t N, class Part>
void ExpectEachFieldWrittenAndReadBack(const Field<Record> (&table)[N], Part part) {
    SceneRecord base;
    Body b;
    b.id = 5;
    base.bodies.push_back(b);
    base.nextId = 6;  // as reading gives it
    const std::string baseText = FormatScene(base);
    for (const Field<Record>& f : table) {
        SCOPED_TRACE(f.name);
        SceneRecord scene = base;
        VisitField(f, part(scene), OtherValue{});
        const std::string text = FormatScene(scene);
        EXPECT_NE(text, baseText) << "the field is not written";
        SceneParse parsed = ParseScene(text, SceneRecord{});
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(FormatScene(parsed.scene), text);
        EXPECT_TRUE(VisitMember(f, [&](auto member) { return part(parsed.scene).*member == part(scene).*member; }))
            << "the field is not read back";
    }
}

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

// The show table decides the SHOW line's order and which member each value goes to: each
// switch turned alone from its default, beside three distinct strengths, pins both, in and out.
TEST(SceneFormat, TheShowLineHoldsEachSettingInItsPlace) {
    const struct {
        bool Show::*sw;
        const char* line;
    } cases[] = {
        {&Show::grid, "SHOW 1 0 1 1 1 1 150 2.5 0.25"},   {&Show::lens, "SHOW 0 1 1 1 1 1 150 2.5 0.25"},
        {&Show::stars, "SHOW 0 0 0 1 1 1 150 2.5 0.25"},  {&Show::vectors, "SHOW 0 0 1 0 1 1 150 2.5 0.25"},
        {&Show::trails, "SHOW 0 0 1 1 0 1 150 2.5 0.25"}, {&Show::names, "SHOW 0 0 1 1 1 0 150 2.5 0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SceneRecord scene;
        scene.show.trailLen = 150, scene.show.curvature = 2.5, scene.show.lensForce = 0.25;
        scene.show.*c.sw = !(scene.show.*c.sw);
        const std::string text = FormatScene(scene);
        EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << text;
        const SceneParse parsed = ParseScene(text, SceneRecord{});
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(ShowMembers(parsed.scene.show), ShowMembers(scene.show));
    }
}

// Whatever row a table gains is written and read back like the others.
TEST(SceneFormat, EveryFieldOfEveryTableIsWrittenAndReadBack) {
    ExpectEachFieldWrittenAndReadBack(kLawFields, [](SceneRecord& s) -> Laws& { return s.laws; });
    ExpectEachFieldWrittenAndReadBack(kShowFields, [](SceneRecord& s) -> Show& { return s.show; });
    ExpectEachFieldWrittenAndReadBack(kBodyFields, [](SceneRecord& s) -> BodyState& { return s.bodies.at(0); });
}

// A body line copied in an editor, or an identifier no body may carry, gets a free
// identifier above the others; the rest of the file loads as it is.
TEST(SceneFormat, TakenOrUnusableIdentifiersGetFreeOnes) {
    struct Case {
        const char* what;
        std::vector<int32_t> read;  // the B lines' identifiers, in order
        const char* sim;
        std::vector<int32_t> ids;  // what the bodies carry after reading
        int32_t nextId;
    };
    // clang-format off
    const Case cases[] = {
        {"a copied line",                       {1, 2, 1},          "",                    {1, 2, 3},    4},
        {"the copy's new one skips later ones", {1, 1, 2},          "",                    {1, 3, 2},    4},
        {"zero and negative",                   {0, 5, -3},         "",                    {6, 5, 7},    8},
        {"at the integer limit",                {2147483647, 4},    "",                    {5, 4},       6},
        {"just above the largest usable",       {kMaxBodyId + 1},   "",                    {1},          2},
        {"the largest usable one stays",        {kMaxBodyId, 3},    "",                    {kMaxBodyId, 3}, kMaxBodyId + 1},
        {"above a usable SIM",                  {2, 2},             "SIM 10 1\n",          {2, 10},      11},
        {"an unusable SIM",                     {3},                "SIM 2147483647 1\n",  {3},          4},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string text = std::string(kHeader) + c.sim;
        for (int32_t id : c.read) text += "B " + std::to_string(id) + " 0 0 0 0 1 0 1 0 0 0 -1 0 n\n";
        const SceneParse parsed = ParseScene(text, SceneRecord{});
        ASSERT_TRUE(parsed.ok) << c.what;
        std::vector<int32_t> ids;
        for (const Body& b : parsed.scene.bodies) ids.push_back(b.id);
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(parsed.scene.nextId, c.nextId) << c.what;
    }
}

// Values the interface could never set are held to its ranges; the file still loads.
TEST(SceneFormat, OutOfRangeSettingsAreHeldToTheInterfaceRanges) {
    struct Case {
        const char* what;
        const char* line;
        double zoom, timeScale, boxW, boxH;
        int32_t collisions, integrator;
    };
    // clang-format off
    const Case cases[] = {
        {"in range, as read", "CAM 0 0 3\nPARAMS 1 0 0 0 0 1 1 0 1 2 3 4 5 6 7 2.5 300 200\n", 3, 2.5, 300, 200, 1, 0},
        {"zero zoom",         "CAM 0 0 0\n",                                                    kZoomMin, 1, 1200, 800, 2, 2},
        {"mirrored zoom",     "CAM 0 0 -2\n",                                                   kZoomMin, 1, 1200, 800, 2, 2},
        {"huge zoom",         "CAM 0 0 1e308\n",                                                kZoomMax, 1, 1200, 800, 2, 2},
        {"time backwards, modes of 99, a box inside out",
         "PARAMS 1 0 0 0 0 1 99 99 1 2 3 4 5 6 7 -1 0 -50\n",                                   1, kTimeScaleMin, kBoxSideMin, kBoxSideMin, 2, 3},
        {"negative modes, huge time and box",
         "PARAMS 1 0 0 0 0 1 -4 -1 1 2 3 4 5 6 7 1e300 1e300 1e9\n",                            1, kTimeScaleMax, kBoxSideMax, kBoxSideMax, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const SceneParse parsed = ParseScene(std::string(kHeader) + c.line, SceneRecord{});
        ASSERT_TRUE(parsed.ok) << c.what;
        const SceneRecord& s = parsed.scene;
        EXPECT_EQ(s.cam.zoom, c.zoom) << c.what;
        EXPECT_EQ(s.laws.timeScale, c.timeScale) << c.what;
        EXPECT_EQ(s.laws.boxW, c.boxW) << c.what;
        EXPECT_EQ(s.laws.boxH, c.boxH) << c.what;
        EXPECT_EQ(s.laws.collisions, c.collisions) << c.what;
        EXPECT_EQ(s.laws.integrator, c.integrator) << c.what;
    }
}

TEST(SceneFormat, ReaderToleranceAndOverrideRules) {
    const std::string body = "B 1 10 20 1 2 5 0 3 0 0 0 -1 0 ";
    struct Case {
        const char* what;
        std::string lines;
        std::function<void(const SceneRecord&)> check;
    };
    const Case cases[] = {
        {"identifiers above SIM", "B 3 0 0 0 0 1 0 1 0 0 0 -1 0 a\nB 7 0 0 0 0 1 0 1 0 0 0 -1 0 b\nSIM 5 2\n",
         [](const SceneRecord& s) { EXPECT_EQ(s.nextId, 8); }},
        {"SIM above identifiers", "B 3 0 0 0 0 1 0 1 0 0 0 -1 0 a\nB 7 0 0 0 0 1 0 1 0 0 0 -1 0 b\nSIM 20\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_EQ(s.nextId, 20); EXPECT_EQ(s.scene, 1); }},
        // clang-format on
        {"an identifier at the integer limit takes a free one", "B 2147483647 0 0 0 0 1 0 1 0 0 0 -1 0 a\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_EQ(s.bodies.at(0).id, 1); EXPECT_EQ(s.nextId, 2); }},
        // clang-format on
        {"PARAMS with 17 numbers", "PARAMS 0 1 1 1 1 1 0 0 1 2 3 4 5 6 7 8 9\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_TRUE(s.laws.gravity); EXPECT_FALSE(s.laws.box); EXPECT_EQ(s.laws.G, 2000); }},
        // clang-format on
        {"later PARAMS wins, modes held to the known ones",
         "PARAMS 0 0 0 0 0 0 2 2 1 2 3 4 5 6 7 8 9 10\nPARAMS 0 5 0 0 0 -1 7 9 1 2 3 4 5 6 -7 8 9 10\n",
         [](const SceneRecord& s) {
             EXPECT_FALSE(s.laws.gravity);
             EXPECT_TRUE(s.laws.uniform);
             EXPECT_TRUE(s.laws.box);
             EXPECT_EQ(s.laws.collisions, 2);
             EXPECT_EQ(s.laws.integrator, 3);
             EXPECT_EQ(s.laws.softening, -7);
             EXPECT_EQ(s.laws.boxH, 10);
         }},
        {"lower-case laws line", "params 0 0 0 0 0 0 0 0 1 2 3 4 5 6 7 8 9 10\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_TRUE(s.laws.gravity); EXPECT_EQ(s.laws.G, 2000); }},
        // clang-format on
        {"tab after B", "B\t1 0 0 0 0 1 0 1 0 0 0 -1 0 a\n",
         [](const SceneRecord& s) { EXPECT_TRUE(s.bodies.empty()); }},
        {"body with 12 fields", "B 1 0 0 0 0 1 0 1 0 0 0 -1\n",
         [](const SceneRecord& s) { EXPECT_TRUE(s.bodies.empty()); }},
        {"name cut at 19 characters", body + "Abcdefghijklmnopqrstuvwxy\n",
         [](const SceneRecord& s) { EXPECT_EQ(Name(s.bodies.at(0)), L"Abcdefghijklmnopqrs"); }},
        {"UTF-8 name, CRLF ending", body + "\xC3\x89toile A\r\n",
         [](const SceneRecord& s) { EXPECT_EQ(Name(s.bodies.at(0)), L"Étoile A"); }},
        {"runs of spaces, one space before the name", "B  1   10 20 1 2 5 0 3 0 0 0 -1 0   lead\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_EQ(Name(s.bodies.at(0)), L"  lead"); EXPECT_EQ(s.bodies.at(0).x, 10); }},
        {"no name at all", "B 1 10 20 1 2 5 0 3 0 0 0 -1 0\n",
         [](const SceneRecord& s) { EXPECT_EQ(Name(s.bodies.at(0)), L""); }},
        {"surrogates and overlong NUL are not characters", body + "\xED\xA0\x80" "a\xC0\x80" "b\n",
         [](const SceneRecord& s) { EXPECT_EQ(Name(s.bodies.at(0)), L"\xFFFD" L"a\xFFFD" L"b"); }},
        // clang-format on
        {"bodies accumulate in file order", body + "one\n" + "INFO 0 1\n" + "B 9 0 0 0 0 1 0 1 1 1 1 255 2 two\n",
         [](const SceneRecord& s) {
             ASSERT_EQ(s.bodies.size(), 2u);
             EXPECT_EQ(Name(s.bodies[1]), L"two");
             EXPECT_TRUE(s.bodies[1].blackHole && s.bodies[1].manualSize && s.bodies[1].fixed);
             EXPECT_EQ(s.bodies[1].color, 255);
             EXPECT_EQ(s.bodies[1].style, 2);
             EXPECT_EQ(s.bodies[1].trailCount, 0);
         }},
        // clang-format off
        {"CAM with two numbers", "CAM 5 6\n", [](const SceneRecord& s) { EXPECT_EQ(s.cam.x, 5); EXPECT_EQ(s.cam.y, 6); EXPECT_EQ(s.cam.zoom, 1); }},
        {"SHOW with 8 fields", "SHOW 1 1 0 0 0 0 50 2\n", [](const SceneRecord& s) { EXPECT_FALSE(s.show.grid); EXPECT_EQ(s.show.trailLen, 120); }},
        // clang-format on
        {"SHOW complete", "SHOW 1 1 0 0 0 2 50 2 3\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_TRUE(s.show.grid); EXPECT_FALSE(s.show.stars); EXPECT_TRUE(s.show.names); EXPECT_EQ(s.show.lensForce, 3); }},
        // clang-format on
        {"INFO time", "INFO 99 2.5\nINFO 1 7.25\n", [](const SceneRecord& s) { EXPECT_EQ(s.t, 7.25); }},
        {"INFO without count", "INFO x 2.5\n", [](const SceneRecord& s) { EXPECT_EQ(s.t, 0); }},
        {"numbers the C reader accepts", "B +4 0x1p3 1e-999 -0 .5 1e2 0 1 0 0 0 -1 0 n\n",
         [](const SceneRecord& s) {
             const Body& b = s.bodies.at(0);
             EXPECT_EQ(b.id, 4);
             EXPECT_EQ(b.x, 8);
             EXPECT_EQ(b.y, 0);
             EXPECT_TRUE(std::signbit(b.vx));
             EXPECT_EQ(b.vy, 0.5);
             EXPECT_EQ(b.m, 100);
         }},
        {"decimal comma is not a number", "B 1 0,5 0 0 0 1 0 1 0 0 0 -1 0 n\n",
         [](const SceneRecord& s) { EXPECT_TRUE(s.bodies.empty()); }},
        {"a line past 2047 bytes continues as a line of its own", std::string(2047, 'x') + "SIM 42 3\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_EQ(s.nextId, 42); EXPECT_EQ(s.scene, 3); }},
        // clang-format on
        // Values that are not finite numbers make the line malformed.
        {"nan in a body", "B 1 nan 0 0 0 1 0 1 0 0 0 -1 0 a\n" + body + "ok\n",
         // clang-format off
         [](const SceneRecord& s) { ASSERT_EQ(s.bodies.size(), 1u); EXPECT_EQ(Name(s.bodies[0]), L"ok"); }},
        // clang-format on
        {"overflow in a body", "B 1 0 1e999 0 0 1 0 1 0 0 0 -1 0 a\n",
         [](const SceneRecord& s) { EXPECT_TRUE(s.bodies.empty()); }},
        {"inf in PARAMS", "PARAMS 0 0 0 0 0 0 0 0 inf 2 3 4 5 6 7 8 9 10\n",
         // clang-format off
         [](const SceneRecord& s) { EXPECT_TRUE(s.laws.gravity); EXPECT_EQ(s.laws.G, 2000); }},
        {"nan in CAM drops the whole line", "CAM 5 nan 2\n", [](const SceneRecord& s) { EXPECT_EQ(s.cam.x, 0); EXPECT_EQ(s.cam.zoom, 1); }},
        {"-inf in SHOW", "SHOW 1 1 1 1 1 1 -inf 1 1\n", [](const SceneRecord& s) { EXPECT_FALSE(s.show.grid); EXPECT_EQ(s.show.trailLen, 120); }},
        // clang-format on
        {"nan time", "INFO 1 nan\n", [](const SceneRecord& s) { EXPECT_EQ(s.t, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneParse parsed = ParseScene(std::string(kHeader) + c.lines, SceneRecord{});
        ASSERT_TRUE(parsed.ok);
        c.check(parsed.scene);
    }
}
