#include "scenes/scene_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "physics/body_fields.h"
#include "platform/number_chars.h"
#include "platform/utf8.h"
#include "scenes/text_scan.h"

namespace {

constexpr char kSignature[] = "GVLSCENE";
constexpr size_t kSignatureLen = 8;
constexpr int kLineBytes = 2048;  // 2047 bytes of a line and the terminating zero; longer lines continue
constexpr int kPeekBytes = 256;   // the line buffer of the INFO peek: 255 bytes of a line
constexpr size_t kNameChars = kBodyNameLen - 1;

// ---- writing ------------------------------------------------------------

// Formats exactly as printf does in the C locale.
void PutReal(std::string& out, double v, std::chars_format format, int precision) {
    out += WriteDouble(v, format, precision);
}
void Put17(std::string& out, double v) { PutReal(out, v, std::chars_format::general, 17); }
void PutInt(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
void PutFlag(std::string& out, bool v) { out += v ? '1' : '0'; }

std::wstring NameOf(const Body& b) { return std::wstring(b.name, wcsnlen(b.name, kBodyNameLen)); }

void PutLaws(std::string& out, const Laws& laws) {
    out += "PARAMS ";
    for (const LawField& f : kLawFields) {
        if (&f != kLawFields) out += ' ';
        switch (f.kind) {
            case LawKind::kSwitch: PutFlag(out, laws.*f.sw); break;
            case LawKind::kMode: PutInt(out, laws.*f.mode); break;
            case LawKind::kConstant: Put17(out, laws.*f.constant); break;
        }
    }
    out += '\n';
}

void PutShow(std::string& out, const Show& s) {
    out += "SHOW ";
    for (bool sw : {s.grid, s.lens, s.stars, s.vectors, s.trails, s.names}) PutFlag(out, sw), out += ' ';
    PutReal(out, s.trailLen, std::chars_format::general, 6), out += ' ';
    PutReal(out, s.curvature, std::chars_format::general, 6), out += ' ';
    PutReal(out, s.lensForce, std::chars_format::general, 6);
    out += '\n';
}

// An empty name still leaves the separating space before the line feed.
void PutBody(std::string& out, const Body& b) {
    out += 'B';
    for (const BodyField& f : kBodyFields) {
        out += ' ';
        switch (f.kind) {
            case BodyFieldKind::kInteger: PutInt(out, b.*f.integer); break;
            case BodyFieldKind::kNumber: Put17(out, b.*f.number); break;
            case BodyFieldKind::kFlag: PutFlag(out, b.*f.flag); break;
        }
    }
    out += ' ';
    out += NarrowUtf8(NameOf(b));
    out += '\n';
}

// ---- reading ------------------------------------------------------------

// A value that is not a finite number counts as a field that could not be read:
// one nan would otherwise spread through every body at the first step.
bool ReadFinite(TextScan& in, double& v) { return in.Real(v) && std::isfinite(v); }

bool ReadInts(TextScan& in, int32_t* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!in.Int(v[i])) return false;
    return true;
}
bool ReadFinites(TextScan& in, double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!ReadFinite(in, v[i])) return false;
    return true;
}

bool ReadLaw(TextScan& in, const LawField& f, Laws& laws) {
    int32_t v;
    switch (f.kind) {
        case LawKind::kSwitch:
            if (!in.Int(v)) return false;
            laws.*f.sw = v != 0;
            return true;
        case LawKind::kMode: return in.Int(laws.*f.mode);
        case LawKind::kConstant: return ReadFinite(in, laws.*f.constant);
    }
    return false;
}

// The whole line or nothing.
bool ReadLaws(const char* text, Laws& out) {
    TextScan in{text};
    Laws read = out;
    for (const LawField& f : kLawFields)
        if (!ReadLaw(in, f, read)) return false;
    out = WithinInterfaceRanges(read);
    return true;
}

bool ReadShow(const char* text, Show& out) {
    TextScan in{text};
    int32_t s[6];
    double v[3];
    if (!ReadInts(in, s, 6) || !ReadFinites(in, v, 3)) return false;
    out = {s[0] != 0, s[1] != 0, s[2] != 0, s[3] != 0, s[4] != 0, s[5] != 0, v[0], v[1], v[2]};
    return true;
}

// Fields read replace the camera's in order, even when later ones are missing;
// a value that is not finite discards the whole line.
void ReadCamera(const char* text, Camera& cam) {
    TextScan in{text};
    double v[3];
    int n = 0;
    while (n < 3 && in.Real(v[n])) {
        if (!std::isfinite(v[n])) return;
        ++n;
    }
    double* fields[3] = {&cam.x, &cam.y, &cam.zoom};
    // A zoom the wheel could never reach would leave an empty, mirrored or overflowing view.
    if (n == 3) v[2] = std::clamp(v[2], kZoomMin, kZoomMax);
    for (int i = 0; i < n; ++i) *fields[i] = v[i];
}

bool IsFieldEnd(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\0'; }

// The name is what follows the 13 numeric fields and one space, minus the line ending.
const char* NameStart(const char* text) {
    const char* p = text;
    for (int field = 0; field < 13; ++field) {
        while (*p == ' ') ++p;
        while (!IsFieldEnd(*p)) ++p;
    }
    if (*p == ' ') ++p;
    return p;
}

// Surrogate halves and control characters would not survive the next save,
// so they read as the replacement character.
std::wstring DecodeName(const char* p) {
    size_t len = std::strlen(p);
    while (len > 0 && (p[len - 1] == '\n' || p[len - 1] == '\r')) --len;
    std::wstring name = WidenUtf8(std::string(p, len));
    if (name.size() > kNameChars) name.resize(kNameChars);
    // A carriage return left at the end by the cut would read as a line ending
    // after the next save, so the name would not come back the same.
    while (!name.empty() && name.back() == L'\r') name.pop_back();
    // A control character would break the one-line format when the name is saved again.
    for (wchar_t& c : name)
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    return name;
}

bool ReadBodyField(TextScan& in, const BodyField& f, Body& b) {
    int32_t v;
    switch (f.kind) {
        case BodyFieldKind::kInteger: return in.Int(b.*f.integer);
        case BodyFieldKind::kNumber: return ReadFinite(in, b.*f.number);
        case BodyFieldKind::kFlag:
            if (!in.Int(v)) return false;
            b.*f.flag = v != 0;
            return true;
    }
    return false;
}

// Every field, then the name; false, with `b` half read, when a field is missing.
bool ReadBody(const char* text, Body& b) {
    TextScan in{text};
    for (const BodyField& f : kBodyFields)
        if (!ReadBodyField(in, f, b)) return false;
    std::wstring name = DecodeName(NameStart(text));
    std::wmemcpy(b.name, name.data(), name.size());
    return true;
}

// The scene as read so far: the base's values until a line replaces them.
struct Loaded {
    SceneRecord scene;
    bool tooMany = false;  // a body beyond kMaxBodies was found: the file is refused
};

bool StartsWith(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

void ReadLine(const char* line, Loaded& s) {
    if (StartsWith(line, "INFO ")) {
        TextScan in{line + 5};
        int32_t count;
        double t;
        if (in.Int(count) && ReadFinite(in, t)) s.scene.t = t;
    } else if (StartsWith(line, "PARAMS ")) {
        ReadLaws(line + 7, s.scene.laws);
    } else if (StartsWith(line, "CAM ")) {
        ReadCamera(line + 4, s.scene.cam);
    } else if (StartsWith(line, "SHOW ")) {
        ReadShow(line + 5, s.scene.show);
    } else if (StartsWith(line, "SIM ")) {
        TextScan in{line + 4};
        if (in.Int(s.scene.nextId)) in.Int(s.scene.scene);
    } else if (StartsWith(line, "B ")) {
        Body b;
        if (!ReadBody(line + 2, b)) return;
        if (s.scene.bodies.size() == size_t(kMaxBodies)) {
            s.tooMany = true;
            return;
        }
        s.scene.bodies.push_back(b);
    }
}

// Two bodies with one identifier would be picked, deleted and measured as one, and an
// identifier at the integer limit would make the next one wrap: a body whose identifier
// an earlier body carries, or that no body may carry, takes a free one. The next
// identifier is above every body's, the SIM line's when it is larger and usable.
void GiveFreeIds(SceneRecord& scene) {
    std::unordered_set<int32_t> seen;
    std::vector<Body*> renamed;
    int32_t largest = 0;
    for (Body& b : scene.bodies) {
        if (IsUsableId(b.id) && seen.insert(b.id).second) {
            largest = std::max(largest, b.id);
            continue;
        }
        b.id = 0;
        renamed.push_back(&b);
    }
    if (!IsUsableId(scene.nextId) || scene.nextId <= largest) scene.nextId = largest + 1;
    for (Body* b : renamed) b->id = TakeFreeId(scene.bodies, scene.nextId);
}

// The text as a file read with a line buffer of `bufferBytes` gives it, one piece at a time:
// up to and including a line feed, or bufferBytes - 1 bytes; a zero byte ends the piece's text.
class LinePieces {
public:
    LinePieces(std::string_view text, int bufferBytes) : rest_(text), most_(size_t(bufferBytes - 1)) {}
    bool Next(std::string& piece) {
        if (rest_.empty()) return false;
        // The feed is looked for in one piece's reach only: searching the whole rest for each
        // piece of a long line would make reading grow with the square of the line's length.
        const std::string_view reach = rest_.substr(0, most_);
        const size_t feed = reach.find('\n');
        const size_t len = feed == std::string_view::npos ? reach.size() : feed + 1;
        const std::string_view raw = rest_.substr(0, len);
        rest_.remove_prefix(len);
        piece.assign(raw.substr(0, raw.find('\0')));
        return true;
    }

private:
    std::string_view rest_;
    size_t most_;
};

}  // namespace

std::string FormatScene(const SceneRecord& scene) {
    std::string out = "GVLSCENE 1\nINFO ";
    PutInt(out, static_cast<long long>(scene.bodies.size()));
    out += ' ';
    PutReal(out, scene.t, std::chars_format::fixed, 6);
    out += '\n';
    PutLaws(out, scene.laws);
    out += "CAM ";
    const Camera& cam = scene.cam;
    Put17(out, cam.x), out += ' ', Put17(out, cam.y), out += ' ', Put17(out, cam.zoom);
    out += '\n';
    PutShow(out, scene.show);
    out += "SIM ";
    PutInt(out, scene.nextId), out += ' ', PutInt(out, scene.scene);
    out += '\n';
    for (const Body& b : scene.bodies) PutBody(out, b);
    return out;
}

SceneParse ParseScene(std::string_view text, const SceneRecord& base) {
    LinePieces lines(text, kLineBytes);
    std::string line;
    if (!lines.Next(line) || std::strncmp(line.c_str(), kSignature, kSignatureLen) != 0)
        return {false, "no GVLSCENE signature", false, {}};
    Loaded s{base};
    s.scene.bodies.clear();
    // Stopping at the first body too many keeps a huge text from filling the memory.
    while (!s.tooMany && lines.Next(line)) ReadLine(line.c_str(), s);
    if (s.tooMany) return {false, "too many bodies", true, {}};
    GiveFreeIds(s.scene);
    return {true, {}, false, std::move(s.scene)};
}

SceneInfo PeekSceneInfo(std::string_view head) {
    LinePieces lines(head, kPeekBytes);
    std::string line;
    SceneInfo info;
    if (!lines.Next(line) || !lines.Next(line) || !StartsWith(line.c_str(), "INFO ")) return info;
    TextScan in{line.c_str() + 5};
    int32_t count;
    double t;
    if (!in.Int(count)) return info;
    info.hasCount = true;
    info.count = count;
    if (in.Real(t) && std::isfinite(t)) {
        info.hasTime = true;
        info.t = t;
    }
    return info;
}

std::wstring BaseName(const std::wstring& path) {
    size_t sep = path.find_last_of(L"\\/");
    std::wstring name = sep == std::wstring::npos ? path : path.substr(sep + 1);
    if (name.size() > 4) {
        std::wstring ext = name.substr(name.size() - 4);
        for (wchar_t& c : ext) c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        if (ext == L".gvl") name.resize(name.size() - 4);
    }
    return name;
}
