#include "scenes/measures_csv.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <unordered_map>
#include <vector>

#include "platform/number_chars.h"
#include "platform/posix_env.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kSep = ';';
constexpr char kEndOfLine[] = "\r\n";
constexpr const wchar_t* kBodyColumns[4][2] = {
    {L"x ", L" (px)"}, {L"y ", L" (px)"}, {L"vx ", L" (px/s)"}, {L"vy ", L" (px/s)"}};

// The bodies met in any row, in order of first appearance, with their column block.
struct Columns {
    std::vector<const BodySnap*> first;  // the body as it first appeared, for its name
    std::unordered_map<int32_t, size_t> byId;

    void Meet(const Snap& snap) {
        for (const BodySnap& b : snap.bodies)
            if (byId.emplace(b.id, first.size()).second) first.push_back(&b);
    }
};

std::wstring BodyLabel(const BodySnap& b) {
    const size_t len = wcsnlen(b.name, kBodyNameLen);
    if (len > 0) return std::wstring(b.name, len);
    return L"corps " + std::to_wstring(b.id);
}

void AppendHeader(std::string& out, const Columns& cols) {
    out += kBom;
    out += "t (s);Ec;Ep;E";
    for (const BodySnap* b : cols.first) {
        const std::wstring label = BodyLabel(*b);
        for (const auto& column : kBodyColumns) {
            out += kSep;
            out += CsvCell(column[0] + label + column[1]);
        }
    }
    out += kEndOfLine;
}

void AppendNumber(std::string& out, double v) {
    out += kSep;
    out += CsvNumber(v);
}

// `probe` carries the laws; its bodies become the row's for the energy.
void AppendRow(std::string& out, const Snap& snap, const Columns& cols, World& probe,
               std::vector<const BodySnap*>& cells) {
    probe.bodies.clear();
    for (const BodySnap& b : snap.bodies) probe.bodies.push_back(BodyOf(b));
    double ek, ep, L, px, py, mass;
    probe.energy(ek, ep, L, px, py, mass);
    out += CsvNumber(snap.t);
    AppendNumber(out, ek);
    AppendNumber(out, ep);
    AppendNumber(out, ek + ep);
    cells.assign(cols.first.size(), nullptr);
    for (const BodySnap& b : snap.bodies) cells[cols.byId.at(b.id)] = &b;
    for (const BodySnap* b : cells) {
        if (!b) {
            out.append(4, kSep);
            continue;
        }
        for (double v : {b->x, b->y, b->vx, b->vy}) AppendNumber(out, v);
    }
    out += kEndOfLine;
}

}  // namespace

std::string CsvNumber(double v) {
    if (!std::isfinite(v)) return "";
    // The shortest text that reads back as v, whatever the locale; adding 0 turns −0 into +0.
    std::string out = WriteDouble(v + 0.0);
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

std::string CsvCell(const std::wstring& text) {
    const std::string bytes = NarrowUtf8(text);
    if (bytes.find_first_of(";\"\r\n") == std::string::npos) return bytes;
    std::string quoted = "\"";
    for (char c : bytes) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string MeasuresCsv(const std::deque<Snap>& past, const Snap& now, const World& laws) {
    Columns cols;
    for (const Snap& snap : past) cols.Meet(snap);
    cols.Meet(now);
    std::string out;
    AppendHeader(out, cols);
    World probe = laws;
    std::vector<const BodySnap*> cells;
    for (const Snap& snap : past) AppendRow(out, snap, cols, probe, cells);
    AppendRow(out, now, cols, probe, cells);
    return out;
}
