// Message boxes: geometry, buttons and the quit question.
#include <gtest/gtest.h>

#include "app/reset.h"
#include "desktop/modal.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"

namespace {

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        SetPlatform(&platform);
        Resize(1280, 772);
    }
    void TearDown() override { SetPlatform(nullptr); }
    static void Resize(int32_t w, int32_t h) {
        surface.cw = w, surface.ch = h, surface.scale = 1;
        MakeBackbuffer();
    }
    // Clicks at (x, y) in one frame, as the frame cycle would run the box.
    static void ClickFrame(int32_t x, int32_t y) {
        in.mx = x, in.my = y;
        in.lPress = in.lRelease = true;
        DrawModal();
        EndFrameInput();
    }
    HeadlessPlatform platform;
};

TEST_F(MessageBox, GeometryFollowsTheLineCountAndTheDesktop) {
    struct Case {
        int32_t w, h;
        const wchar_t* text;
        Rect box;
    } cases[] = {
        {1280, 772, L"Une ligne.", {420, 315, 860, 428}},
        {1280, 772, L"1\n2\n3\n4\n5\n6\n7\n8\n9", {420, 255, 860, 488}},
        // Wider than the desktop: the left edge stays on screen. a = -21: near the top.
        {320, 240, L"1\n2\n3\n4\n5\n6\n7\n8\n9", {0, 10, 440, 243}},
        {321, 240, L"", {0, 49, 440, 162}},
    };
    for (const Case& c : cases) {
        Resize(c.w, c.h);
        ShowMsg(L"Titre", c.text, 0);
        EXPECT_EQ(ModalRect(), c.box);
        DrawModal();  // a box wider than the desktop must draw safely
    }
}

TEST_F(MessageBox, DrawsFrameTitleBarAndIcon) {
    ShowMsg(L"À propos de Gravilune", L"Ligne un\nLigne deux", 0);
    DrawModal();
    const Rect b = ModalRect();
    auto at = [](int32_t x, int32_t y) { return surface.px[size_t(y) * surface.W + x]; };
    EXPECT_EQ(at(b.l, b.t), ToPixel(kWhite));
    EXPECT_EQ(at(b.r - 1, b.b - 1), ToPixel(kBlack));
    EXPECT_EQ(at(b.l + 4, b.t + 21), ToPixel(Rgb(0, 0, 128)));      // first band
    EXPECT_EQ(at(b.l + 435, b.t + 21), ToPixel(Rgb(0, 131, 207)));  // last band, t = 430/432
    EXPECT_EQ(at(b.l + 17, b.t + 53), ToPixel(kBlack));             // the icon's disc
}

TEST_F(MessageBox, OkClosesAndAReleaseOutsideKeepsItOpen) {
    ShowMsg(L"Commandes", L"Espace : lancer", 0);
    const Rect b = ModalRect();
    const int32_t okX = b.l + 220, okY = b.b - 20;
    in.mx = okX, in.my = okY, in.lDown = in.lPress = true;
    DrawModal(), EndFrameInput();
    in.mx = okX + 200, in.lDown = false, in.lRelease = true;
    DrawModal(), EndFrameInput();
    EXPECT_TRUE(modal.open);
    ClickFrame(okX, okY);
    EXPECT_FALSE(modal.open);
    EXPECT_FALSE(platform.quitRequested);
}

TEST_F(MessageBox, QuitQuestionEndsTheProgramOnlyOnOui) {
    ShowMsg(L"Arrêter Gravilune", L"Voulez-vous vraiment quitter le laboratoire ?", 1);
    Rect b = ModalRect();
    ClickFrame(b.l + 266, b.b - 20);  // "Non"
    EXPECT_FALSE(modal.open);
    EXPECT_FALSE(platform.quitRequested);
    ShowMsg(L"Arrêter Gravilune", L"Voulez-vous vraiment quitter le laboratoire ?", 1);
    b = ModalRect();
    ClickFrame(b.l + 174, b.b - 20);  // "Oui"
    EXPECT_FALSE(modal.open);
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(MessageBox, ANewMessageReplacesTheOpenOne) {
    ShowMsg(L"À propos de Gravilune", L"!", 0);
    ShowMsg(L"Ouvrir une scène", L"Ce fichier n'est pas une scène Gravilune (.gvl).", 0);
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(modal.title, L"Ouvrir une scène");
    ClickFrame(ModalRect().l + 220, ModalRect().b - 20);  // "OK"
    EXPECT_FALSE(modal.open) << "the replaced box does not come back";
}

// A failure that arrives while the quit question waits (a hand-over that cannot
// be opened) shows once the question is answered "Non"; "Oui" quits without it.
// The question over an information box brings the box back after "Non" too.
TEST_F(MessageBox, TheQuitQuestionAndAnInformationBoxWaitForEachOther) {
    const std::wstring failure = L"Impossible d'ouvrir ce fichier :\n/media/clé/Lune.gvl";
    for (const bool infoFirst : {false, true}) {
        SCOPED_TRACE(infoFirst ? "question over the box" : "box during the question");
        if (infoFirst) ShowMsg(L"Ouvrir une scène", failure, 0);
        ShowMsg(L"Arrêter Gravilune", L"Voulez-vous vraiment quitter le laboratoire ?", 1);
        if (!infoFirst) ShowMsg(L"Ouvrir une scène", failure, 0);
        EXPECT_EQ(modal.kind, 1);
        EXPECT_EQ(modal.title, L"Arrêter Gravilune");
        ClickFrame(ModalRect().l + 266, ModalRect().b - 20);  // "Non"
        ASSERT_TRUE(modal.open);
        EXPECT_EQ(modal.kind, 0);
        EXPECT_EQ(modal.text, failure);
        ClickFrame(ModalRect().l + 220, ModalRect().b - 20);  // "OK"
        EXPECT_FALSE(modal.open);
    }
    ShowMsg(L"Arrêter Gravilune", L"?", 1);
    ShowMsg(L"Ouvrir une scène", failure, 0);
    AnswerModal(true);
    EXPECT_FALSE(modal.open);
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(MessageBox, ALineWiderThanTheBoxWidensItAndKeepsTheButtonCentred) {
    const std::wstring wide(80, L'M');
    ShowMsg(L"Commandes", L"court\n" + wide, 0);
    const Rect b = ModalRect();
    EXPECT_GE(b.W(), 60 + TextWidth(wide));
    EXPECT_EQ(b.l, (surface.W - b.W()) / 2);
    const int32_t centre = (b.l + b.r) / 2;
    ClickFrame(centre, b.b - 20);  // "OK" sits in the middle of the wider box
    EXPECT_FALSE(modal.open);
}

TEST_F(MessageBox, ABoxWiderThanTheDesktopShowsItsTextStartAndKeepsOkInReach) {
    Resize(320, 240);
    const std::wstring wide(80, L'M');
    ShowMsg(L"Commandes", wide, 0);
    const Rect b = ModalRect();
    ASSERT_GT(b.W(), surface.W);
    EXPECT_EQ(b.l, 0) << "the line starts at the box's left, which stays on screen";
    ClickFrame(surface.W / 2, b.b - 20);  // "OK" sits in the middle of the desktop's share of the box
    EXPECT_FALSE(modal.open);
}

}  // namespace
