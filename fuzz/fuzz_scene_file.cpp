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
#include <type_traits>
#include <unordered_set>

#include "physics/body_fields.h"
#include "scenes/scene_file.h"
#include "session/show_fields.h"

namespace {

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "scene file fuzz: %s\n", what);
    abort();
}

// Whether every number among the table's fields of `record` is finite.
template <class Record, size_t N, class Object>
bool NumbersFinite(const Field<Record> (&table)[N], const Object& record) {
    for (const Field<Record>& f : table)
        if (f.kind == FieldKind::kNumber && !std::isfinite(record.*f.number)) return false;
    return true;
}

void RequireFinite(const SceneRecord& s) {
    Require(NumbersFinite(kLawFields, s.laws), "a law is not finite");
    Require(NumbersFinite(kShowFields, s.show), "the display is not finite");
    for (double v : {s.t, s.cam.x, s.cam.y, s.cam.zoom})
        Require(std::isfinite(v), "the time or the camera is not finite");
    for (const Body& b : s.bodies) Require(NumbersFinite(kBodyFields, b), "a body is not finite");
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

// The first field of the table whose values in `a` and `b` differ, numbers compared with
// `sameNumber` and the rest with ==; null when every field is the same.
template <class Record, size_t N, class Object, class SameNumber>
const char* ChangedField(const Field<Record> (&table)[N], const Object& a, const Object& b, SameNumber sameNumber) {
    for (const Field<Record>& f : table) {
        const bool same = VisitMember(f, [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), double Record::*>)
                return sameNumber(a.*member, b.*member);
            else
                return a.*member == b.*member;
        });
        if (!same) return f.name;
    }
    return nullptr;
}

void RequireUnchanged(const char* field, const char* what) {
    if (!field) return;
    std::fprintf(stderr, "scene file fuzz: %s changed: %s\n", what, field);
    abort();
}

// Numbers bit for bit: == would let a zero come back with the other sign.
void RequireSameBodies(const SceneRecord& a, const SceneRecord& b) {
    Require(a.bodies.size() == b.bodies.size(), "body count changed");
    for (size_t i = 0; i < a.bodies.size(); ++i) {
        const Body &p = a.bodies[i], &q = b.bodies[i];
        RequireUnchanged(ChangedField(kBodyFields, p, q, Same), "a body's field");
        Require(std::wcsncmp(p.name, q.name, kBodyNameLen) == 0, "a body's name changed");
    }
}

// The display doubles are written with six digits.
bool CloseDisplay(double a, double b) { return Close(a, b, 1e-5, 1e-300); }

void RequireSameScene(const SceneRecord& sa, const SceneRecord& sb) {
    RequireSameBodies(sa, sb);
    RequireUnchanged(ChangedField(kLawFields, sa.laws, sb.laws, Same), "a law");
    Require(sa.nextId == sb.nextId && sa.scene == sb.scene, "the next identifier or the scene number changed");
    const Camera &ca = sa.cam, &cb = sb.cam;
    Require(Same(ca.x, cb.x) && Same(ca.y, cb.y) && Same(ca.zoom, cb.zoom), "the camera changed");
    Require(Close(sa.t, sb.t, 4e-16, 1e-6), "the time drifted");
    RequireUnchanged(ChangedField(kShowFields, sa.show, sb.show, CloseDisplay), "a display setting");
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
