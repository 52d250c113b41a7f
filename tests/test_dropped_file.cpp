// A file dropped on the window: scenes open whatever the case of their
// extension, anything else gets the "not a scene" box and changes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "documents/dropped_file.h"
#include "test_desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

class DroppedFileTest : public DesktopTest {
protected:
    std::wstring Put(const std::string& name, const std::string& text) {
        std::ofstream(home / name) << text;
        return WidenUtf8((home / name).string());
    }
};

constexpr char kScene[] = "GVLSCENE 1\nB 1 0 0 0 0 10 0 3 0 0 0 -1 0 a\n";

TEST_F(DroppedFileTest, AnythingButAGvlNameGetsTheNotASceneBox) {
    fs::create_directory(home / "dossier.gvl");
    const std::wstring paths[] = {
        Put("notes.txt", kScene),  // a scene's contents do not matter, the name does
        Put("scene.gvl.txt", kScene), WidenUtf8((home / "dossier.gvl" / "x").string()),
        L".gvl",  // four characters: no name before the extension
    };
    for (const std::wstring& path : paths) {
        ResetModal();
        EXPECT_FALSE(OpenDroppedFile(path)) << NarrowUtf8(path);
        EXPECT_TRUE(modal.open);
        EXPECT_EQ(modal.title, L"Ouvrir une scène");
        EXPECT_EQ(modal.text, L"Ce fichier n'est pas une scène Gravilune (.gvl).");
        EXPECT_EQ(modal.kind, 0);
    }
    EXPECT_TRUE(lab.sceneFile.empty());
}

TEST_F(DroppedFileTest, AGvlNameInAnyCaseOpensTheScene) {
    const std::wstring path = Put("Orbite.GvL", kScene);
    EXPECT_TRUE(OpenDroppedFile(path));
    EXPECT_FALSE(modal.open);
    EXPECT_EQ(lab.sceneFile, path);
    EXPECT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(lab.hudMsg, L"Scène ouverte : Orbite  (en pause - Lecture pour reprendre)");
}

TEST_F(DroppedFileTest, AnUnreadableGvlFileIsReportedByTheOpeningBox) {
    const std::wstring path = Put("abîmée.gvl", "rien\n");
    EXPECT_FALSE(OpenDroppedFile(path));
    EXPECT_EQ(modal.text, L"Impossible d'ouvrir ce fichier :\n" + path);
}

}  // namespace
