// Feeds arbitrary bytes to ParseScene. Whatever it accepts must be a scene of
// finite numbers, and formatting that scene then reading it again must give it back.
// Everything stays in memory: no file, no program state.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <unordered_set>

#include "physics/body_fields.h"
#include "scenes/scene_file.h"

namespace {

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "scene file fuzz: %s\n", what);
    abort();
}

void RequireFinite(const SceneRecord& s) {
    for (const LawField& f : kLawFields)
        if (f.kind == LawKind::kConstant) Require(std::isfinite(s.laws.*f.constant), "a law is not finite");
    for (double v : {s.t, s.cam.x, s.cam.y, s.cam.zoom, s.show.trailLen, s.show.curvature, s.show.lensForce})
        Require(std::isfinite(v), "the time, the camera or the display is not finite");
    for (const Body& b : s.bodies)
        for (const BodyField& f : kBodyFields)
            if (f.kind == BodyFieldKind::kNumber) Require(std::isfinite(b.*f.number), "a body is not finite");
}

// Two bodies with one identifier would be picked and measured as one, and the next
// identifier must never wrap.
void RequireDistinctIdentifiers(const SceneRecord& s) {
    std::unordered_set<int32_t> seen;
    for (const Body& b : s.bodies)
        Require(IsUsableId(b.id) && seen.insert(b.id).second, "an identifier is repeated or unusable");
    Require(s.nextId > 0 && s.nextId <= kMaxBodyId + 1, "the next identifier is out of range");
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// The time is written with six decimals and the display doubles with six digits.
bool Close(double a, double b, double rel, double abs) {
    return std::fabs(a - b) <= rel * std::fmax(std::fabs(a), std::fabs(b)) + abs;
}

void RequireSameBodies(const SceneRecord& a, const SceneRecord& b) {
    Require(a.bodies.size() == b.bodies.size(), "body count changed");
    for (size_t i = 0; i < a.bodies.size(); ++i) {
        const Body &p = a.bodies[i], &q = b.bodies[i];
        for (const BodyField& f : kBodyFields) {
            switch (f.kind) {
                case BodyFieldKind::kInteger: Require(p.*f.integer == q.*f.integer, "a body's integers changed"); break;
                case BodyFieldKind::kNumber: Require(Same(p.*f.number, q.*f.number), "a body's numbers changed"); break;
                case BodyFieldKind::kFlag: Require(p.*f.flag == q.*f.flag, "a body's flags changed"); break;
            }
        }
        Require(std::wcsncmp(p.name, q.name, kBodyNameLen) == 0, "a body's name changed");
    }
}

// Constants bit for bit: == would let a zero come back with the other sign.
void RequireSameLaws(const Laws& a, const Laws& b) {
    for (const LawField& f : kLawFields) {
        switch (f.kind) {
            case LawKind::kSwitch: Require(a.*f.sw == b.*f.sw, "a switch changed"); break;
            case LawKind::kMode: Require(a.*f.mode == b.*f.mode, "a mode changed"); break;
            case LawKind::kConstant: Require(Same(a.*f.constant, b.*f.constant), "a constant changed"); break;
        }
    }
}

void RequireSameScene(const SceneRecord& sa, const SceneRecord& sb) {
    RequireSameBodies(sa, sb);
    RequireSameLaws(sa.laws, sb.laws);
    Require(sa.nextId == sb.nextId && sa.scene == sb.scene, "the next identifier or the scene number changed");
    const Camera &ca = sa.cam, &cb = sb.cam;
    Require(Same(ca.x, cb.x) && Same(ca.y, cb.y) && Same(ca.zoom, cb.zoom), "the camera changed");
    Require(Close(sa.t, sb.t, 4e-16, 1e-6), "the time drifted");
    const Show &wa = sa.show, &wb = sb.show;
    Require(wa.grid == wb.grid && wa.lens == wb.lens && wa.stars == wb.stars && wa.vectors == wb.vectors &&
                wa.trails == wb.trails && wa.names == wb.names,
            "a display switch changed");
    Require(Close(wa.trailLen, wb.trailLen, 1e-5, 1e-300) && Close(wa.curvature, wb.curvature, 1e-5, 1e-300) &&
                Close(wa.lensForce, wb.lensForce, 1e-5, 1e-300),
            "a display value drifted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SceneParse first = ParseScene({reinterpret_cast<const char*>(data), size}, SceneRecord{});
    if (!first.ok) return 0;
    RequireFinite(first.scene);
    RequireDistinctIdentifiers(first.scene);

    const std::string text = FormatScene(first.scene);
    const SceneParse again = ParseScene(text, SceneRecord{});
    Require(again.ok, "a formatted scene does not read");
    RequireSameScene(first.scene, again.scene);
    return 0;
}
