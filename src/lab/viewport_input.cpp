#include "lab/viewport_input.h"

#include <algorithm>
#include <cmath>

#include "desktop/windows.h"
#include "kit/widgets.h"
#include "lab/viewport.h"
#include "physics/history.h"
#include "physics/orbit.h"
#include "session/bodies.h"
#include "session/state.h"
#include "session/template.h"

namespace {

constexpr double kPickSlack = 4;  // px added to a body's radius when selecting or erasing
constexpr double kPickMin = 8;    // px: even a dot can be picked from this close
constexpr double kCreationPickMin = 6;
constexpr double kDragSmoothing = 0.5;  // weight of the newest move in the throw velocity
const wchar_t* const kBlackHoleName = L"Trou noir";

// --- starting gestures ---

// The world point under the cursor stays put while the scale changes.
void ZoomAtMouse() {
    const V2 anchor = ScreenToWorld(in.mx, in.my);
    lab.cam.zoom = std::clamp(lab.cam.zoom * std::pow(kZoomPerWheelUnit, in.wheel), kZoomMin, kZoomMax);
    const double cx = viewport.vpRect.l + 0.5 * viewport.vpRect.W(), cy = viewport.vpRect.t + 0.5 * viewport.vpRect.H();
    lab.cam.x = anchor.x - (in.mx - cx) / lab.cam.zoom;
    lab.cam.y = anchor.y - (in.my - cy) / lab.cam.zoom;
    in.wheel = 0;
}

void StartPan() {
    creation.act.mode = kGesturePan;
    creation.act.anchorX = in.mx;
    creation.act.anchorY = in.my;
}

void SelectAndGrab() {
    const int32_t i = PickBody(false);
    lab.selId = i >= 0 ? world.bodies[i].id : 0;
    if (i < 0) return;
    creation.act.mode = kGestureDrag;
    creation.act.dragId = lab.selId;
    creation.act.dragV = {};
    creation.act.pressX = in.mx;
    creation.act.pressY = in.my;
    creation.act.dragging = false;
}

void Erase() {
    const int32_t i = PickBody(false);
    if (i < 0) return;
    RemoveBody(world.bodies[i].id, History::Record);
}

// A click on a body selects it; elsewhere it starts a slingshot anchored in the
// world, unless the world is full (kMaxBodies).
void StartLaunch() {
    const int32_t i = PickBody(true);
    if (i >= 0) {
        lab.selId = world.bodies[i].id;
        return;
    }
    if (world.bodies.size() >= size_t(kMaxBodies)) {
        ShowBodyLimit();
        return;
    }
    creation.act.mode = kGestureLaunch;
    creation.act.start = ScreenToWorld(in.mx, in.my);
}

void StartTool() {
    switch (lab.tool) {
        case kToolSelect: SelectAndGrab(); break;
        case kToolEraser: Erase(); break;
        case kToolBody:
        case kToolBlackHole: StartLaunch(); break;
        default: break;
    }
}

// --- gestures in progress ---

void PanStep() {
    lab.cam.x -= (in.mx - creation.act.anchorX) / lab.cam.zoom;
    lab.cam.y -= (in.my - creation.act.anchorY) / lab.cam.zoom;
    creation.act.anchorX = in.mx;
    creation.act.anchorY = in.my;
}

// Until the mouse has moved kDragFrom px from the press, the gesture is a mere
// selection and leaves the body alone; a release then ends it without a throw.
bool DragHasBegun() {
    if (!creation.act.dragging && in.lDown)
        creation.act.dragging = std::hypot(in.mx - creation.act.pressX, in.my - creation.act.pressY) >= kDragFrom;
    return creation.act.dragging;
}

// The body follows the cursor; on release it keeps the smoothed speed of the last moves.
void DragStep() {
    Body* b = FindBody(world, creation.act.dragId);
    if (!b) {
        creation.act.mode = kGestureNone;
        return;
    }
    if (!DragHasBegun()) {
        if (!in.lDown) creation.act.mode = kGestureNone;
        return;
    }
    if (in.lDown) {
        const V2 p = ScreenToWorld(in.mx, in.my);
        creation.act.dragV.x = (1 - kDragSmoothing) * creation.act.dragV.x + kDragSmoothing * (p.x - b->x) / ui.frameDt;
        creation.act.dragV.y = (1 - kDragSmoothing) * creation.act.dragV.y + kDragSmoothing * (p.y - b->y) / ui.frameDt;
        b->x = p.x, b->y = p.y;
        b->vx = b->vy = 0;
        return;
    }
    V2 v = creation.act.dragV;
    const double speed = std::sqrt(v.x * v.x + v.y * v.y);
    if (speed > kThrowMax) v = {v.x * kThrowMax / speed, v.y * kThrowMax / speed};
    b->vx = v.x, b->vy = v.y;
    creation.act.mode = kGestureNone;
}

// A slingshot shorter than kClickBelow on screen is a click: the body starts
// at rest, or on a circular orbit when the template asks for one.
V2 ReleaseVelocity() {
    const V2 s = WorldToScreen(creation.act.start.x, creation.act.start.y);
    if (std::hypot(s.x - in.mx, s.y - in.my) >= kClickBelow) return LaunchVelocity();
    V2 v;
    if (creation.tm.autoOrbit && !creation.tm.fixed && world.gravity)
        CircularOrbit(creation.act.start.x, creation.act.start.y, 0, v.x, v.y);
    return v;
}

// The template gives the body its properties; the tool decides mass and kind.
void GiveSizeAndKind(Body& b, double m, bool black) {
    ApplyToBody(b);
    b.blackHole = black;
    b.m = m;
    if (black) {
        b.manualSize = false;
        b.r = HorizonRadius(m, world.G, world.c);
        if (!b.name[0]) SetBodyName(b, kBlackHoleName);
    } else if (creation.tm.autoSize) {
        b.manualSize = false;
        b.r = MassRadius(m);
    } else {
        b.manualSize = true;
        b.r = creation.tm.r;
    }
}

void Launch() {
    const bool blackTool = lab.tool == kToolBlackHole && !creation.tm.blackHole;
    const double m = blackTool ? kBlackHoleToolMass : creation.tm.m;
    const bool black = blackTool || creation.tm.blackHole;
    const V2 v = ReleaseVelocity();
    HistPush();
    Body b;
    b.id = TakeNextId(world);
    b.x = creation.act.start.x, b.y = creation.act.start.y;
    b.vx = v.x, b.vy = v.y;
    b.q = creation.tm.q;
    GiveSizeAndKind(b, m, black);
    world.bodies.push_back(b);
    InvalidateEnergyRef();  // a body the user adds starts a new run; one that merges does not
    lab.selId = b.id;
    creation.act.mode = kGestureNone;
    if (lab.autoPause) lab.running = false;
    if (lab.armed) {
        lab.armed = false;
        lab.tool = kToolSelect;
    }
}

}  // namespace

bool MouseInViewport() { return ui.hover && viewport.vpRect.Contains(in.mx, in.my); }

int32_t PickBody(bool forCreation) {
    int32_t best = -1;
    double bestD2 = 0;
    for (int32_t i = 0; i < int32_t(world.bodies.size()); ++i) {
        const Body& b = world.bodies[i];
        const V2 s = WorldToScreen(b.x, b.y);
        const double dx = s.x - in.mx, dy = s.y - in.my, d2 = dx * dx + dy * dy;
        const double rs = b.r * lab.cam.zoom;
        const double reach = forCreation ? std::max(kCreationPickMin, rs) : std::max(kPickMin, rs + kPickSlack);
        if (d2 < reach * reach && (best < 0 || d2 < bestD2)) {
            best = i;
            bestD2 = d2;
        }
    }
    return best;
}

V2 LaunchVelocity() {
    const V2 m = ScreenToWorld(in.mx, in.my);
    return {2 * (creation.act.start.x - m.x), 2 * (creation.act.start.y - m.y)};
}

void HandleViewportInput() {
    if (MouseInViewport()) {
        if (in.wheel != 0) ZoomAtMouse();
        if (in.rPress && creation.act.mode == kGestureNone) StartPan();
        if (in.lPress && creation.act.mode == kGestureNone) StartTool();
    }
    switch (creation.act.mode) {
        case kGesturePan:
            if (in.rDown)
                PanStep();
            else
                creation.act.mode = kGestureNone;
            break;
        case kGestureDrag: DragStep(); break;
        case kGestureLaunch:
            if (!in.lDown) Launch();
            break;
        default: break;
    }
}
