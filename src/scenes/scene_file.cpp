#include "scenes/scene_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "physics/body_fields.h"
#include "platform/number_chars.h"
#include "platform/utf8.h"
#include "scenes/text_scan.h"
#include "session/show_fields.h"

namespace {

constexpr char kSignature[] = "GVLSCENE";
constexpr size_t kSignatureLen = 8;
constexpr int kLineBytes = 2048;  // 2047 bytes of a line and the terminating zero; longer lines continue
constexpr int kPeekBytes = 256;   // the line buffer of the INFO peek: 255 bytes of a line
constexpr size_t kNameChars = kBodyNameLen - 1;
constexpr int kExactDigits = 17;  // enough for every double to read back bit for bit
constexpr int kShowDigits = 6;    // the display strengths need no more

// ---- writing ------------------------------------------------------------

// Formats exactly as printf does in the C locale.
void PutReal(std::string& out, double v, std::chars_format format, int precision) {
    out += WriteDouble(v, format, precision);
}
void Put17(std::string& out, double v) { PutReal(out, v, std::chars_format::general, kExactDigits); }
void PutInt(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
void PutFlag(std::string& out, bool v) { out += v ? '1' : '0'; }

std::wstring NameOf(const Body& b) { return std::wstring(b.name, wcsnlen(b.name, kBodyNameLen)); }

// A table's fields as a line writes them: flags as 0 or 1, numbers with `digits` significant digits.
struct FieldWriter {
    std::string& out;
    int digits;
    void operator()(bool v) const { PutFlag(out, v); }
    void operator()(int32_t v) const { PutInt(out, v); }
    void operator()(double v) const { PutReal(out, v, std::chars_format::general, digits); }
};

// Every field of the table, each after a space.
template <class Record, size_t N, class Object>
void PutFields(std::string& out, const Field<Record> (&table)[N], const Object& record, int digits) {
    for (const Field<Record>& f : table) {
        out += ' ';
        VisitField(f, record, FieldWriter{out, digits});
    }
}

// A line holding a whole table: its keyword, then the fields.
template <class Record, size_t N>
void PutLine(std::string& out, const char* keyword, const Field<Record> (&table)[N], const Record& record, int digits) {
    out += keyword;
    PutFields(out, table, record, digits);
    out += '\n';
}

// An empty name still leaves the separating space before the line feed.
void PutBody(std::string& out, const Body& b) {
    out += 'B';
    PutFields(out, kBodyFields, b, kExactDigits);
    out += ' ';
    out += NarrowUtf8(NameOf(b));
    out += '\n';
}

// ---- reading ------------------------------------------------------------

// A value that is not a finite number counts as a field that could not be read:
// one nan would otherwise spread through every body at the first step.
bool ReadFinite(TextScan& in, double& v) { return in.Real(v) && std::isfinite(v); }

// A table's fields as a line holds them; a switch is on when its integer is not zero.
struct FieldReader {
    TextScan& in;
    bool operator()(bool& v) const {
        int32_t i;
        if (!in.Int(i)) return false;
        v = i != 0;
        return true;
    }
    bool operator()(int32_t& v) const { return in.Int(v); }
    bool operator()(double& v) const { return ReadFinite(in, v); }
};

// Every field of the table in order; false, with `record` half read, at the first one missing.
template <class Record, size_t N, class Object>
bool ReadFields(TextScan& in, const Field<Record> (&table)[N], Object& record) {
    for (const Field<Record>& f : table)
        if (!VisitField(f, record, FieldReader{in})) return false;
    return true;
}

// The whole line or nothing: `out` changes only when every field of the table is read.
template <class Record, size_t N>
bool ReadWholeLine(const char* text, const Field<Record> (&table)[N], Record& out) {
    TextScan in{text};
    Record read = out;
    if (!ReadFields(in, table, read)) return false;
    out = read;
    return true;
}

// A law block read whole, held to the interface's ranges.
void ReadLaws(const char* text, Laws& laws) {
    if (ReadWholeLine(text, kLawFields, laws)) laws = WithinInterfaceRanges(laws);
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

// The name is what follows the table's fields and one space, minus the line ending.
const char* NameStart(const char* text) {
    const char* p = text;
    for (size_t field = 0; field < std::size(kBodyFields); ++field) {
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

// Every field, then the name; false, with `b` half read, when a field is missing.
bool ReadBody(const char* text, Body& b) {
    TextScan in{text};
    if (!ReadFields(in, kBodyFields, b)) return false;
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
        ReadWholeLine(line + 5, kShowFields, s.scene.show);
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
    PutLine(out, "PARAMS", kLawFields, scene.laws, kExactDigits);
    out += "CAM ";
    const Camera& cam = scene.cam;
    Put17(out, cam.x), out += ' ', Put17(out, cam.y), out += ' ', Put17(out, cam.zoom);
    out += '\n';
    PutLine(out, "SHOW", kShowFields, scene.show, kShowDigits);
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
