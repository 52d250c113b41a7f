#include <algorithm>
#include <climits>
#include <fstream>
#include <map>

#include "app/commands.h"
#include "app/state_dump.h"
#include "desktop/commands.h"
#include "documents/builtin.h"
#include "documents/scene_io.h"
#include "documents/scene_view.h"
#include "kit/font.h"
#include "kit/keys.h"
#include "physics/presets.h"
#include "test_desktop_fixture.h"
#include "test_helpers.h"

using Commands = DesktopTest;

TEST_F(Commands, OpenCommandsShowUnminimiseAndRaiseTheirWindow) {
    const struct {
        int32_t cmd, win;
    } cases[] = {{9, kWinLab},    {10, kWinProps}, {11, kWinMonitor}, {12, kWinLaws}, {13, kWinCalc},
                 {14, kWinTable}, {15, kWinExtra}, {16, kWinPowder},  {4, kWinScenes}};
    for (const auto& c : cases) {
        windowTable.wins[c.win].open = false;
        windowTable.wins[c.win].minimized = true;
        RunCmd(c.cmd);
        EXPECT_TRUE(windowTable.wins[c.win].open) << c.cmd;
        EXPECT_FALSE(windowTable.wins[c.win].minimized) << c.cmd;
        EXPECT_EQ(windowTable.focusWin, c.win) << c.cmd;
        EXPECT_TRUE(TopIs(c.win)) << c.cmd;
    }
    EXPECT_FALSE(windowTable.wins[kWinBody].open);  // follows the selection, never opened by a command
}

TEST_F(Commands, TimeControls) {
    RunCmd(kCmdPlayPause);
    EXPECT_FALSE(lab.running);
    RunCmd(kCmdPlayPause);
    EXPECT_TRUE(lab.running);
    RunCmd(kCmdStep);
    EXPECT_FALSE(lab.running);
    EXPECT_TRUE(lab.stepOnce);

    world.bodies.push_back(Body{});
    world.bodies[0].id = 1;
    world.t = 2;
    HistPush();
    world.bodies[0].x = 50;
    world.t = 3;
    lab.running = true;
    RunCmd(kCmdStepBack);
    EXPECT_FALSE(lab.running);
    EXPECT_FALSE(lab.stepOnce);
    EXPECT_EQ(world.bodies[0].x, 0);
    EXPECT_EQ(world.t, 2);
    EXPECT_TRUE(snapHistory.hist.empty());
}

TEST_F(Commands, BoxesAboutHelpAndQuit) {
    RunCmd(kCmdAbout);
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(modal.kind, 0);
    EXPECT_EQ(modal.title, L"À propos de Gravilune");
    EXPECT_NE(modal.text.find(L"1.0"), std::wstring::npos);
    EXPECT_NE(modal.text.find(L"MIT"), std::wstring::npos);
    RunCmd(kCmdHelp);
    EXPECT_EQ(modal.title, L"Commandes");
    EXPECT_EQ(modal.text, HelpText());
    RunCmd(kCmdQuit);
    EXPECT_EQ(modal.kind, 1);
    EXPECT_EQ(modal.title, L"Arrêter Gravilune");
}

TEST_F(Commands, TrailsCameraAndFullScreen) {
    world.bodies.resize(2);
    for (Body& b : world.bodies) b.trailCount = b.trailHead = 17;
    RunCmd(kCmdClearTrails);
    for (const Body& b : world.bodies) {
        EXPECT_EQ(b.trailCount, 0);
        EXPECT_EQ(b.trailHead, 0);
    }
    lab.cam = {40, 40, 9};
    RunCmd(kCmdFitCamera);
    EXPECT_EQ(lab.cam.x, 0);
    EXPECT_DOUBLE_EQ(lab.cam.zoom, std::min(912.0 / 900, 633.0 / 700));
    RunCmd(kCmdFullScreen);
    EXPECT_TRUE(platform.fullScreen);
}

namespace {

// Every file under `dir` with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path());
    return files;
}

}  // namespace

// An id without a row (a stale script's `cmd`, a gap in the numbering, a scene past
// the last) changes nothing: not the world, the windows, the boxes or any other
// dumped record, not the platform, not a file.
TEST_F(Commands, UnknownIdsChangeNothing) {
    LoadScene(2);
    lab.selId = world.bodies[1].id;
    std::filesystem::create_directories(home / "Documents/Gravilune/Scenes");
    std::ofstream((home / "Documents/Gravilune/Scenes/a.gvl").string()) << SceneFileText();
    LayoutAndFrame();
    const std::string state = DumpState();
    const auto files = FilesUnder(home);
    const std::wstring title = platform.title;
    const int32_t beyond = kCmdPowderClear + 1, sceneGap = kCmdScene + kSceneCount;
    const int32_t afterScenes = kCmdScene + kKeplerScene + 1;
    for (int32_t id : {int32_t{kCmdNone}, 35, beyond, 99, sceneGap, afterScenes, -1, -100, INT32_MIN, INT32_MAX}) {
        ASSERT_EQ(FindCommand(id), nullptr) << id << " has a row now: the test needs another unknown id";
        RunCmd(id);
        EXPECT_EQ(DumpState(), state) << id;
        EXPECT_EQ(FilesUnder(home), files) << id;
        EXPECT_EQ(platform.title, title) << id;
        EXPECT_FALSE(platform.fullScreen || platform.quitRequested) << id;
        EXPECT_TRUE(platform.openedFolders.empty() && platform.offeredFiles.empty()) << id;
        EXPECT_EQ(platform.documentsChanged + platform.filesPicked + platform.broughtToFront, 0) << id;
        EXPECT_TRUE(platform.sharedName.empty()) << id;
    }
}

// A file gone since (its USB stick removed) is said to be gone in the "Ouvrir une
// scène" box, and the world stays as it was: a built-in scene in its place would
// pass for the pupil's own.
TEST_F(Commands, RestartReadsTheSceneFileAgainOrSaysItHasGone) {
    LoadScene(2);
    const std::string path = (home / "binaire.gvl").string();
    std::ofstream(path) << SceneFileText();
    lab.curScene = 6;  // the file says 2; rebuilding from code would give the Coulomb atom
    lab.sceneFile = WidenUtf8(path);
    world.bodies.clear();
    lab.running = false;
    RunCmd(kCmdRestart);
    EXPECT_TRUE(lab.running);
    EXPECT_EQ(lab.sceneFile, WidenUtf8(path));
    EXPECT_EQ(world.bodies.size(), 5u);

    std::filesystem::remove(path);  // deleted meanwhile
    world.bodies.pop_back();        // the pupil's work since
    lab.running = false;
    RunCmd(kCmdRestart);
    EXPECT_FALSE(lab.running);
    EXPECT_EQ(lab.sceneFile, WidenUtf8(path));
    EXPECT_EQ(world.bodies.size(), 4u);
    ASSERT_TRUE(modal.open);
    EXPECT_EQ(modal.title, L"Ouvrir une scène");
    EXPECT_EQ(modal.text,
              L"Impossible d'ouvrir ce fichier :\n" + WidenUtf8(path) + L"\nLe fichier n'existe plus à cet endroit.");

    modal.open = false;
    lab.sceneFile.clear();  // a built-in scene is rebuilt from code
    lab.curScene = 6;
    RunCmd(kCmdRestart);
    EXPECT_EQ(world.bodies.size(), 8u);  // the Coulomb atom
}

TEST_F(Commands, SavedScenesCommandRescansTheFolder) {
    std::filesystem::create_directories(home / "Documents/Gravilune/Scenes");
    std::ofstream((home / "Documents/Gravilune/Scenes/a.gvl").string()) << "GVLSCENE 1\n";
    RunCmd(kCmdScenes);
    ASSERT_EQ(library.scList.size(), 1u);
    EXPECT_EQ(library.scList[0].name, L"a");
    EXPECT_TRUE(windowTable.wins[kWinScenes].open);
}

TEST_F(Commands, SceneCommandsLoadBuiltInScenes) {
    RunCmd(105);
    EXPECT_EQ(lab.curScene, 5);
    EXPECT_FALSE(world.gravity);
    EXPECT_TRUE(world.box);
    EXPECT_EQ(world.bodies.size(), 160u);
    RunCmd(100);
    EXPECT_EQ(lab.curScene, 0);
    EXPECT_TRUE(world.gravity);
    EXPECT_FALSE(world.box);
    EXPECT_TRUE(world.bodies.empty());
}

TEST_F(Commands, LoadingASceneResetsTheLaboratoryAroundIt) {
    lab.selId = 4;
    lab.running = false;
    lab.sceneFile = L"/tmp/x.gvl";
    SetMainTitle(L"x");
    lab.show = {true, true, false, false, false, false, 50, 2, 2};
    lab.stats.refCount = 3;
    world.bodies.resize(1);
    HistPush();

    LoadScene(7);
    EXPECT_TRUE(lab.show.grid);
    EXPECT_TRUE(lab.show.lens);
    EXPECT_TRUE(lab.show.stars);
    EXPECT_FALSE(lab.show.trails);  // the other switches are the user's
    EXPECT_EQ(lab.show.trailLen, 50);
    EXPECT_EQ(lab.selId, 0);
    EXPECT_TRUE(lab.running);
    EXPECT_EQ(lab.stats.refCount, -1);
    EXPECT_TRUE(snapHistory.hist.empty());
    EXPECT_TRUE(lab.sceneFile.empty());
    EXPECT_EQ(windowTable.wins[kWinLab].title, L"Laboratoire de physique - Gravilune");
    EXPECT_EQ(platform.title, L"Gravilune - Laboratoire de simulation");
    EXPECT_DOUBLE_EQ(lab.cam.zoom, std::min(912.0 / 1100, 633.0 / 800));

    LoadScene(1);
    EXPECT_FALSE(lab.show.grid);
    EXPECT_FALSE(lab.show.lens);
    EXPECT_EQ(world.nextId, 9);
}

// --- taskbar and desktop, through whole frames ---

using Taskbar = DesktopTest;

TEST_F(Taskbar, ButtonWidthsShareTheBarBetweenOpenWindows) {
    EXPECT_EQ(TaskButtonWidth(3, 1280), 150);
    EXPECT_EQ(TaskButtonWidth(10, 1280), 109);
    EXPECT_EQ(TaskButtonWidth(10, 320), 60);
    EXPECT_EQ(TaskButtonWidth(0, 1280), 150);
    EXPECT_EQ(92 + 9 * 60 + 60 - 2, 690);  // the last of ten 60 px buttons ends far past a 320 px clock
}

TEST_F(Taskbar, ClockShowsHoursAndMinutesOnTwoDigits) {
    EXPECT_EQ(ClockText(9, 5), L"09:05");
    EXPECT_EQ(ClockText(21, 5), L"21:05");
    EXPECT_EQ(ClockText(0, 0), L"00:00");
}

TEST_F(Taskbar, TheFocusedWindowsButtonMinimisesAndRestoresIt) {
    Click(150, 760);  // first button: the Laboratory, which has the focus
    Frame();
    EXPECT_TRUE(windowTable.wins[kWinLab].minimized);
    EXPECT_EQ(windowTable.focusWin, kWinProps);
    Click(150, 760);
    Frame();
    EXPECT_FALSE(windowTable.wins[kWinLab].minimized);
    EXPECT_EQ(windowTable.focusWin, kWinLab);
    EXPECT_TRUE(TopIs(kWinLab));
    Click(300, 760);  // second button: the properties window, raised
    Frame();
    EXPECT_EQ(windowTable.focusWin, kWinProps);
    EXPECT_FALSE(windowTable.wins[kWinProps].minimized);
}

TEST_F(Taskbar, StartMenuRunsItsItemsAndAnyOtherClickOnlyClosesIt) {
    Click(40, 760);
    Frame();
    ASSERT_TRUE(menuState.pop.open);
    EXPECT_EQ(menuState.pop.kind, kMenuStart);
    EXPECT_EQ(menuState.pop.rect.b, 772 - 29);
    EXPECT_EQ(menuState.pop.rect.H(), 302);

    // A click on another window only closes the menu.
    Click(1000, 300);
    Frame();
    EXPECT_FALSE(menuState.pop.open);
    EXPECT_EQ(windowTable.focusWin, kWinLab);

    Click(40, 760);
    Frame();
    const Rect calc = PopItemRect(4);
    Click(calc.l + 10, calc.t + 5);
    Frame();
    EXPECT_FALSE(menuState.pop.open);
    EXPECT_TRUE(windowTable.wins[kWinCalc].open);
    EXPECT_EQ(windowTable.focusWin, kWinCalc);
}

TEST_F(Taskbar, TheTaskbarIgnoresTheMouseUnderAMessageBox) {
    ShowMsg(L"Titre", L"Texte", 0);
    Click(150, 760);
    Frame();
    EXPECT_FALSE(windowTable.wins[kWinLab].minimized);
    Click(40, 760);
    Frame();
    EXPECT_FALSE(menuState.pop.open);
}

using DesktopIcons = DesktopTest;

TEST_F(DesktopIcons, DoubleClickRunsSingleClickSelectsBareDesktopDeselects) {
    windowTable.wins[kWinLab].minimized = true;  // uncover the icons
    MinWin(kWinLab);
    Click(40, 270);  // "Lois.txt"
    Frame();
    EXPECT_EQ(desk.selIcon, 3);
    EXPECT_FALSE(windowTable.wins[kWinLaws].open);
    DoubleClick(40, 270);
    Frame();
    EXPECT_TRUE(windowTable.wins[kWinLaws].open);
    EXPECT_EQ(windowTable.focusWin, kWinLaws);
    windowTable.wins[kWinLaws].open = false;
    Click(81, 50 - 42);  // the hit box's corner belongs to "Laboratoire"
    Frame();
    EXPECT_EQ(desk.selIcon, 0);
    Click(82, 50);
    Frame();
    EXPECT_EQ(desk.selIcon, -1);
    // The selected label is drawn on the highlight colour.
    Click(40, 130);
    Frame();
    EXPECT_EQ(ColourAt(42 - TextWidth(L"Propriétés", fonts.fN) / 2, 131), kHighlight);
}

TEST_F(DesktopIcons, AWindowOverAnIconTakesTheClick) {
    DoubleClick(40, 270);  // under the Laboratory window
    Frame();
    EXPECT_FALSE(windowTable.wins[kWinLaws].open);
    EXPECT_EQ(desk.selIcon, -1);
    EXPECT_EQ(windowTable.hoverWin, kWinLab);
}

// The menus, the keys and scripts read one row per command: a shortcut drawn in a
// menu is the key that runs it.
TEST_F(Commands, ShortcutsAreTheKeysTheMenusShow) {
    const struct {
        int32_t key, cmd;
        const wchar_t* menuLabel;
    } cases[] = {{kKeySpace, kCmdPlayPause, L"Lecture / Pause   (Espace)"},
                 {kKeyLeft, kCmdStepBack, L"Pas en arrière   (←)"},
                 {kKeyRight, kCmdStep, L"Pas en avant   (→)"},
                 {kKeyF11, kCmdFullScreen, L"Plein écran   (F11)"},
                 {'G', kCmdGrid, L"Grille espace-temps   (G)"},
                 {'L', kCmdLens, L"Lentille gravitationnelle   (L)"},
                 {'T', kCmdTrails, L"Traînées   (T)"},
                 {kKeyDelete, kCmdDeleteBody, L"Supprimer le corps sélectionné   (Suppr)"}};
    for (const auto& c : cases) {
        const Command* row = CommandForKey(c.key, kScopeGlobal);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->id, c.cmd);
        EXPECT_EQ(MenuLabel(*row), c.menuLabel);
    }
    EXPECT_EQ(CommandForKey(kKeyNone, kScopeGlobal), nullptr);
    EXPECT_EQ(CommandForKey('F', kScopeGlobal), nullptr) << "the powder window's key, not a global one";
    ASSERT_NE(FindCommand(kCmdQuit), nullptr);
    EXPECT_EQ(MenuLabel(*FindCommand(kCmdQuit)), L"Quitter");  // no shortcut, no brackets
}

TEST_F(Commands, SwitchCommandsInvertTheirValue) {
    const struct {
        int32_t cmd;
        bool* value;
    } cases[] = {{kCmdGrid, &lab.show.grid},
                 {kCmdLens, &lab.show.lens},
                 {kCmdStars, &lab.show.stars},
                 {kCmdTrails, &lab.show.trails},
                 {kCmdVectors, &lab.show.vectors}};
    for (const auto& c : cases) {
        const bool before = *c.value;
        RunCmd(c.cmd);
        EXPECT_EQ(*c.value, !before) << c.cmd;
        RunCmd(c.cmd);
        EXPECT_EQ(*c.value, before) << c.cmd;
    }
}

TEST_F(Commands, SaveAndOpenShowTheSavedScenes) {
    for (int32_t id : {kCmdSaveScene, kCmdOpenScene}) {
        windowTable.wins[kWinScenes].open = false;
        RunCmd(id);
        EXPECT_TRUE(windowTable.wins[kWinScenes].open) << id;
    }
}

TEST_F(Commands, OnlyBuiltInScenesHaveSceneCommands) {
    EXPECT_NE(FindCommand(kCmdScene + kSceneCount - 1), nullptr);
    lab.curScene = 3;
    RunCmd(kCmdScene + kSceneCount);
    EXPECT_EQ(lab.curScene, 3);
    EXPECT_TRUE(world.bodies.empty());
}

// Only a page has "Ouvrir un fichier .gvl…" and "Copier le lien de la scène": the desktop's menus stay as they are.
TEST_F(Commands, OpeningAFileAndSharingASceneArePageCommands) {
    EXPECT_EQ(FindCommand(kCmdOpenFile), nullptr);
    EXPECT_EQ(FindCommand(kCmdCopySceneLink), nullptr);
    platform.picksFiles = platform.sharesScenes = true;
    InstallCommands();
    ASSERT_NE(FindCommand(kCmdOpenFile), nullptr);
    ASSERT_NE(FindCommand(kCmdCopySceneLink), nullptr);
    EXPECT_EQ(MenuLabel(*FindCommand(kCmdOpenFile)), L"Ouvrir un fichier .gvl…");
    EXPECT_EQ(MenuLabel(*FindCommand(kCmdCopySceneLink)), L"Copier le lien de la scène");
    RunCmd(kCmdOpenFile);
    EXPECT_EQ(platform.filesPicked, 1);
    RunCmd(kCmdScene + 1);
    RunCmd(kCmdCopySceneLink);
    EXPECT_EQ(platform.sharedName, sceneNames[1]);
    EXPECT_EQ(platform.sharedText, SceneFileText());
}

namespace {

Command Row(int32_t id, int32_t key, int32_t scope) {
    Command c;
    c.id = id;
    c.key = key;
    c.scope = scope;
    return c;
}

}  // namespace

// Two rows must never answer one id, nor one press of a key: the table is then refused whole
// and the one before stays. One key may serve two scopes, but not a scope and every scope.
TEST_F(Commands, SetCommandsRefusesRowsThatClash) {
    const struct {
        const char* what;
        std::vector<Command> rows;
        bool accepted;
    } cases[] = {
        {"one id twice", {Row(1, 'A', kScopeGlobal), Row(1, 'B', kScopeGlobal)}, false},
        {"one key twice in a scope", {Row(1, 'A', kWinPowder), Row(2, 'A', kWinPowder)}, false},
        {"a key of every scope taken in one", {Row(1, 'A', kScopeAll), Row(2, 'A', kWinPowder)}, false},
        {"one key in two scopes", {Row(1, 'A', kScopeGlobal), Row(2, 'A', kWinPowder)}, true},
        {"rows without a key", {Row(1, kKeyNone, kScopeGlobal), Row(2, kKeyNone, kScopeGlobal)}, true},
    };
    for (const auto& c : cases) {
        InstallCommands();
        EXPECT_EQ(SetCommands(c.rows), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(CommandTable().size(), c.rows.size()) << c.what;
        } else {
            EXPECT_NE(FindCommand(kCmdQuit), nullptr) << c.what << ": the table before stays";
        }
    }
    // The same key finds its own scope's row in each scope.
    ASSERT_TRUE(SetCommands({Row(1, 'A', kScopeGlobal), Row(2, 'A', kWinPowder), Row(3, 'B', kScopeAll)}));
    EXPECT_EQ(CommandForKey('A', kScopeGlobal)->id, 1);
    EXPECT_EQ(CommandForKey('A', kWinPowder)->id, 2);
    EXPECT_EQ(CommandForKey('A', kWinCalc), nullptr);
    for (int32_t scope : {int32_t{kScopeGlobal}, int32_t{kWinPowder}, int32_t{kWinCalc}})
        EXPECT_EQ(CommandForKey('B', scope)->id, 3) << scope;
}

// The program's own rows pass, on a desktop and on a page with its two extra rows.
TEST_F(Commands, TheProgramsRowsAreAccepted) {
    for (const bool page : {false, true}) {
        platform.picksFiles = platform.sharesScenes = page;
        SetCommands({});
        InstallCommands();
        EXPECT_NE(FindCommand(kCmdPlayPause), nullptr) << page;
        EXPECT_EQ(FindCommand(kCmdCopySceneLink) != nullptr, page);
    }
}

// A command is disabled exactly where running it would change nothing, so a script, a
// key or a menu that reaches it behaves as before: a step back with no past and no time
// to stop, a deletion with nothing selected.
TEST_F(Commands, CommandsAreDisabledExactlyWhereTheyCannotAct) {
    const struct {
        bool history, run, step, enabled;
    } stepBack[] = {{false, false, false, false},
                    {true, false, false, true},
                    {false, true, false, true},
                    {false, false, true, true}};
    world.bodies.resize(1);
    for (const auto& c : stepBack) {
        ResetHistory();
        if (c.history) HistPush();
        lab.running = c.run;
        lab.stepOnce = c.step;
        EXPECT_EQ(CommandEnabled(kCmdStepBack), c.enabled) << c.history << c.run << c.step;
    }
    lab.selId = 0;
    EXPECT_FALSE(CommandEnabled(kCmdDeleteBody));
    lab.selId = 99;  // gone already: deleting still drops the selection
    EXPECT_TRUE(CommandEnabled(kCmdDeleteBody));
    RunCmd(kCmdDeleteBody);
    EXPECT_EQ(lab.selId, 0);
    EXPECT_FALSE(CommandEnabled(kCmdNone)) << "no row";
}

namespace {

int32_t probeRuns = 0;
bool probeEnabled = false;

}  // namespace

TEST_F(Commands, ADisabledCommandDoesNothingWhenRun) {
    Command probe = Row(500, kKeyNone, kScopeGlobal);
    probe.action = [](int32_t) { ++probeRuns; };
    probe.enabled = [] { return probeEnabled; };
    bool value = false;
    Command switchRow = Row(501, kKeyNone, kScopeGlobal);
    switchRow.toggle = &value;
    switchRow.enabled = probe.enabled;
    ASSERT_TRUE(SetCommands({probe, switchRow}));
    probeRuns = 0;
    for (const bool enabled : {false, true}) {
        probeEnabled = enabled;
        RunCmd(500);
        RunCmd(501);
        EXPECT_EQ(probeRuns, enabled ? 1 : 0);
        EXPECT_EQ(value, enabled);
    }
}

// The help text's shortcuts are read from the rows: their keys and hints, placed among the
// gestures described in words; a shortcut the layout does not place ends the text.
TEST_F(Commands, TheHelpTextListsTheShortcutsOfTheTable) {
    EXPECT_EQ(HelpText(),
              L"Flèches ← / → : pas en arrière / pas en avant     Scènes : bouton « Scènes » (menu Fichier)\n"
              L"Outil Corps : cliquer-glisser pour lancer un corps (lance-pierre)\n"
              L"Outil Sélection : cliquer un corps, le glisser pour le lancer\n"
              L"Clic droit / molette cliquée + glisser : déplacer la caméra\n"
              L"Molette : zoom        Espace : lecture / pause\n"
              L"Suppr : supprimer le corps sélectionné\n"
              L"En pause : la fenêtre « Propriétés du corps » permet de modifier le corps sélectionné\n"
              L"Menu Modes : Calculatrice, Tableau des corps, Outils supplémentaires (catalogue), "
              L"Poudre (bac à sable inspiré de Sablotin)\n"
              L"G : grille    L : lentille    T : traînées    F11 : plein écran");
    const std::wstring text = HelpText();
    for (const Command& c : CommandTable()) {
        if (c.key == kKeyNone || (c.scope != kScopeGlobal && c.scope != kScopeAll)) continue;
        EXPECT_NE(text.find(KeyName(c.key)), std::wstring::npos) << c.id;
        EXPECT_NE(text.find(c.hint), std::wstring::npos) << c.id;
        EXPECT_STRNE(c.hint, L"") << c.id;
    }

    std::vector<Command> rows = CommandTable();
    for (Command& c : rows)
        if (c.id == kCmdGrid) c.hint = L"quadrillage";
    Command extra = Row(500, 'Z', kScopeGlobal);
    extra.hint = L"zoom arrière";
    rows.push_back(extra);
    rows.push_back(Row(501, 'Y', kWinPowder));  // another scope's key is not the laboratory's
    ASSERT_TRUE(SetCommands(rows));
    const std::wstring after = HelpText();
    EXPECT_NE(after.find(L"G : quadrillage    L : lentille"), std::wstring::npos);
    EXPECT_EQ(after.substr(after.rfind(L'\n')), L"\nZ : zoom arrière");
}
