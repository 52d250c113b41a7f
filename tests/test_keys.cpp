// The keyboard's order of precedence: message box, text field, calculator,
// powder window, then the global shortcuts; and a key that acted never types.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "app/commands.h"
#include "app/input_events.h"
#include "app/reset.h"
#include "desktop/commands.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "kit/widgets.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/headless_platform.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "sandbox/powder_window.h"
#include "session/state.h"
#include "test_helpers.h"
#include "tools/calc.h"

namespace {

class Keys : public ::testing::Test {
protected:
    HeadlessPlatform plat;

    void SetUp() override {
        ResetProgram();
        SetPlatform(&plat);
        AddBody(1, 10);
        AddBody(2, 20);
    }
    void TearDown() override { SetPlatform(nullptr); }

    static void AddBody(int32_t id, double x) {
        Body b;
        b.id = id;
        b.x = x;
        world.bodies.push_back(b);
    }
    static void FocusWindow(int32_t id) {
        windowTable.wins[id].open = true;
        windowTable.wins[id].minimized = false;
        windowTable.focusWin = id;
    }
};

TEST_F(Keys, GlobalShortcutsAct) {
    struct Case {
        int32_t key;
        bool (*effect)();
    };
    const Case cases[] = {
        {kKeySpace, [] { return !lab.running; }}, {kKeyRight, [] { return !lab.running && lab.stepOnce; }},
        {'G', [] { return lab.show.grid; }},      {'L', [] { return lab.show.lens; }},
        {'T', [] { return !lab.show.trails; }},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_TRUE(OnKeyDown(c.key)) << c.key;
        EXPECT_TRUE(c.effect()) << "key " << c.key;
    }
    EXPECT_TRUE(OnKeyDown(kKeyF11));
    EXPECT_TRUE(plat.fullScreen);
    EXPECT_FALSE(OnKeyDown('Q'));  // not a shortcut: the character it types goes its normal way
}

TEST_F(Keys, LeftStepsBackThroughHistory) {
    world.t = 1.0;
    HistPush();
    world.t = 2.0;
    lab.stepOnce = true;
    OnKeyDown(kKeyLeft);
    EXPECT_FALSE(lab.running);
    EXPECT_FALSE(lab.stepOnce);
    EXPECT_EQ(world.t, 1.0);
    EXPECT_TRUE(snapHistory.hist.empty());
}

TEST_F(Keys, DeleteRemovesTheSelectionWithUndo) {
    lab.selId = 2;
    OnKeyDown(kKeyDelete);
    ASSERT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(world.bodies[0].id, 1);
    EXPECT_EQ(lab.selId, 0);
    ASSERT_EQ(snapHistory.hist.size(), 1u);
    EXPECT_EQ(snapHistory.hist.back().bodies.size(), 2u);

    OnKeyDown(kKeyDelete);  // nothing selected now: nothing happens, nothing recorded
    EXPECT_EQ(world.bodies.size(), 1u);
    EXPECT_EQ(snapHistory.hist.size(), 1u);
}

TEST_F(Keys, EscapeClosesTheMenuAndCancelsAnArmedPlacement) {
    menuState.pop.open = true;
    lab.armed = true;
    lab.prevTool = kToolEraser;
    lab.tool = kToolSelect;
    OnKeyDown(kKeyEscape);
    EXPECT_FALSE(menuState.pop.open);
    EXPECT_FALSE(lab.armed);
    EXPECT_EQ(lab.tool, 3);
}

TEST_F(Keys, MessageBoxSwallowsEveryKeyAndEscapeClosesIt) {
    ShowMsg(L"Arrêter Gravilune", L"Voulez-vous vraiment quitter le laboratoire ?", 1);
    for (int32_t key : {kKeySpace, kKeyF11, kKeyDelete, int32_t('G')}) EXPECT_TRUE(OnKeyDown(key));
    EXPECT_TRUE(lab.running);
    EXPECT_FALSE(plat.fullScreen);
    EXPECT_FALSE(lab.show.grid);
    EXPECT_TRUE(modal.open);
    OnKeyDown(kKeyEscape);
    EXPECT_FALSE(modal.open);
    EXPECT_FALSE(plat.quitRequested);
}

TEST_F(Keys, FocusedTextFieldGetsTheTextAndNoShortcutActs) {
    ui.textFocus = 1003;
    lab.selId = 1;
    PressKey(kKeySpace, L' ');
    PressKey('G', L'g');
    PressKey(kKeyDelete, 0);
    PressKey(kKeyLeft, 0);
    PressKey(kKeyBackspace, 8);
    EXPECT_EQ(in.chars, std::wstring(L" g\b"));
    EXPECT_TRUE(lab.running);
    EXPECT_FALSE(lab.show.grid);
    EXPECT_EQ(world.bodies.size(), 2u);
    EXPECT_TRUE(snapHistory.hist.empty());

    menuState.pop.open = true;
    PressKey(kKeyEscape, 27);  // only drops the focus: the menu stays open
    EXPECT_EQ(ui.textFocus, -1);
    EXPECT_TRUE(menuState.pop.open);
    EXPECT_EQ(in.chars, std::wstring(L" g\b"));
}

TEST_F(Keys, EscapeClosingAMessageBoxDoesNotAlsoReachTheTextField) {
    ui.textFocus = 1003;
    ShowMsg(L"Ouvrir une scène", L"Ce fichier n'est pas une scène Gravilune (.gvl).", 0);
    PressKey(kKeyEscape, 27);
    EXPECT_FALSE(modal.open);
    EXPECT_EQ(ui.textFocus, 1003);
    EXPECT_TRUE(in.chars.empty());

    ShowMsg(L"t", L"x", 0);
    OnChar(L'a');  // typing while the box is open goes nowhere
    EXPECT_TRUE(in.chars.empty());
}

TEST_F(Keys, CalculatorKeepsEveryKeyButFullScreen) {
    FocusWindow(kWinCalc);
    EXPECT_FALSE(OnKeyDown(kKeySpace));
    EXPECT_FALSE(OnKeyDown('G'));
    EXPECT_TRUE(lab.running);
    EXPECT_FALSE(lab.show.grid);
    EXPECT_TRUE(OnKeyDown(kKeyF11));
    EXPECT_TRUE(plat.fullScreen);
    PressKey(kKeySpace, L' ');
    PressKey(kKeyBackspace, 8);
    OnChar(L'7');
    EXPECT_EQ(calc.calcKeys, std::wstring(L" \b7"));
    EXPECT_TRUE(in.chars.empty());

    windowTable.wins[kWinCalc].minimized = true;  // a minimised calculator gives the keys back
    OnKeyDown(kKeySpace);
    EXPECT_FALSE(lab.running);
}

TEST_F(Keys, PowderWindowKeys) {
    FocusWindow(kWinPowder);
    powder.pg[5].type = 3;
    powder.pBooms.push_back({1, 1, 5});
    EXPECT_TRUE(OnKeyDown('C'));
    EXPECT_EQ(powder.pg[5].type, 0);
    EXPECT_TRUE(powder.pBooms.empty());

    const int32_t before = powder.pFrame;
    EXPECT_TRUE(OnKeyDown('F'));
    EXPECT_EQ(powder.pFrame, before + 1);

    powderWindow.pRun = true;
    EXPECT_TRUE(OnKeyDown(kKeySpace));
    EXPECT_FALSE(powderWindow.pRun);
    EXPECT_TRUE(lab.running);
    EXPECT_TRUE(OnKeyDown(kKeySpace));
    EXPECT_TRUE(powderWindow.pRun);
    OnKeyDown('F');  // a single step pauses the sandbox
    EXPECT_FALSE(powderWindow.pRun);

    EXPECT_FALSE(OnKeyDown('G'));  // the global shortcuts are off while the sandbox has the keyboard
    EXPECT_FALSE(lab.show.grid);
    EXPECT_TRUE(OnKeyDown(kKeyF11));
    EXPECT_TRUE(plat.fullScreen);

    windowTable.wins[kWinPowder].open = false;  // closed: back to the global keys
    OnKeyDown('G');
    EXPECT_TRUE(lab.show.grid);
}

int32_t ran[3] = {};

// The powder window's keys are rows of its scope, run through the table: whatever a row
// does is what its key does there, and the same key outside runs the global row.
TEST_F(Keys, PowderWindowKeysRunTheirScopesRows) {
    const struct {
        int32_t key, cmd;
    } cases[] = {{kKeySpace, kCmdPowderRun}, {'F', kCmdPowderStep}, {'C', kCmdPowderClear}};
    std::vector<Command> rows = CommandTable();
    for (Command& c : rows) {
        if (c.id == kCmdPowderRun) c.action = [](int32_t) { ++ran[0]; };
        if (c.id == kCmdPowderStep) c.action = [](int32_t) { ++ran[1]; };
        if (c.id == kCmdPowderClear) c.action = [](int32_t) { ++ran[2]; };
    }
    ASSERT_TRUE(SetCommands(rows));
    FocusWindow(kWinPowder);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Command* row = CommandForKey(cases[i].key, kWinPowder);
        ASSERT_NE(row, nullptr) << cases[i].key;
        EXPECT_EQ(row->id, cases[i].cmd);
        ran[i] = 0;
        EXPECT_TRUE(OnKeyDown(cases[i].key));
        EXPECT_EQ(ran[i], 1) << cases[i].key;
    }
    EXPECT_TRUE(lab.running) << "Space went to the sandbox's row only";
    windowTable.wins[kWinPowder].minimized = true;
    EXPECT_TRUE(OnKeyDown(kKeySpace));
    EXPECT_FALSE(lab.running);
    EXPECT_EQ(ran[0], 1);
    EXPECT_FALSE(OnKeyDown('C')) << "no global row has C";
}

bool deleteAllowed = false;
int32_t deletions = 0;

// A disabled command takes its key and does nothing; the key types nothing either.
TEST_F(Keys, ADisabledShortcutDoesNothing) {
    ASSERT_TRUE(InstallProbeCommand(
        kCmdDeleteBody, [](int32_t) { ++deletions; }, [] { return deleteAllowed; }));
    deletions = 0;
    for (const bool allowed : {false, true}) {
        deleteAllowed = allowed;
        EXPECT_TRUE(OnKeyDown(kKeyDelete));
        EXPECT_EQ(deletions, allowed ? 1 : 0);
    }
}

}  // namespace

TEST_F(Keys, ReturnAnswersAMessageBoxWithItsDefaultButton) {
    ShowMsg(L"Commandes", HelpText(), 0);
    EXPECT_TRUE(OnKeyDown(kKeyReturn));
    EXPECT_FALSE(modal.open);
    ShowMsg(L"Arrêter Gravilune", L"Voulez-vous vraiment quitter le laboratoire ?", 1);
    EXPECT_TRUE(OnKeyDown(kKeyReturn));
    EXPECT_FALSE(modal.open);
    EXPECT_TRUE(plat.quitRequested) << "\"Oui\" is the question's default";
}

// Every way of closing asks first: the window manager's close request opens the
// same question as "Fichier > Quitter" and quits only on "Oui".
TEST_F(Keys, TheWindowManagersCloseRequestAsksTheQuitQuestion) {
    OnCloseRequest();
    ASSERT_TRUE(modal.open);
    EXPECT_EQ(modal.kind, 1);
    EXPECT_EQ(modal.text, L"Voulez-vous vraiment quitter le laboratoire ?");
    EXPECT_FALSE(plat.quitRequested);
    OnCloseRequest();  // asked again while the question shows: still one question
    OnKeyDown(kKeyEscape);
    EXPECT_FALSE(modal.open);
    EXPECT_FALSE(plat.quitRequested);
    OnCloseRequest();
    OnKeyDown(kKeyReturn);
    EXPECT_TRUE(plat.quitRequested);
}

// F10 opens "Fichier" with its first item highlighted; the arrows walk the items
// (over separators, round the ends) and the menu bar, Return chooses, Escape and
// F10 close; the arrows no longer step the simulation while a menu is open.
TEST_F(Keys, F10AndTheArrowsDriveTheMenus) {
    FocusWindow(kWinLab);
    windowTable.wins[kWinLab].rect = {4, 4, 932, 740};
    world.t = 1;
    HistPush();
    EXPECT_TRUE(OnKeyDown(kKeyF10));
    ASSERT_TRUE(menuState.pop.open);
    EXPECT_EQ(menuState.pop.kind, kMenuPullDown);
    EXPECT_EQ(menuState.pop.menu, 0);
    EXPECT_EQ(menuState.pop.keyItem, 0);
    OnKeyDown(kKeyDown);
    EXPECT_EQ(menuState.pop.items[size_t(menuState.pop.keyItem)].cmd, kCmdSaveScene) << "the separator is skipped";
    OnKeyDown(kKeyUp);
    OnKeyDown(kKeyUp);
    EXPECT_EQ(menuState.pop.items[size_t(menuState.pop.keyItem)].cmd, kCmdQuit)
        << "up from the first item wraps to the last";
    OnKeyDown(kKeyLeft);
    EXPECT_EQ(menuState.pop.menu, kMenuCount - 1);
    OnKeyDown(kKeyRight);
    OnKeyDown(kKeyRight);
    EXPECT_EQ(menuState.pop.menu, 1);
    EXPECT_EQ(menuState.pop.keyItem, 0);
    EXPECT_EQ(snapHistory.hist.size(), 1u) << "left did not step back";
    EXPECT_FALSE(lab.stepOnce) << "right did not step";
    OnKeyDown(kKeyEscape);
    EXPECT_FALSE(menuState.pop.open);

    OnKeyDown(kKeyF10);
    OnKeyDown(kKeyF10);
    EXPECT_FALSE(menuState.pop.open) << "F10 closes what it opened";

    OnKeyDown(kKeyF10);
    OnKeyDown(kKeyUp);
    PressKey(kKeyReturn, 13);
    EXPECT_FALSE(menuState.pop.open);
    EXPECT_TRUE(modal.open) << "\"Quitter\" asks its question";
    EXPECT_FALSE(plat.quitRequested);
}

TEST_F(Keys, F10ReachesTheMenusFromAFieldOrTheCalculatorButNotWithoutTheLaboratory) {
    windowTable.wins[kWinLab].rect = {4, 4, 932, 740};
    ui.textFocus = 1003;
    EXPECT_TRUE(OnKeyDown(kKeyF10));
    EXPECT_TRUE(menuState.pop.open);
    EXPECT_EQ(ui.textFocus, -1);
    menuState.pop.open = false;
    FocusWindow(kWinCalc);
    PressKey(kKeyF10, 0);
    EXPECT_TRUE(menuState.pop.open);
    EXPECT_TRUE(calc.calcKeys.empty());
    menuState.pop.open = false;
    windowTable.wins[kWinLab].minimized = true;
    EXPECT_TRUE(OnKeyDown(kKeyF10));
    EXPECT_FALSE(menuState.pop.open);
}
