#include <algorithm>
#include <string>

#include "desktop/commands.h"
#include "kit/font.h"
#include "test_desktop_fixture.h"

// Menus are laid out by one rule: a margin above and below, then each item's own
// height, a separator's shorter than a command's.
class Menus : public DesktopTest {
protected:
    static constexpr int32_t kMargin = 2, kSeparatorH = 6;

    // The open menu's height by that rule, with commands `itemH` high.
    static int32_t RuleHeight(int32_t itemH) {
        int32_t height = 2 * kMargin;
        for (const MItem& item : menuState.pop.items) height += item.label.empty() ? kSeparatorH : itemH;
        return height;
    }
    // Draws the open menu alone and checks the drawing against its layout: it covers
    // its rectangle's rows exactly, each label lies inside its own item, each
    // separator's groove inside its own, and the items fill the space between the margins.
    static void ExpectDrawnAsLaidOut(const std::string& what, int32_t itemH) {
        constexpr uint32_t kUnpainted = 0x123456;
        ClearClip();
        Fill({0, 0, surface.W, surface.H}, kUnpainted);
        MoveTo(0, 0);
        DrawPopup();
        const int32_t x = PopItemRect(0).l + (PopItemRect(0).r - PopItemRect(0).l) / 2;
        int32_t top = 0, bottom = surface.H;
        while (top < surface.H && ColourAt(x, top) == kUnpainted) ++top;
        while (bottom > top && ColourAt(x, bottom - 1) == kUnpainted) --bottom;
        EXPECT_EQ(top, menuState.pop.rect.t) << what;
        EXPECT_EQ(bottom, menuState.pop.rect.b) << what;

        const int32_t last = int32_t(menuState.pop.items.size()) - 1;
        EXPECT_EQ(PopItemRect(0).t, menuState.pop.rect.t + kMargin) << what;
        EXPECT_EQ(PopItemRect(last).b, menuState.pop.rect.b - kMargin) << what;
        for (int32_t i = 0; i <= last; ++i) {
            const Rect r = PopItemRect(i);
            if (menuState.pop.items[i].label.empty()) {
                EXPECT_EQ(r.H(), kSeparatorH) << what << ", separator " << i;
                EXPECT_EQ(ColourAt(x, r.t + 2), kShadow) << what << ", separator " << i;
                continue;
            }
            EXPECT_EQ(r.H(), itemH) << what << ", item " << i;
            int32_t ink = 0, crossing = 0;
            for (int32_t col = r.l; col < r.r; ++col) {
                for (int32_t y = r.t; y < r.b; ++y) ink += ColourAt(col, y) == kBlack;
                crossing += ColourAt(col, r.t) != kFace || ColourAt(col, r.b - 1) != kFace;
            }
            EXPECT_GT(ink, 0) << what << ": no label drawn in item " << i;
            EXPECT_EQ(crossing, 0) << what << ": item " << i << "'s label crosses its edges";
        }
    }
};

TEST_F(Menus, PullDownMenusAreAsTallAsTheirItemsAndDrawnThatTall) {
    constexpr int32_t kItemH = 18;
    for (int32_t menu : {0, 1, 2, 3, 4, 5, 9}) {  // 9, out of range, gives "Aide"
        const std::string what = "menu " + std::to_string(menu);
        menuState.pop.kind = kMenuPullDown;
        BuildMenu(menu);
        FinishPopup(10, 40, false);
        ASSERT_TRUE(menuState.pop.open);
        ASSERT_FALSE(menuState.pop.items.empty()) << what;
        EXPECT_EQ(menuState.pop.rect.t, 40);
        EXPECT_EQ(menuState.pop.rect.H(), RuleHeight(kItemH)) << what;
        ExpectDrawnAsLaidOut(what, kItemH);
    }
}

TEST_F(Menus, WidthFollowsTheLongestLabelButNeverBelow120) {
    menuState.pop.kind = kMenuPullDown;
    BuildMenu(3);
    FinishPopup(10, 40, false);
    EXPECT_EQ(menuState.pop.rect.W(), TextWidth(L"Traînées vues depuis le corps suivi", fonts.fN) + 56);
    menuState.pop.items = {{L"A", 1, nullptr}};
    FinishPopup(10, 40, false);
    EXPECT_EQ(menuState.pop.rect.W(), 120);
}

TEST_F(Menus, StartMenuOpensUpwardsWithItsBanner) {
    menuState.pop.kind = kMenuStart;
    BuildStartMenu();
    FinishPopup(2, 743, true);
    constexpr int32_t kItemH = 26;
    const int32_t height = RuleHeight(kItemH);
    EXPECT_EQ(menuState.pop.rect.H(), height);
    EXPECT_EQ(menuState.pop.rect.b, 743);
    int32_t widest = 0;
    for (const MItem& item : menuState.pop.items) widest = std::max(widest, TextWidth(item.label, fonts.fN));
    EXPECT_EQ(menuState.pop.rect.W(), widest + 60 + 24);
    EXPECT_EQ(PopItemRect(0), (Rect{28, 743 - height + 2, menuState.pop.rect.r - 2, 743 - height + 28}));
    EXPECT_EQ(menuState.pop.items.back().cmd, kCmdQuit);
    // The separator after "Poudre" is 6 px high.
    EXPECT_EQ(PopItemRect(10).t, PopItemRect(9).t + 6);
    ExpectDrawnAsLaidOut("the Start menu", kItemH);
}

TEST_F(Menus, OnlyLabelledItemsAreHit) {
    menuState.pop.kind = kMenuPullDown;
    BuildMenu(2);
    FinishPopup(100, 100, false);
    const Rect sep = PopItemRect(4);
    EXPECT_EQ(PopItemAt(sep.l + 5, sep.t + 2), -1);
    EXPECT_EQ(PopItemAt(menuState.pop.rect.l + 1, menuState.pop.rect.t + 10), -1);  // the margin
    EXPECT_EQ(PopItemAt(menuState.pop.rect.l + 10, menuState.pop.rect.t + 2), 0);
    EXPECT_EQ(PopItemAt(menuState.pop.rect.l + 10, menuState.pop.rect.b - 3), 9);
}

// A greyed item is passed over like a separator: the mouse does not hit it, the arrow
// keys skip it, and choosing it leaves the menu open (the command's refusal is
// LabWindow.ADisabledCommandIsGreyedAndInertEverywhere's).
TEST_F(Menus, GreyedItemsCannotBeReachedOrChosen) {
    const auto never = [] { return false; };
    menuState.pop.kind = kMenuPullDown;
    menuState.pop.items = {{L"A", 0, nullptr}, {L"B", 0, nullptr, nullptr, never}, {L"C", 0, nullptr}};
    FinishPopup(100, 100, false);
    const Rect b = PopItemRect(1);
    EXPECT_EQ(PopItemAt(b.l + 5, b.t + 5), -1);
    MoveKeyItem(1);
    MoveKeyItem(1);
    EXPECT_EQ(menuState.pop.keyItem, 2);
    MoveKeyItem(-1);
    EXPECT_EQ(menuState.pop.keyItem, 0);
    ChooseItem(1);
    EXPECT_TRUE(menuState.pop.open);
}

TEST_F(Menus, ChoosingASwitchInvertsItAndClosesTheMenu) {
    menuState.pop.kind = kMenuPullDown;
    BuildMenu(3);
    FinishPopup(100, 100, false);
    ASSERT_EQ(menuState.pop.items[0].toggle, &lab.show.grid);
    ChooseItem(0);
    EXPECT_TRUE(lab.show.grid);
    EXPECT_FALSE(menuState.pop.open);
    menuState.pop.open = true;
    ChooseItem(0);
    EXPECT_FALSE(lab.show.grid);
}

TEST_F(Menus, SwitchItemsShowATickExactlyWhenOn) {
    menuState.pop.kind = kMenuPullDown;
    BuildMenu(3);
    FinishPopup(100, 100, false);
    MoveTo(0, 0);
    lab.show.grid = true;
    lab.show.lens = false;
    DrawPopup();
    // The tick's first bar starts at (L + 6, T + 5 + 2).
    const Rect grid = PopItemRect(0), lens = PopItemRect(1);
    EXPECT_EQ(ColourAt(grid.l + 6, grid.t + 7), kBlack);
    EXPECT_EQ(ColourAt(lens.l + 6, lens.t + 7), kFace);
    // The item under the mouse is highlighted and its tick turns white; a separator never is.
    MoveTo(grid.l + 40, grid.t + 1);
    DrawPopup();
    EXPECT_EQ(ColourAt(grid.r - 3, grid.t + 1), kHighlight);
    EXPECT_EQ(ColourAt(grid.l + 6, grid.t + 7), kWhite);
    const Rect sep = PopItemRect(5);
    MoveTo(sep.l + 40, sep.t + 1);
    DrawPopup();
    EXPECT_EQ(ColourAt(sep.l + 40, sep.t + 1), kFace);
    EXPECT_EQ(ColourAt(sep.l + 40, sep.t + 2), kShadow);
}

// The following and drift items run their commands and tick while their mode is on.
TEST_F(Menus, CommandItemsTickWhileTheirModeIsOn) {
    world.bodies = {Body{}};
    world.bodies[0].id = 4;
    lab.selId = 4;
    const struct {
        const wchar_t* label;
        const int32_t* mode;
        int32_t on;
    } cases[] = {{L"Suivre la sélection", &lab.follow, kFollowSelection},
                 {L"Suivre le centre de masse", &lab.follow, kFollowCentre},
                 {L"Dérive de l'énergie", &lab.monitorGraph, kGraphDrift}};
    for (const auto& c : cases) {
        menuState.pop.kind = kMenuPullDown;
        BuildMenu(3);
        FinishPopup(100, 100, false);
        MoveTo(0, 0);
        int32_t i = 0;
        while (i < int32_t(menuState.pop.items.size()) && menuState.pop.items[i].label != c.label) ++i;
        ASSERT_LT(i, int32_t(menuState.pop.items.size())) << "no item";
        const Rect r = PopItemRect(i);
        DrawPopup();
        EXPECT_EQ(ColourAt(r.l + 6, r.t + 7), kFace) << "no tick while off";
        ChooseItem(i);
        EXPECT_EQ(*c.mode, c.on);
        EXPECT_FALSE(menuState.pop.open);
        menuState.pop.open = true;
        DrawPopup();
        EXPECT_EQ(ColourAt(r.l + 6, r.t + 7), kBlack) << "a tick while on";
        ChooseItem(i);
        EXPECT_NE(*c.mode, c.on) << "choosing it again turns it off";
    }
}
