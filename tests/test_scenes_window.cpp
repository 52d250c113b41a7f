// The Scenes window driven through whole frames: clicks land on its controls
// at their places, and the scene folder in a throwaway home shows the result.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cwchar>
#include <fstream>

#include "app/window_contents.h"
#include "documents/library.h"
#include "documents/scene_io.h"
#include "kit/font.h"
#include "test_desktop_fixture.h"
#include "test_helpers.h"
#include "tools/scene_actions.h"
#include "tools/scenes_window.h"

namespace fs = std::filesystem;

namespace {

// Window 8 at (100, 50)-(560, 530): list rows from (114, 167), 38 px high;
// buttons 142 px wide from y 456 to 482.
constexpr Rect kRect{100, 50, 560, 530};
constexpr int32_t kRowX = 200, kRow0Y = 167, kRowH = 38;
constexpr int32_t kButtonY = 469, kLoadX = 183, kDeleteX = 329, kFolderX = 475;
constexpr int32_t kSaveX = 500, kSaveY = 110, kNameX = 200;

class ScenesWindowTest : public DesktopTest {
protected:
    std::string savedPath;

    void SetUp() override {
        DesktopTest::SetUp();
        // Saving renews the file association: into the throwaway home, with no cache tool to start.
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        savedPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
        InstallWindowContents(kWinScenes);
        RefreshScenes();
        OpenWin(kWinScenes);
        windowTable.wins[kWinScenes].rect = kRect;
        Frame();
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        DesktopTest::TearDown();
    }

    static void ClickFrame(int32_t x, int32_t y) {
        Click(x, y);
        Frame();
    }
    static void ClickRow(int32_t i) { ClickFrame(kRowX, kRow0Y + kRowH * i + 10); }
    // Into the name box, as the keyboard would: the old name erased, the new one typed.
    static void Type(const wchar_t* name) {
        ClickFrame(kNameX, kSaveY);
        in.chars = std::wstring(kScNameLen, L'\b') + name;
        Frame();
    }
    static void SaveAs(const wchar_t* name) {
        Type(name);
        ClickFrame(kSaveX, kSaveY);
    }
    static fs::path Folder() { return fs::path(NarrowUtf8(SceneDir())); }
    // A scene file written straight into the folder, one body per count.
    static void PutScene(const std::string& name, int count, int64_t ageSeconds = 0) {
        std::ofstream f(Folder() / name, std::ios::binary);
        f << "GVLSCENE 1\nINFO " << count << " 2.500000\n";
        for (int i = 1; i <= count; ++i) f << "B " << i << " 0 0 0 0 10 0 3 0 0 0 -1 0 b\n";
        f.close();
        fs::last_write_time(Folder() / name, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    static std::wstring Names() {
        std::wstring all;
        for (const SceneFile& e : library.scList) all += e.name + L";";
        return all;
    }
};

TEST(CleanSceneName, MakesATypedNameSafeAsAFileName) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* cleaned;
    } cases[] = {
        {L"  a/b. ", L"a_b"},
        {L". . .", L"Scene"},
        {L"", L"Scene"},
        {L"   ", L"Scene"},
        {L"\\/:*?\"<>|", L"_________"},
        {L"tab\there\x1f", L"tab_here_"},
        {L"Orbite. .  . ", L"Orbite"},
        {L"  .cachée", L".cachée"},
        {L"Ma  scène", L"Ma  scène"},
        {L"..", L"Scene"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanSceneName(c.typed), c.cleaned) << NarrowUtf8(c.typed);
}

TEST_F(ScenesWindowTest, SavingReportsANewSceneThenAReplacedOne) {
    SaveAs(L"  a/b. ");
    const fs::path file = Folder() / "a_b.gvl";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « a_b » enregistrée.");
    EXPECT_TRUE(scenesWindow.scOk);
    EXPECT_EQ(lab.sceneFile, WidenUtf8(file.string()));
    ASSERT_EQ(library.scList.size(), 1u);
    EXPECT_EQ(scenesWindow.scSel, 0);
    Frame();
    EXPECT_EQ(ColourAt(530, kRow0Y + 30), Rgb(0, 0, 128));  // the saved entry is shown selected

    SaveAs(L"a_b");
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « a_b » remplacée.");
    EXPECT_EQ(library.scList.size(), 1u);

    SaveAs(L" . . ");
    EXPECT_TRUE(fs::exists(Folder() / "Scene.gvl"));
    EXPECT_EQ(library.scList[size_t(scenesWindow.scSel)].name, L"Scene");
    EXPECT_EQ(platform.documentsChanged, 3);  // each save, so a page stores that file again
    EXPECT_EQ(platform.changedDocument, WidenUtf8((Folder() / "Scene.gvl").string()));
}

// A page hears only afterwards that the browser refused to keep a save, and has put the
// kept version back: the list shows what is kept and the line says so in red.
TEST_F(ScenesWindowTest, AChangeThePlatformDidNotKeepIsReportedInRed) {
    SaveAs(L"gardée");
    SaveAs(L"refusée");
    const std::wstring refused = WidenUtf8((Folder() / "refusée.gvl").string());
    fs::remove(Folder() / "refusée.gvl");
    ReportSceneNotKept(refused);
    EXPECT_EQ(scenesWindow.scMsg, L"Le navigateur n'a pas conservé « refusée » : la version précédente reste.");
    EXPECT_FALSE(scenesWindow.scOk);
    ASSERT_EQ(library.scList.size(), 1u);
    EXPECT_EQ(library.scList[0].name, L"gardée");
    EXPECT_EQ(scenesWindow.scSel, -1);
}

// Where nothing outlasts the page, the empty message line says so in red; a save's own message replaces it.
TEST_F(ScenesWindowTest, APlatformThatKeepsNothingSaysSo) {
    const auto redOnMessageLine = [] {
        for (int32_t x = 112; x < 400; ++x)
            for (int32_t y = 127; y < 140; ++y)
                if (ColourAt(x, y) == Rgb(200, 0, 0)) return true;
        return false;
    };
    Frame();
    EXPECT_FALSE(redOnMessageLine());
    platform.keepsDocuments = false;
    Frame();
    EXPECT_TRUE(redOnMessageLine());
    SaveAs(L"x");
    Frame();
    EXPECT_FALSE(redOnMessageLine());
}

// A pupil saves on Monday, starts the program on Tuesday and saves with the
// default name: the button asks "Remplacer ?" before Monday's scene is lost.
// Anything but a second click takes the question back; a scene saved or
// picked in this run, or a name typed, is replaced at once.
TEST_F(ScenesWindowTest, ASceneFromAnEarlierRunIsReplacedOnlyAfterASecondClick) {
    PutScene("Ma scène.gvl", 1, 86400);
    PutScene("autre.gvl", 2, 60);
    RefreshScenes();
    const fs::path monday = Folder() / "Ma scène.gvl";
    const std::string before = ReadFile(monday);
    ClickFrame(kSaveX, kSaveY);
    EXPECT_TRUE(scenesWindow.scReplace) << "the button reads \"Remplacer ?\"";
    EXPECT_EQ(ReadFile(monday), before);
    EXPECT_TRUE(scenesWindow.scMsg.empty());
    ClickRow(0);  // "autre": anything else cancels
    EXPECT_FALSE(scenesWindow.scReplace);
    Type(L"Ma scène");  // the pupil types the name back
    ClickFrame(kSaveX, kSaveY);
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « Ma scène » remplacée.") << "a typed name replaces at once";

    ResetScenesWindow();  // the next day's start
    PutScene("Ma scène.gvl", 1, 86400);
    RefreshScenes();
    Frame();
    ClickFrame(kSaveX, kSaveY);
    ClickFrame(kSaveX, kSaveY);
    EXPECT_FALSE(scenesWindow.scReplace);
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « Ma scène » remplacée.");
    EXPECT_NE(ReadFile(monday).find("SIM "), std::string::npos);
    ClickFrame(kSaveX, kSaveY);  // saved in this run: at once
    EXPECT_FALSE(scenesWindow.scReplace);
    EXPECT_EQ(platform.documentsChanged, 3);

    ClickRow(1);  // "autre", picked: replaced at once
    ClickFrame(kSaveX, kSaveY);
    EXPECT_FALSE(scenesWindow.scReplace);
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « autre » remplacée.");
}

// Return in the name box is the button: it saves, or asks "Remplacer ?" and keeps
// the keyboard in the box so that a second Return replaces.
TEST_F(ScenesWindowTest, ReturnInTheNameBoxSaves) {
    Type(L"Orbites");
    ASSERT_GE(ui.textFocus, 0);
    in.chars = L"\r";
    Frame();
    EXPECT_TRUE(fs::exists(Folder() / "Orbites.gvl"));
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « Orbites » enregistrée.");
    EXPECT_EQ(ui.textFocus, -1);

    ResetScenesWindow();  // the next day, with the default name
    PutScene("Ma scène.gvl", 1, 86400);
    ClickFrame(kNameX, kSaveY);
    in.chars = L"\r";
    Frame();
    EXPECT_TRUE(scenesWindow.scReplace);
    EXPECT_GE(ui.textFocus, 0) << "the box keeps the keyboard";
    in.chars = L"\r";
    Frame();
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « Ma scène » remplacée.");
    EXPECT_EQ(ui.textFocus, -1);
}

TEST_F(ScenesWindowTest, ALongNameIsCutInTheMessageOnly) {
    const std::wstring name(39, L'x');
    SaveAs(name.c_str());
    EXPECT_TRUE(fs::exists(Folder() / (NarrowUtf8(name) + ".gvl")));
    SaveAs(name.c_str());
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « " + name + L" » remplacée.");
}

TEST_F(ScenesWindowTest, AFailedSaveNamesTheFolderInRedAndChangesNothing) {
    library.scDir = WidenUtf8((home / "gone" / "Scenes").string());
    lab.sceneFile = L"/before.gvl";
    SaveAs(L"x");
    EXPECT_EQ(scenesWindow.scMsg, L"Échec de l'enregistrement dans " + library.scDir);
    EXPECT_FALSE(scenesWindow.scOk);
    EXPECT_EQ(lab.sceneFile, L"/before.gvl");
    EXPECT_EQ(platform.documentsChanged, 0);
    Frame();
    // The message line is drawn in red somewhere along its row.
    bool red = false;
    for (int32_t x = 112; x < 400 && !red; ++x)
        for (int32_t y = 127; y < 140 && !red; ++y) red = ColourAt(x, y) == Rgb(200, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(ScenesWindowTest, AFailedSaveKeepsTheEndOfALongFolderInSight) {
    library.scDir = WidenUtf8((home / std::string(100, 'd') / "Scenes").string());
    SaveAs(L"x");
    ASSERT_FALSE(scenesWindow.scOk);
    const int32_t maxW = kRect.r - kRect.l - 24;
    const std::wstring shown = FittedMessage(scenesWindow.scMsg, maxW);
    EXPECT_EQ(shown.rfind(std::wstring(kSaveFailedMsg) + L"...", 0), 0u) << NarrowUtf8(shown);
    EXPECT_EQ(shown.substr(shown.size() - 7), L"/Scenes");
    EXPECT_LT(TextWidth(shown, fonts.fB), maxW);
    EXPECT_EQ(FittedMessage(L"Scène supprimée.", 10), L"Scène supprimée.");
    Frame();
    // Nothing red is cut off at the window's right edge.
    for (int32_t x = kRect.r - 12; x < kRect.r - 4; ++x)
        for (int32_t y = 127; y < 140; ++y) EXPECT_NE(ColourAt(x, y), Rgb(200, 0, 0)) << x << "," << y;
}

// Root may write anything: the rule is checked as a throwaway user, in a child
// process that reports by its exit code which saves went wrong.
TEST_F(ScenesWindowTest, AFileTheUserMayNotWriteIsNotReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become a throwaway user";
    constexpr uid_t kUser = 54321;
    PutScene("lecture.gvl", 1);  // the user's own, read-only
    PutScene("autrui.gvl", 2);   // someone else's, writable by its owner only
    PutScene("mienne.gvl", 3);   // the user's own, writable: replaced as before
    const fs::path readOnly = Folder() / "lecture.gvl", theirs = Folder() / "autrui.gvl";
    const std::string before = ReadFile(readOnly), theirsBefore = ReadFile(theirs);
    chmod(readOnly.c_str(), 0444);
    chmod(theirs.c_str(), 0644);
    ASSERT_EQ(chown(readOnly.c_str(), kUser, kUser), 0);
    ASSERT_EQ(chown((Folder() / "mienne.gvl").c_str(), kUser, kUser), 0);
    ASSERT_EQ(chown(Folder().c_str(), kUser, kUser), 0);  // the user may create files beside them
    chmod(home.c_str(), 0755);
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0) _exit(100);
        int wrong = 0;
        const std::wstring failed = kSaveFailedMsg + SceneDir();
        SaveAs(L"lecture");
        if (scenesWindow.scOk || scenesWindow.scMsg != failed) wrong |= 1;
        SaveAs(L"autrui");
        if (scenesWindow.scOk || scenesWindow.scMsg != failed) wrong |= 2;
        SaveAs(L"mienne");
        if (!scenesWindow.scOk || scenesWindow.scMsg != L"Scène « mienne » remplacée.") wrong |= 4;
        _exit(wrong);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(readOnly), before);
    EXPECT_EQ(ReadFile(theirs), theirsBefore);
    EXPECT_EQ(fs::status(readOnly).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_NE(ReadFile(Folder() / "mienne.gvl").find("SIM "), std::string::npos);
}

TEST_F(ScenesWindowTest, WithNoSceneOnlyTheFolderButtonWorks) {
    EXPECT_TRUE(library.scList.empty());
    bool grey = false;  // the empty-list sentence
    for (int32_t x = 122; x < 300 && !grey; ++x)
        for (int32_t y = 177; y < 190 && !grey; ++y) grey = ColourAt(x, y) == Rgb(128, 128, 128);
    EXPECT_TRUE(grey);
    ClickFrame(kLoadX, kButtonY);
    ClickFrame(kDeleteX, kButtonY);
    EXPECT_EQ(scenesWindow.scConfirm, -1);
    EXPECT_TRUE(windowTable.wins[kWinScenes].open);
    ClickFrame(kFolderX, kButtonY);
    ASSERT_EQ(platform.openedFolders.size(), 1u);
    EXPECT_EQ(platform.openedFolders[0].folder, SceneDir());
    EXPECT_EQ(platform.openedFolders[0].selected, L"");
}

// Without xdg-open (xdg-utils is only recommended) the button says why nothing opened,
// in a line that fits the window.
TEST_F(ScenesWindowTest, AFileManagerThatCannotStartIsSaid) {
    platform.folderOpens = false;
    Frame();
    ClickFrame(kFolderX, kButtonY);
    ASSERT_EQ(platform.openedFolders.size(), 1u);
    EXPECT_FALSE(scenesWindow.scOk);
    EXPECT_EQ(scenesWindow.scMsg, L"Le dossier n'a pas pu s'ouvrir (installez xdg-utils).");
    EXPECT_LT(TextWidth(scenesWindow.scMsg, fonts.fB), kRect.r - kRect.l - 24);
}

// A page has no file manager: there the button downloads the selected scene, so it
// needs one; the desktop opens the folder either way.
TEST_F(ScenesWindowTest, TheFolderButtonCarriesTheSelectedScene) {
    PutScene("a.gvl", 1, 60);
    PutScene("b.gvl", 1);
    RefreshScenes();
    for (const bool fileManager : {true, false}) {
        SCOPED_TRACE(fileManager ? "desktop" : "page");
        platform.fileManager = fileManager;
        platform.openedFolders.clear();
        scenesWindow.scSel = -1;
        Frame();
        ClickFrame(kFolderX, kButtonY);
        ASSERT_EQ(platform.openedFolders.size(), fileManager ? 1u : 0u);
        if (fileManager) {
            EXPECT_EQ(platform.openedFolders[0].selected, L"");
        }
        ClickRow(1);
        ClickFrame(kFolderX, kButtonY);
        ASSERT_FALSE(platform.openedFolders.empty());
        EXPECT_EQ(platform.openedFolders.back().folder, SceneDir());
        EXPECT_EQ(platform.openedFolders.back().selected, SceneDir() + L"/a.gvl");
    }
}

TEST_F(ScenesWindowTest, ClickingARowSelectsItAndCopiesItsNameForReplacing) {
    PutScene("ancienne.gvl", 1, 120);
    PutScene("récente.gvl", 2);
    RefreshScenes();
    Frame();
    EXPECT_EQ(Names(), L"récente;ancienne;");
    ClickRow(1);
    EXPECT_EQ(scenesWindow.scSel, 1);
    EXPECT_STREQ(scenesWindow.scName, L"ancienne");
    ClickFrame(kSaveX, kSaveY);
    EXPECT_EQ(scenesWindow.scMsg, L"Scène « ancienne » remplacée.");
    EXPECT_EQ(library.scList[size_t(scenesWindow.scSel)].name, L"ancienne");
}

TEST_F(ScenesWindowTest, DeletingAsksForConfirmationAndAnotherRowCancelsIt) {
    PutScene("a.gvl", 1, 60);
    PutScene("b.gvl", 1);
    RefreshScenes();
    Frame();
    ClickRow(0);
    ClickFrame(kDeleteX, kButtonY);
    EXPECT_EQ(scenesWindow.scConfirm, 0);
    ClickRow(1);  // cancels: the middle button reads "Supprimer" again
    EXPECT_EQ(scenesWindow.scConfirm, -1);
    ClickFrame(kDeleteX, kButtonY);
    EXPECT_EQ(scenesWindow.scConfirm, 1);
    EXPECT_TRUE(fs::exists(Folder() / "a.gvl"));
    EXPECT_EQ(platform.documentsChanged, 0);
    ClickFrame(kDeleteX, kButtonY);  // "Confirmer ?"
    EXPECT_EQ(platform.documentsChanged, 1);
    EXPECT_EQ(platform.changedDocument, WidenUtf8((Folder() / "a.gvl").string()));
    EXPECT_FALSE(fs::exists(Folder() / "a.gvl"));
    EXPECT_TRUE(fs::exists(Folder() / "b.gvl"));
    EXPECT_EQ(scenesWindow.scMsg, L"Scène supprimée.");
    EXPECT_TRUE(scenesWindow.scOk);
    EXPECT_EQ(scenesWindow.scSel, -1);
    EXPECT_EQ(Names(), L"b;");
}

TEST_F(ScenesWindowTest, OnlyFilesOfTheSceneFolderAreEverDeleted) {
    PutScene("a.gvl", 1);
    RefreshScenes();
    const fs::path outside = home / "devoir.gvl";
    std::ofstream(outside) << "GVLSCENE 1\n";
    const fs::path nested = Folder() / "sub";
    fs::create_directory(nested);
    std::ofstream(nested / "x.gvl") << "GVLSCENE 1\n";
    const std::wstring inFolder = library.scList[0].path;
    const std::wstring tampered[] = {
        WidenUtf8(outside.string()),
        WidenUtf8((nested / "x.gvl").string()),
        SceneDir() + L"/../devoir.gvl",
        SceneDir() + L"/notes.txt",
    };
    for (const std::wstring& path : tampered) {
        library.scList[0].path = path;
        EXPECT_FALSE(DeleteListedScene(0)) << NarrowUtf8(path);
        EXPECT_EQ(scenesWindow.scMsg, L"Échec de la suppression.");
        EXPECT_FALSE(scenesWindow.scOk);
        RefreshScenes();
    }
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(nested / "x.gvl"));
    EXPECT_FALSE(DeleteListedScene(-1));
    EXPECT_FALSE(DeleteListedScene(1));
    EXPECT_EQ(library.scList[0].path, inFolder);
    EXPECT_TRUE(fs::exists(Folder() / "a.gvl"));
    EXPECT_EQ(platform.documentsChanged, 0);
}

TEST_F(ScenesWindowTest, AFileAlreadyGoneCountsAsDeleted) {
    PutScene("a.gvl", 1);
    RefreshScenes();
    fs::remove(Folder() / "a.gvl");
    EXPECT_TRUE(DeleteListedScene(0));
    EXPECT_EQ(scenesWindow.scMsg, L"Scène supprimée.");
    EXPECT_TRUE(library.scList.empty());
}

TEST_F(ScenesWindowTest, ADoubleClickLoadsTheSceneAndShowsTheLaboratory) {
    PutScene("trois.gvl", 3);
    RefreshScenes();
    Frame();
    ClickRow(0);
    DoubleClick(kRowX, kRow0Y + 10);
    Frame();
    EXPECT_EQ(world.bodies.size(), 3u);
    EXPECT_EQ(lab.hudMsg, L"Scène chargée : trois  (en pause - Lecture pour reprendre)");
    EXPECT_NEAR(lab.hudT, 6, 0.1);
    EXPECT_FALSE(windowTable.wins[kWinScenes].open);
    EXPECT_TRUE(TopIs(kWinLab));
    EXPECT_FALSE(lab.running);
}

// A name from an old Latin-1 stick: it loads and deletes as any other.
TEST_F(ScenesWindowTest, ASceneWhoseNameIsNotUtf8LoadsAndDeletes) {
    PutScene("caf\xE9.gvl", 2);
    RefreshScenes();
    Frame();
    ClickRow(0);
    ClickFrame(kLoadX, kButtonY);
    EXPECT_EQ(world.bodies.size(), 2u);
    EXPECT_EQ(NarrowUtf8(lab.hudMsg), "Scène chargée : caf\xEF\xBF\xBD  (en pause - Lecture pour reprendre)");
    OpenWin(kWinScenes);
    windowTable.wins[kWinScenes].rect = kRect;
    Frame();
    ClickRow(0);
    ClickFrame(kDeleteX, kButtonY);
    ClickFrame(kDeleteX, kButtonY);  // "Confirmer ?"
    EXPECT_EQ(scenesWindow.scMsg, L"Scène supprimée.");
    EXPECT_FALSE(fs::exists(Folder() / "caf\xE9.gvl"));
    EXPECT_TRUE(library.scList.empty());
}

TEST_F(ScenesWindowTest, AFileWithTooManyBodiesIsRefusedNamingTheLimit) {
    PutScene("foule.gvl", kMaxBodies + 1);
    RefreshScenes();
    world.bodies.resize(3);
    lab.running = false;  // three bodies at one point would merge
    Frame();
    ClickRow(0);
    ClickFrame(kLoadX, kButtonY);
    EXPECT_EQ(scenesWindow.scMsg, BodyLimitText());
    EXPECT_FALSE(scenesWindow.scOk);
    EXPECT_EQ(world.bodies.size(), 3u);
    EXPECT_TRUE(windowTable.wins[kWinScenes].open);
}

TEST_F(ScenesWindowTest, LoadButtonReportsAnUnreadableFileInTheWindow) {
    std::ofstream(Folder() / "abîmée.gvl") << "pas une scène\n";
    PutScene("bonne.gvl", 2, 60);
    RefreshScenes();
    world.bodies.clear();
    Frame();
    ClickRow(0);
    ASSERT_EQ(library.scList[0].name, L"abîmée");
    ClickFrame(kLoadX, kButtonY);
    EXPECT_EQ(scenesWindow.scMsg, L"Fichier illisible.");
    EXPECT_FALSE(scenesWindow.scOk);
    EXPECT_TRUE(windowTable.wins[kWinScenes].open);
    EXPECT_TRUE(world.bodies.empty());
    ClickRow(1);
    ClickFrame(kLoadX, kButtonY);
    EXPECT_EQ(world.bodies.size(), 2u);
    EXPECT_FALSE(windowTable.wins[kWinScenes].open);
}

TEST_F(ScenesWindowTest, ALongListScrollsAndRowsBelowTheViewAreNotClickable) {
    for (int i = 0; i < 12; ++i) PutScene("s" + std::to_string(10 + i) + ".gvl", 1, i);
    RefreshScenes();
    Frame();
    Frame();  // the scroll bar appears once the content height is known
    // Row 7 starts at 433 and is cut by the list's bottom (446); a click below the view does nothing.
    ClickFrame(kRowX, 450);
    EXPECT_EQ(scenesWindow.scSel, -1);
    in.mx = kRowX;
    in.my = 300;
    in.wheel = -120 * 4;
    Frame();
    EXPECT_GT(scenesWindow.scScroll.pos, 0);
    const int32_t pos = scenesWindow.scScroll.pos;
    ClickFrame(kRowX, kRow0Y + 10);
    EXPECT_EQ(scenesWindow.scSel, (10 + pos) / kRowH);
}

TEST(ShortenedFolder, KeepsTheEndOfATooWidePath) {
    const std::wstring path = L"/home/élève/Documents/Gravilune/Scenes";
    EXPECT_EQ(ShortenedFolder(path, 10000), path);
    const std::wstring cut = ShortenedFolder(path, 120);
    ASSERT_EQ(cut.compare(0, 3, L"..."), 0);
    const std::wstring rest = cut.substr(3);
    EXPECT_LT(TextWidth(rest, fonts.fN), 120);
    EXPECT_EQ(path.compare(path.size() - rest.size(), rest.size(), rest), 0);
    // One more character would not fit: the shortest cut that does.
    EXPECT_GE(TextWidth(path.substr(path.size() - rest.size() - 1), fonts.fN), 120);
    EXPECT_EQ(ShortenedFolder(path, 1), L"...e/Scenes");  // never fewer than 8 characters
}

}  // namespace

// A page shows no folder: where the scenes are kept, and a button that opens its file picker.
TEST_F(ScenesWindowTest, APageOffersItsFilePickerInsteadOfTheFolder) {
    platform.picksFiles = true;
    Frame();
    ClickFrame(470, 495);
    EXPECT_EQ(platform.filesPicked, 1);
    EXPECT_TRUE(platform.openedFolders.empty());
}
