/*
 * Drives the scene file through text, save and load: SceneFileText gives the lines a save writes,
 * SaveSceneFile writes them and makes the path the current scene, and LoadSceneFile reads a file
 * back into the world and laboratory, reporting failure through its result and an optional
 * LoadProblem. The fixture gives each test its own temporary folder, points the XDG folders into
 * it, makes PATH useless, installs a headless platform and resets the program, then undoes the
 * environment in TearDown. Tests cover the exact lines, bit-for-bit round trips, refused files
 * leaving state untouched, the body limit, BaseName, type registration, failed saves and saves
 * through a link.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/reset.h"
#include "desktop/windows.h"
#include "documents/scene_io.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "platform/posix_desktop_session.h"
#include "platform/utf8.h"
#include "session/state.h"
#include "test_helpers.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte, carriage returns included; the temporary stream closes at the end
// of the statement, so the file is complete before a load.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Radius 2 · cbrt(m), the automatic size: 5000 gives 34.1995..., the value in the documented body
// line.
Body MakeBody(int32_t id, double m, const wchar_t* name) {
    Body b;
    b.id = id;
    b.m = m;
    b.r = 2 * std::cbrt(m);
    std::wcsncpy(b.name, name, kBodyNameLen - 1);
    return b;
}

// Reads at most kBodyNameLen characters, so the comparison stops there even without a terminator.
std::wstring Name(const Body& b) { return std::wstring(b.name, wcsnlen(b.name, kBodyNameLen)); }

// Exact bit pattern, so -0 differs from 0 and a change in the last digit is caught.
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Saving renews the file association: it goes to a throwaway home, and the
// cache tools are kept out of reach so no helper outlives the test.
class SceneFileTest : public ::testing::Test {
protected:
    fs::path dir;
    std::string savedPath;
    HeadlessPlatform platform;

    void SetUp() override {
        // mkdtemp fills the Xs in tmpl itself, so the buffer must be writable.
        char tmpl[] = "/tmp/gvl-scenefile-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // Kept so TearDown can restore PATH; an unset PATH comes back as empty.
        savedPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
        // The headless platform records the window title, read back as platform.title.
        SetPlatform(&platform);
        ResetProgram();
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        SetPlatform(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::wstring PathOf(const std::string& name) { return WidenUtf8((dir / name).string()); }
    bool Load(const std::string& text, const std::string& name = "scene.gvl") {
        WriteFile(dir / name, text);
        return LoadSceneFile(PathOf(name));
    }
};

constexpr char kHeader[] = "GVLSCENE 1\n";

// The law values go out with 17 significant digits, so 0.4 appears as 0.40000000000000002 and
// reads back unchanged; the body line carries mass 5000 and the radius 2 · cbrt(5000).
TEST_F(SceneFileTest, OneBodyUnderDefaultLawsGivesTheDocumentedLines) {
    world.bodies.push_back(MakeBody(1, 5000, L"Soleil"));
    world.nextId = 2;
    EXPECT_EQ(SceneFileText(),
              "GVLSCENE 1\n"
              "INFO 1 0.000000\n"
              "PARAMS 1 0 0 0 0 0 2 2 2000 400 20000 800 0.40000000000000002 0.80000000000000004 3 1 1200 800\n"
              "CAM 0 0 1\n"
              "SHOW 0 0 1 1 1 1 120 1.2 0.7\n"
              "SIM 2 1\n"
              "B 1 0 0 0 0 5000 0 34.199518933533938 0 0 0 -1 0 Soleil\n");
}

TEST_F(SceneFileTest, EmptyNameStillEndsWithASpace) {
    world.bodies.push_back(MakeBody(4, 1, L""));
    std::string text = SceneFileText();
    // The name field is empty, yet its separating space still follows the last number.
    EXPECT_NE(text.find(" -1 0 \n"), std::string::npos) << text;
}

// Found by the fuzzer: the 19-character cut can end a name on a carriage return,
// which the next reading would take for part of the line ending.
TEST_F(SceneFileTest, ANameCutBeforeACarriageReturnComesBackTheSame) {
    const std::string line = "B 1 0 0 0 0 1 0 2 0 0 0 -1 0 " + std::string(17, 'a') + "\r\rzz\n";
    // The load keeps 17 letters: the two carriage returns closing the 19-character cut are dropped
    // with the rest of the line.
    ASSERT_TRUE(Load(std::string(kHeader) + line));
    ASSERT_EQ(world.bodies.size(), 1u);
    const std::wstring first = world.bodies[0].name;
    EXPECT_EQ(first, std::wstring(17, L'a'));
    ASSERT_TRUE(Load(SceneFileText(), "again.gvl"));
    EXPECT_EQ(std::wstring(world.bodies[0].name), first);
}

// Everything but the time (six decimals) and the display doubles (six digits)
// must come back bit for bit, for every scene the program can build.
TEST_F(SceneFileTest, EveryBuiltInSceneRoundTripsBitForBit) {
    // Scenes 0 to 7, each given an extra body at the edges of double: mass 3.3e-300, x of -0.0,
    // the smallest subnormal as vy, and a name mixing accents with a character outside the Basic
    // Multilingual Plane.
    for (int n = 0; n <= 7; ++n) {
        SCOPED_TRACE(n);
        world.preset(n);
        world.t = 12.3456789;
        world.bodies.push_back(MakeBody(world.nextId++, 3.3e-300, L"Étoile A ☄ 𝛼"));
        world.bodies.back().x = -0.0;
        world.bodies.back().vy = 4.9406564584124654e-324;
        world.bodies.back().color = 0x123456;
        world.bodies.back().style = 2;
        world.bodies.back().fixed = world.bodies.back().blackHole = true;
        // Values such as 1/3 need all 17 digits to come back bit for bit.
        lab.cam = Camera{0.1 + n, -1e-7 / 3, 1.0 / 3};
        lab.show = Show{true, false, true, false, true, false, 77.7777777, 1.23456789, 0.1};
        lab.curScene = n;
        const World before = world;
        const Camera camBefore = lab.cam;
        const Show showBefore = lab.show;
        ASSERT_TRUE(SaveSceneFile(PathOf("round.gvl")));

        // Cleared so every value checked after the load comes from the file.
        ResetWorld();
        ResetLabState();
        ASSERT_TRUE(LoadSceneFile(PathOf("round.gvl")));
        ASSERT_EQ(world.bodies.size(), before.bodies.size());
        for (size_t i = 0; i < before.bodies.size(); ++i) {
            const Body &a = before.bodies[i], &b = world.bodies[i];
            EXPECT_EQ(a.id, b.id);
            for (auto f : {&Body::x, &Body::y, &Body::vx, &Body::vy, &Body::m, &Body::q, &Body::r})
                EXPECT_EQ(Bits(a.*f), Bits(b.*f)) << "body " << i;
            EXPECT_EQ(a.blackHole, b.blackHole);
            EXPECT_EQ(a.manualSize, b.manualSize);
            EXPECT_EQ(a.fixed, b.fixed);
            EXPECT_EQ(a.color, b.color);
            EXPECT_EQ(a.style, b.style);
            EXPECT_EQ(Name(a), Name(b));
        }
        for (auto f : {&World::G, &World::g, &World::k, &World::c, &World::gamma, &World::restitution,
                       &World::softening, &World::timeScale, &World::boxW, &World::boxH})
            EXPECT_EQ(Bits(before.*f), Bits(world.*f));
        for (auto f :
             {&World::gravity, &World::uniform, &World::coulomb, &World::relativity, &World::drag, &World::box})
            EXPECT_EQ(before.*f, world.*f);
        EXPECT_EQ(before.collisions, world.collisions);
        EXPECT_EQ(before.integrator, world.integrator);
        EXPECT_EQ(before.nextId, world.nextId);
        EXPECT_EQ(lab.curScene, n);
        EXPECT_EQ(Bits(lab.cam.x), Bits(camBefore.x));
        EXPECT_EQ(Bits(lab.cam.y), Bits(camBefore.y));
        EXPECT_EQ(Bits(lab.cam.zoom), Bits(camBefore.zoom));
        // The time is written to six decimals, so 12.3456789 comes back within 5e-7.
        EXPECT_NEAR(world.t, before.t, 5e-7);
        EXPECT_EQ(lab.show.grid, showBefore.grid);
        EXPECT_EQ(lab.show.names, showBefore.names);
        // Six digits: 77.7777777 comes back as 77.7778, within 1e-4.
        EXPECT_NEAR(lab.show.trailLen, showBefore.trailLen, 1e-4);
        EXPECT_NEAR(lab.show.curvature, showBefore.curvature, 1e-5);
        EXPECT_NEAR(lab.show.lensForce, showBefore.lensForce, 1e-6);
    }
}

TEST_F(SceneFileTest, LoadingCommitsThePausedState) {
    // Every piece of running, selection and history state is set, so the load has to clear each
    // one.
    lab.running = lab.stepOnce = lab.armed = true;
    lab.selId = 3;
    lab.stats.refCount = 5;
    world.bodies.push_back(MakeBody(1, 10, L"x"));
    HistPush();
    // The second number of SIM becomes curScene, 6 here; the titles take the base name with the
    // .GVL ending dropped, whatever its case.
    ASSERT_TRUE(Load(std::string(kHeader) + "SIM 4 6\n", "Orbite.GVL"));
    EXPECT_FALSE(lab.running);
    EXPECT_FALSE(lab.stepOnce);
    EXPECT_FALSE(lab.armed);
    EXPECT_EQ(lab.selId, 0);
    EXPECT_TRUE(snapHistory.hist.empty());
    EXPECT_EQ(lab.stats.refCount, -1);
    EXPECT_EQ(lab.curScene, 6);
    EXPECT_EQ(lab.sceneFile, PathOf("Orbite.GVL"));
    EXPECT_EQ(platform.title, L"Gravilune - Orbite");
    EXPECT_EQ(windowTable.wins[kWinLab].title, L"Laboratoire de physique - Gravilune  [Orbite]");
}

TEST_F(SceneFileTest, SignatureAloneGivesAnEmptyWorldKeepingLawsCameraAndDisplay) {
    world.G = 77;
    world.box = true;
    world.t = 9;
    world.nextId = 40;
    world.bodies.push_back(MakeBody(39, 10, L"x"));
    lab.cam = Camera{5, 6, 2};
    lab.show.trailLen = 33;
    // The signature alone, with no version or newline, is accepted: bodies, time and next id go,
    // while laws, camera and display are kept.
    ASSERT_TRUE(Load("GVLSCENE"));
    EXPECT_TRUE(world.bodies.empty());
    EXPECT_EQ(world.t, 0);
    EXPECT_EQ(world.nextId, 1);
    EXPECT_EQ(world.G, 77);
    EXPECT_TRUE(world.box);
    EXPECT_EQ(lab.cam.zoom, 2);
    EXPECT_EQ(lab.show.trailLen, 33);
}

TEST_F(SceneFileTest, UnreadableFilesChangeNothing) {
    world.bodies.push_back(MakeBody(1, 10, L"x"));
    world.t = 4;
    lab.running = true;
    fs::create_directory(dir / "folder.gvl");
    struct Case {
        const char* what;
        std::string text;
    };
    // Empty text, a wrong signature and the signature in lower case are each refused.
    const Case cases[] = {{"empty", ""}, {"foreign", "GVLSCENX 1\nINFO 0 5\n"}, {"lower case", "gvlscene 1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(c.text, "bad.gvl"));
    }
    EXPECT_FALSE(LoadSceneFile(PathOf("missing.gvl")));
    // A folder named like a scene file cannot be loaded either.
    EXPECT_FALSE(LoadSceneFile(PathOf("folder.gvl")));
    // A pipe with no writer would block a plain open for ever.
    ASSERT_EQ(mkfifo((dir / "pipe.gvl").c_str(), 0600), 0);
    EXPECT_FALSE(LoadSceneFile(PathOf("pipe.gvl")));
    // None of the failed loads touched the world, the running state or the current file.
    EXPECT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(world.t, 4);
    EXPECT_TRUE(lab.running);
    EXPECT_TRUE(lab.sceneFile.empty());
}

// Beyond kMaxBodies a file is refused whole, and reading stops at the first body
// too many; a malformed body line does not count.
TEST_F(SceneFileTest, AFileWithMoreBodiesThanTheLimitIsRefused) {
    world.bodies.push_back(MakeBody(1, 10, L"x"));
    lab.running = true;
    // The malformed first body line is skipped and not counted, so full.gvl holds exactly
    // kMaxBodies bodies and over.gvl one more.
    std::string text = std::string(kHeader) + "B 1 0 0\n";
    for (int i = 1; i <= kMaxBodies; ++i) text += "B " + std::to_string(i) + " 0 0 0 0 1 0 1 0 0 0 -1 0 b\n";
    WriteFile(dir / "full.gvl", text);
    WriteFile(dir / "over.gvl", text + "B 99999 0 0 0 0 1 0 1 0 0 0 -1 0 b\n");
    LoadProblem problem = LoadProblem::None;
    // The extra body makes the whole file refused with TooManyBodies, leaving world and laboratory
    // as before.
    EXPECT_FALSE(LoadSceneFile(PathOf("over.gvl"), &problem));
    EXPECT_EQ(problem, LoadProblem::TooManyBodies);
    EXPECT_EQ(world.bodies.size(), 1u);
    EXPECT_TRUE(lab.running);
    EXPECT_TRUE(lab.sceneFile.empty());
    // problem is written on each call: Unreadable for a missing file, None on success.
    EXPECT_FALSE(LoadSceneFile(PathOf("missing.gvl"), &problem));
    EXPECT_EQ(problem, LoadProblem::Unreadable);
    EXPECT_TRUE(LoadSceneFile(PathOf("full.gvl"), &problem));
    EXPECT_EQ(problem, LoadProblem::None);
    EXPECT_EQ(world.bodies.size(), size_t(kMaxBodies));
}

// One case per rule of the reader: what a hand-edited or damaged file gives.
TEST(BaseName, StripsFolderAndGvlEndingOnly) {
    // Either separator ends the folder; only one final .gvl is stripped, in any case; a bare .gvl
    // stays as the name and a trailing slash gives an empty one.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\scenes\\Orbite.GVL", L"Orbite"},
        {L"/home/élève/Scènes/Lune.gvl", L"Lune"},
        {L"a/b/.gvl", L".gvl"},
        {L"x.gvl", L"x"},
        {L"Orbite", L"Orbite"},
        {L"notes.txt", L"notes.txt"},
        {L"dir/", L""},
        {L"a.gvl.gvl", L"a.gvl"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(BaseName(path), name) << std::string(path.begin(), path.end());
}

TEST_F(SceneFileTest, SavingBecomesTheCurrentSceneFileAndRegistersTheType) {
    // Only a save made while a desktop session is set registers the file type, under
    // XDG_DATA_HOME, which points inside the test folder.
    PosixDesktopSession desktop;  // as the desktop program runs
    SetDesktopSession(&desktop);
    world.bodies.push_back(MakeBody(1, 10, L"x"));
    const bool saved = SaveSceneFile(PathOf("Ma scène.gvl"));
    SetDesktopSession(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadFile(dir / "Ma scène.gvl"), SceneFileText());
    EXPECT_EQ(lab.sceneFile, PathOf("Ma scène.gvl"));
    EXPECT_EQ(platform.title, L"Gravilune - Ma scène");
    EXPECT_TRUE(fs::exists(dir / "data/applications/gravilune.desktop"));
}

// Without a desktop session (the web page) a save registers nothing.
TEST_F(SceneFileTest, SavingWithoutADesktopSessionRegistersNothing) {
    world.bodies.push_back(MakeBody(1, 10, L"x"));
    ASSERT_TRUE(SaveSceneFile(PathOf("Ma scène.gvl")));
    EXPECT_EQ(lab.sceneFile, PathOf("Ma scène.gvl"));
    EXPECT_FALSE(fs::exists(dir / "data/applications/gravilune.desktop"));
}

// A failed save must leave the pupil's previous copy whole and report failure.
TEST_F(SceneFileTest, FailedSavesKeepThePreviousCopy) {
    const std::string old = std::string(kHeader) + "B 1 0 0 0 0 1 0 1 0 0 0 -1 0 ancienne\n";
    WriteFile(dir / "keep.gvl", old);
    // 200 bodies make the text longer than the 4096-byte limit set below.
    for (int i = 0; i < 200; ++i) world.bodies.push_back(MakeBody(i + 1, 10, L"nouvelle"));
    lab.sceneFile = L"before";

    // The disk "fills up" part-way through: the file-size limit stops the write even for root.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool saved1 = SaveSceneFile(PathOf("keep.gvl"));
    // The limit is restored at once, so later writes in the test are not cut.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(saved1);

    fs::create_directory(dir / "folder.gvl");
    // A folder cannot be replaced by a scene file, and it is still a folder after the attempt.
    EXPECT_FALSE(SaveSceneFile(PathOf("folder.gvl")));
    EXPECT_TRUE(fs::is_directory(dir / "folder.gvl"));
    // Saving into a missing folder fails too.
    EXPECT_FALSE(SaveSceneFile(PathOf("gone/x.gvl")));

    EXPECT_EQ(ReadFile(dir / "keep.gvl"), old);
    EXPECT_EQ(lab.sceneFile, L"before");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the two entries the test made remain: the failed saves leave no partial or extra file
    // behind.
    EXPECT_EQ(left, (std::vector<std::string>{"folder.gvl", "keep.gvl"}));
}

TEST_F(SceneFileTest, SavingThroughALinkReplacesTheLinkedFile) {
    fs::create_directory(dir / "real");
    WriteFile(dir / "real/a.gvl", "old");
    fs::permissions(dir / "real/a.gvl", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir / "real/a.gvl", dir / "link.gvl");
    // The link stays a link, the file it points to gets the new text, and its owner-only
    // read-write permissions are kept.
    ASSERT_TRUE(SaveSceneFile(PathOf("link.gvl")));
    EXPECT_TRUE(fs::is_symlink(dir / "link.gvl"));
    EXPECT_EQ(ReadFile(dir / "real/a.gvl"), SceneFileText());
    EXPECT_EQ(fs::status(dir / "real/a.gvl").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
