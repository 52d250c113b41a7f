/*
 * Tests opening a scene file given by a path from outside the program. A readable scene replaces
 * the world, shows a paused message and reorders the windows. A refused file leaves the world as
 * it was and opens a message box that gives the reason. Each test works in a fresh temporary
 * folder after ResetProgram. On a page platform that picks files, the box names the file by its
 * own name rather than its full path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/reset.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "documents/open_path.h"
#include "documents/scene_io.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "platform/utf8.h"
#include "session/state.h"

namespace fs = std::filesystem;

class OpenFromOutside : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/gvl-open-XXXXXX";
        // mkdtemp rewrites the XXXXXX of tmpl in place, so tmpl must be a writable array, and dir
        // takes the created folder's path.
        dir = mkdtemp(tmpl);
        ResetProgram();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir, ec);
    }
};

TEST_F(OpenFromOutside, ValidFileShowsTheViewportMessageAndRaisesTheLaboratory) {
    std::ofstream(dir / "Lune.gvl") << "GVLSCENE 1\nB 1 0 0 0 0 1 0 1 0 0 0 -1 0 Lune\n";
    windowTable.wins[kWinBody].open = true;
    // Before opening, window 1 has focus. Afterwards, 0 and 4 have moved to the end of the order,
    // with 4 last, and focus has gone to 0.
    windowTable.zord = {0, 3, 5, 6, 7, 8, 9, 4, 2, 1};
    windowTable.focusWin = 1;
    EXPECT_TRUE(OpenSceneFromPath(WidenUtf8((dir / "Lune.gvl").string())));
    EXPECT_EQ(lab.hudMsg, L"Scène ouverte : Lune  (en pause - Lecture pour reprendre)");
    EXPECT_EQ(lab.hudT, 8);
    EXPECT_EQ(windowTable.zord, (std::vector<int32_t>{3, 5, 6, 7, 8, 9, 2, 1, 0, 4}));
    EXPECT_EQ(windowTable.focusWin, 0);
    EXPECT_FALSE(modal.open);
    EXPECT_EQ(world.bodies.size(), 1u);
}

TEST_F(OpenFromOutside, UnreadableFileShowsTheMessageBoxAndChangesNothing) {
    std::ofstream(dir / "photo.gvl") << "\x89PNG\r\n";
    // Three bodies stand in the world beforehand, so the test can see that a refused file leaves
    // them in place.
    world.bodies.resize(3);
    const std::wstring path = WidenUtf8((dir / "photo.gvl").string());
    EXPECT_FALSE(OpenSceneFromPath(path));
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(modal.title, L"Ouvrir une scène");
    EXPECT_EQ(modal.text, L"Impossible d'ouvrir ce fichier :\n" + path);
    EXPECT_EQ(modal.kind, 0);
    EXPECT_EQ(world.bodies.size(), 3u);
    EXPECT_TRUE(lab.hudMsg.empty());
    // A failed open does not pause the simulation.
    EXPECT_TRUE(lab.running);
}

TEST_F(OpenFromOutside, AFileWithTooManyBodiesNamesTheLimit) {
    std::ofstream f(dir / "foule.gvl");
    f << "GVLSCENE 1\n";
    // The loop writes kMaxBodies + 1 body lines, one more than allowed.
    for (int i = 1; i <= kMaxBodies + 1; ++i) f << "B " << i << " 0 0 0 0 1 0 1 0 0 0 -1 0 b\n";
    f.close();
    world.bodies.resize(3);
    const std::wstring path = WidenUtf8((dir / "foule.gvl").string());
    EXPECT_FALSE(OpenSceneFromPath(path));
    EXPECT_EQ(modal.text, L"Impossible d'ouvrir ce fichier :\n" + path + L"\n" + BodyLimitText());
    // The limit text must contain the number kMaxBodies itself.
    EXPECT_NE(BodyLimitText().find(std::to_wstring(kMaxBodies)), std::wstring::npos);
    EXPECT_EQ(world.bodies.size(), 3u);
}

// A page copies the user's file into a folder of its own: its message names the file as
// the user knows it, and why it cannot be opened.
TEST_F(OpenFromOutside, APageNamesTheUsersFileAndTheReason) {
    HeadlessPlatform page;
    page.picksFiles = true;
    // SetPlatform(nullptr) clears this headless platform at the end of the test.
    SetPlatform(&page);
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"vide.gvl", "", L"Impossible d'ouvrir « vide.gvl » :\nle fichier est vide."},
        {"photo.gvl", "\x89PNG\r\n", L"Impossible d'ouvrir « photo.gvl » :\nce fichier n'est pas une scène Gravilune."},
        {"énorme.gvl", "GVLSCENE 1\n" + std::string(kMaxSceneFileBytes, '#'),
         L"Impossible d'ouvrir « énorme.gvl » :\nle fichier fait plus de 20 Mo."},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        // Cleared before each case, so the box checked next belongs to that case.
        modal.open = false;
        EXPECT_FALSE(OpenSceneFromPath(WidenUtf8((dir / c.name).string())));
        EXPECT_EQ(modal.text, c.text) << c.name;
    }
    EXPECT_EQ(PickedFileProblem(L"f.gvl", LoadProblem::Unreadable),
              L"Impossible d'ouvrir « f.gvl » :\nle fichier n'a pas pu être lu.");
    EXPECT_EQ(PickedFileProblem(L"f.gvl", LoadProblem::TooManyBodies),
              L"Impossible d'ouvrir « f.gvl » :\n" + BodyLimitText());
    SetPlatform(nullptr);
}

// A valid scene one byte over the reading limit: the box says why, with the limit in bytes.
TEST_F(OpenFromOutside, AFileOverTheReadingLimitSaysItIsTooLarge) {
    std::ofstream(dir / "grand.gvl") << "GVLSCENE 1\nB 1 0 0 0 0 1 0 1 0 0 0 -1 0 b\n";
    // Growing the file pads it with zero bytes to one byte over the limit.
    fs::resize_file(dir / "grand.gvl", kMaxSceneFileBytes + 1);
    world.bodies.resize(3);
    const std::wstring path = WidenUtf8((dir / "grand.gvl").string());
    EXPECT_FALSE(OpenSceneFromPath(path));
    EXPECT_EQ(modal.text, L"Impossible d'ouvrir ce fichier :\n" + path +
                              L"\nFichier trop volumineux : Gravilune lit au plus 20 480 000 octets.");
    EXPECT_EQ(world.bodies.size(), 3u);
    // Shrinking the file back to exactly the limit keeps the header and body line, followed by
    // zero bytes.
    fs::resize_file(dir / "grand.gvl", kMaxSceneFileBytes);
    EXPECT_TRUE(OpenSceneFromPath(path)) << "a file of exactly the limit still opens";
}
