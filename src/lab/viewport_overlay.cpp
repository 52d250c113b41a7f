/*
 * Draws what lies over the world in the viewport, reading the shared state (lab, creation,
 * viewport, world, in) without changing it. The slingshot and the creation preview both follow the
 * gesture in creation.act: while a launch runs they sit on its start point, and otherwise the
 * preview follows the mouse. PreviewRadius turns the tool and template into a world radius. The
 * status lines sit at fixed offsets from vpRect's top and bottom.
 */
#include "lab/viewport_overlay.h"

#include <algorithm>
#include <cmath>

#include "kit/draw.h"
#include "kit/font.h"
#include "kit/widgets.h"
#include "lab/viewport.h"
#include "lab/viewport_input.h"
#include "physics/world.h"
#include "session/bodies.h"
#include "session/state.h"
#include "session/template.h"

namespace {

constexpr uint32_t kStatusColour = Rgb(0, 255, 120);
constexpr uint32_t kPauseColour = Rgb(255, 80, 80);
constexpr uint32_t kNoticeColour = Rgb(255, 240, 120);  // speed, preview name, notices
constexpr uint32_t kPromptColour = Rgb(120, 255, 160);
constexpr int32_t kPromptLen = 120;  // characters of the placement prompt
constexpr int32_t kStatusLen = 127;

// Status lines, from the viewport's left edge.
constexpr int32_t kTextX = 6;
constexpr int32_t kLineTop = 4, kLinePause = 20, kLinePrompt = 38;
constexpr int32_t kLineHudFromBottom = 20;

bool Launching() { return creation.act.mode == kGestureLaunch; }

// A non-zero selId whose body is no longer found counts as no selection.
bool SelectedBodyExists() { return lab.selId != 0 && SelectedBody() != nullptr; }

// The aim arrow is cut like any viewport line when it points far outside.
void AimArrow(const V2& s, const V2& tip) {
    // A negative inset grows vpRect by kViewportMin on every side. Only when both ends lie in that
    // band is the arrow drawn with its head; otherwise it is a clipped ViewLine without a head.
    const Rect near = Inset(viewport.vpRect, -kViewportMin, -kViewportMin, -kViewportMin, -kViewportMin);
    if (near.Contains(Trunc(s.x), Trunc(s.y)) && near.Contains(Trunc(tip.x), Trunc(tip.y))) {
        Arrow(s.x, s.y, tip.x, tip.y, pAim);
        return;
    }
    ViewLine(Trunc(s.x), Trunc(s.y), Trunc(tip.x), Trunc(tip.y), pAim);
}

}  // namespace

double PreviewRadius() {
    // A black hole template keeps its own mass, while the black hole tool with an ordinary
    // template uses kBlackHoleToolMass.
    if (lab.tool == kToolBlackHole || creation.tm.blackHole) {
        return HorizonRadius(creation.tm.blackHole ? creation.tm.m : kBlackHoleToolMass, world.G, world.c);
    }
    return creation.tm.autoSize ? MassRadius(creation.tm.m) : creation.tm.r;
}

void DrawSlingshot() {
    if (!Launching()) return;
    const V2 s = WorldToScreen(creation.act.start.x, creation.act.start.y);
    ViewLine(Trunc(s.x), Trunc(s.y), in.mx, in.my, pSel);
    // The tip mirrors the mouse through the launch point: with s = (100, 100) and the mouse at
    // (130, 90), the tip is (70, 110).
    AimArrow(s, {2 * s.x - in.mx, 2 * s.y - in.my});
    const V2 v = LaunchVelocity();
    const std::wstring speed = FormatCut(kStatusLen, L"v = %.0f", std::sqrt(v.x * v.x + v.y * v.y));
    T(Trunc(s.x) + 10, Trunc(s.y) - 16, speed, kNoticeColour, fonts.fM);
}

void DrawCreationPreview() {
    const bool aiming =
        creation.act.mode == kGestureNone && MouseInViewport() && (lab.tool == kToolBody || lab.tool == kToolBlackHole);
    if (!Launching() && !aiming) return;
    // Rounded to the nearest pixel, at least 2: a radius of 0.5 at zoom 3 gives floor(1.5 + 0.5) =
    // 2.
    const int32_t rp = std::max(2, Trunc(std::floor(PreviewRadius() * lab.cam.zoom + 0.5)));
    int32_t x = in.mx, y = in.my;
    if (Launching()) {
        const V2 s = WorldToScreen(creation.act.start.x, creation.act.start.y);
        x = Trunc(s.x), y = Trunc(s.y);
    }
    // The box spans 2·rp + 1 pixels, centred on (x, y).
    Ellipse({x - rp, y - rp, x + rp + 1, y + rp + 1}, pSel, kHollow);
    // The name is shown only while aiming, not during a launch, and only when it is not empty.
    if (aiming && creation.tm.name[0]) T(x + rp + 5, y - rp - 14, creation.tm.name, kNoticeColour, fonts.fN);
}

void DrawStatusText() {
    const int32_t x = viewport.vpRect.l + kTextX;
    const std::wstring status = FormatCut(kStatusLen, L"t = %.2f s    corps : %d    zoom : %.2f", world.t,
                                          int(world.bodies.size()), lab.cam.zoom);
    T(x, viewport.vpRect.t + kLineTop, status, kStatusColour, fonts.fM);
    if (!lab.running) {
        T(x, viewport.vpRect.t + kLinePause, L"** PAUSE **", kPauseColour, fonts.fM);
    } else if (SelectedBodyExists()) {
        T(x, viewport.vpRect.t + kLinePause, L"Pause pour modifier le corps sélectionné", kNoticeColour, fonts.fM);
    }
    if (lab.hudT > 0 && !lab.hudMsg.empty())
        T(x, viewport.vpRect.b - kLineHudFromBottom, lab.hudMsg, kNoticeColour, fonts.fM);
    // The prompt is cut to kPromptLen characters, so a long template name cannot overflow it.
    if (lab.armed) {
        const std::wstring prompt =
            FormatCut(kPromptLen, L"Cliquez sur le plateau pour placer : %ls   (Échap = annuler)", creation.tm.name);
        T(x, viewport.vpRect.t + kLinePrompt, prompt, kPromptColour, fonts.fM);
    }
}
