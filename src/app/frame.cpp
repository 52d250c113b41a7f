#include "app/frame.h"

#include <cmath>

#include "app/commands.h"
#include "app/host_state.h"
#include "desktop/chrome.h"
#include "desktop/desktop.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/taskbar.h"
#include "desktop/wm.h"
#include "documents/follow.h"
#include "documents/measures_recorder.h"
#include "documents/scene_view.h"
#include "kit/draw.h"
#include "kit/widgets.h"
#include "lab/monitor_window.h"
#include "physics/energy_memo.h"
#include "physics/history.h"
#include "session/energy_run.h"
#include "session/state.h"
#include "session/time_step.h"

namespace {

EnergyMemo energyMemo;  // a paused world that nobody edits is measured once

// --- routing the mouse ---

// A press while a menu is open belongs to the menu: it chooses an item or only closes it.
void MenuPress(bool overMenu) {
    if (!in.lPress) return;
    in.lPress = false;
    if (!overMenu) {
        menuState.pop.open = false;
        return;
    }
    const int32_t item = PopItemAt(in.mx, in.my);
    if (item >= 0) ChooseItem(item);
}

int32_t WindowUnderMouse() {
    for (auto it = windowTable.zord.rbegin(); it != windowTable.zord.rend(); ++it) {
        const Win& w = windowTable.wins[*it];
        if (w.open && !w.minimized && w.rect.Contains(in.mx, in.my)) return *it;
    }
    return kHoverDesktop;
}

void RouteMouse() {
    windowTable.hoverWin = kHoverDesktop;
    if (modal.open) {
        windowTable.hoverWin = kHoverModal;
        return;
    }
    if (menuState.pop.open && menuState.pop.rect.Contains(in.mx, in.my)) {
        windowTable.hoverWin = kHoverMenu;
        MenuPress(true);
        if (modal.open) return;  // the item asked a question: the box has the mouse now
    } else {
        windowTable.hoverWin = in.my >= surface.H - kTaskbarH ? kHoverTaskbar : WindowUnderMouse();
        if (menuState.pop.open) MenuPress(false);
    }
    if (ChromeInput()) FitCamera();
}

// --- time and energy ---

void SampleTrails() {
    for (Body& b : world.bodies) {
        b.trailX[b.trailHead] = float(b.x);
        b.trailY[b.trailHead] = float(b.y);
        b.trailHead = (b.trailHead + 1) % kTrailLen;
        if (b.trailCount < kTrailLen) ++b.trailCount;
    }
}

// A field whose window was closed or minimised cannot show the keyboard's typing,
// so it must not keep taking it from the shortcuts.
void DropFocusOfHiddenField() {
    if (ui.textFocus < 0) return;
    const int32_t id = ui.textFocus / kWindowIdBase;
    if (id >= kWinCount || !windowTable.wins[id].open || windowTable.wins[id].minimized) ui.textFocus = -1;
}

// --- drawing ---

void DrawWindow(int32_t id) {
    Win& w = windowTable.wins[id];
    ui.hover = windowTable.hoverWin == id && !modal.open;
    ui.next = 0;
    ui.base = kWindowIdBase * id;
    DrawChrome(w, windowTable.focusWin == id);
    drawing.winClip = ClientRect(w);
    ui.clip = false;
    ApplyUiClip();
    if (const WinContents contents = windowTable.routines[id].contents) contents(w);
    ui.clip = false;
    ClearClip();
    if (w.resizable && !w.maximized) DrawSizeGrip(w.rect);
}

void DrawEverything() {
    DrawDesktop();
    // A window raised, opened or closed while drawing takes its new place next frame.
    int32_t visible[kWinCount];
    int32_t count = 0;
    for (int32_t id : windowTable.zord)
        if (count < kWinCount && windowTable.wins[id].open && !windowTable.wins[id].minimized) visible[count++] = id;
    for (int32_t i = 0; i < count; ++i) DrawWindow(visible[i]);
    DrawTaskbar();
    DrawPopup();
    DrawModal();
}

// The configuration a run keeps: the laws that shape the energy, the integrator left out since
// changing it continues the run with a ghost of the previous curve.
Laws RunLaws(const Laws& l) {
    Laws run = EnergyLaws(l);
    run.integrator = 0;
    return run;
}

RunPoint PointNow() {
    RunPoint p;
    p.t = world.t;
    p.ek = lab.stats.ek;
    p.ep = lab.stats.ep;
    MeasureSelected(p);
    return p;
}

void StartNewRun() {
    Stat& s = lab.stats;
    s.refCount = int32_t(world.bodies.size());
    s.refRestores = snapHistory.restores;
    s.hasRef = true;
    s.refLaws = world.laws();
    s.e0 = s.e;
    StartRun(PointNow(), s.e0, world.integrator, StepTime(world.timeScale));
}

// The run goes on: a step back cuts the curve back, a change of the number of bodies by the
// simulation is marked, another method turns the curve so far into the ghost.
void ContinueRun() {
    Stat& s = lab.stats;
    const int32_t count = int32_t(world.bodies.size());
    if (s.refRestores != snapHistory.restores) {
        s.refRestores = snapHistory.restores;
        CutRunBack(world.t);
    } else if (count != s.refCount) {
        MarkRunEvent(world.t, s.refCount, count);
    }
    s.refCount = count;
    const RunCurve& c = energyRun.curve;
    const double dt = StepTime(world.timeScale);
    if (world.integrator != c.integrator || dt != c.dt) ChangeMethod(world.integrator, dt);
    s.refLaws = world.laws();
    AddRunPoint(PointNow());
}

}  // namespace

void AdvanceTime() {
    HistPush();
    const int32_t n = SubSteps(world.timeScale);
    const double dt = StepTime(world.timeScale);
    RecordFrameStart(dt);
    for (int32_t i = 0; i < n; ++i) {
        world.step(dt);
        RecordStep();
    }
    RecordFrameEnd();
    SampleTrails();
    lab.stepOnce = false;
}

void SampleEnergy() {
    Stat& s = lab.stats;
    MeasureEnergy(world, energyMemo);
    const EnergySample& q = energyMemo.value;
    s.ek = q.ek, s.ep = q.ep, s.L = q.L, s.px = q.px, s.py = q.py, s.mass = q.mass;
    s.e = s.ek + s.ep;
    // A constant that is not a number never matches, so it starts a new run every frame. A step
    // back to before the run's start starts one too.
    const bool sameRun =
        s.refCount >= 0 && RunLaws(world.laws()) == RunLaws(s.refLaws) && !(world.t < energyRun.curve.t0);
    if (sameRun)
        ContinueRun();
    else
        StartNewRun();
}

void Frame() {
    ui.frameDt = hostState.dt;
    ui.fps = hostState.fps;
    BeginFrameInput();
    RouteMouse();
    for (const WinRoutines& r : windowTable.routines)
        if (r.beforeFrame) r.beforeFrame();
    if (lab.running || lab.stepOnce) AdvanceTime();
    TimeSelectedTurn();
    FollowCamera();
    SampleEnergy();
    if (lab.hudT > 0) lab.hudT -= hostState.dt;
    DrawEverything();
    DropFocusOfHiddenField();
    EndFrameInput();
}

void ResetFrame() {
    energyMemo = EnergyMemo{};
    InstallCommands();
}
