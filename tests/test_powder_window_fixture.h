// The powder window alone and on top of a clean 1280 x 772 desktop, with the
// sandbox paused unless a test runs it, and helpers that aim at board cells.
#pragma once

#include "test_desktop_fixture.h"

#include "app/window_contents.h"
#include "powder/grid.h"
#include "powder/step.h"
#include "sandbox/powder_board.h"
#include "sandbox/powder_window.h"
#include "test_helpers.h"

class PowderWindow : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        InstallWindowContents(kWinPowder);
        for (int32_t id = 0; id < kWinCount; ++id) windowTable.wins[id].open = false;
        OpenWin(kWinPowder);
        powderWindow.pRun = false;
        Frame();
    }
    static const Rect& Win9() { return windowTable.wins[kWinPowder].rect; }
    static PBoard Board() {
        const Rect& r = Win9();
        return PBoardLayout({r.l + 198, r.t + 59, r.r - 8, r.b - 8});
    }
    // The screen point in the middle of cell (x, y).
    static Pt CellPoint(int32_t x, int32_t y) {
        const PBoard b = Board();
        return {b.ox + x * b.s + b.s / 2, b.oy + y * b.s + b.s / 2};
    }
    static void MoveToCell(int32_t x, int32_t y) {
        const Pt p = CellPoint(x, y);
        MoveTo(p.x, p.y);
    }
};
