/*
 * Builds the measurement export as CSV text. MeasuresCsv meets every snapshot first, so each body
 * ever present has a column. Settle can then pick the wide or long form before MeasuresHead writes
 * the header, which depends on both. Each snapshot is then placed into cells, measured on one
 * scratch World and written by AppendMeasuresRow. Every field goes through CsvNumber, CsvTime or
 * CsvCell.
 */
#include "scenes/measures_csv.h"

#include <cmath>
#include <cwchar>
#include <iterator>

#include "platform/number_chars.h"
#include "platform/utf8.h"
#include "session/time_step.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kSep = ';';
constexpr char kEndOfLine[] = "\r\n";
constexpr double kTimeResolution = 1e9;  // the "t (s)" column counts nanoseconds

// One column of a body: its heading is `before`, the body's name and `after`.
struct BodyColumn {
    const wchar_t* before;
    const wchar_t* after;
    // AppendBody reads this member as b.*value, and the table's order sets both the header's and
    // the rows' column order, so the two stay aligned.
    double BodyState::*value;
};
// clang-format off
constexpr BodyColumn kBodyColumns[] = {
    {L"x ",  L" (px)",   &BodyState::x},
    {L"y ",  L" (px)",   &BodyState::y},
    {L"vx ", L" (px/s)", &BodyState::vx},
    {L"vy ", L" (px/s)", &BodyState::vy},
    {L"m ",  L"",        &BodyState::m},
};
// clang-format on
constexpr size_t kBodyColumnCount = std::size(kBodyColumns);
static_assert(kBodyColumnCount == 5, "the head's Format line says five columns per body");
constexpr const wchar_t* kEnergyUnit = L"(masse·px²/s²)";

std::wstring BodyLabel(const BodySnap& b) {
    // wcsnlen stops at kBodyNameLen even without a terminating zero. An empty name falls back to a
    // label such as "corps 7" for id 7.
    const size_t len = wcsnlen(b.name, kBodyNameLen);
    if (len > 0) return std::wstring(b.name, len);
    return L"corps " + std::to_wstring(b.id);
}

template <class B>
void MeetAll(MeasuresColumns& cols, const std::vector<B>& bodies) {
    for (const B& b : bodies) {
        // emplace fails for an id already met, so a body's first appearance fixes its column's
        // index and name. A body renamed later keeps its first label.
        if (!cols.byId.emplace(b.id, cols.ids.size()).second) continue;
        cols.ids.push_back(b.id);
        cols.names.push_back(BodyLabel(b));
    }
}

void AppendNumber(std::string& out, double v) {
    out += kSep;
    out += CsvNumber(v);
}

void AppendCell(std::string& out, const std::wstring& text) {
    out += kSep;
    out += CsvCell(text);
}

void AppendLine(std::string& out, const std::wstring& key, const std::wstring& value) {
    out += CsvCell(key);
    AppendCell(out, value);
    out += kEndOfLine;
}

// ASCII text (numbers) as wide text.
std::wstring Wide(const std::string& text) {
    std::wstring out;
    for (char c : text) out += wchar_t(c);
    return out;
}

std::wstring NumberText(double v) { return Wide(CsvNumber(v)); }

// kLawFields' names as a French reader knows them.
constexpr const wchar_t* kLawLabels[] = {
    L"gravitation",
    L"pesanteur uniforme",
    L"électrostatique",
    L"relativité",
    L"frottements",
    L"boîte fermée",
    L"collisions (0 aucune, 1 rebond, 2 fusion)",
    L"intégrateur (0 Euler, 1 Euler semi-implicite, 2 Verlet, 3 RK4)",
    L"G",
    L"g (px/s²)",
    L"k",
    L"c (px/s)",
    L"gamma (1/s)",
    L"restitution",
    L"adoucissement (px)",
    L"vitesse du temps",
    L"largeur de la boîte (px)",
    L"hauteur de la boîte (px)",
};
// The assertion checks the count only: each label must stay at the same index as its field in
// kLawFields.
static_assert(std::size(kLawLabels) == std::size(kLawFields), "a label for every law");

// The law block, one "name = value" cell per field, switches as 0 or 1.
void AppendLawsLine(std::string& out, const Laws& laws) {
    out += "Lois";
    for (size_t i = 0; i < std::size(kLawFields); ++i) {
        // VisitField hands over each field in its own type, and converting it to double prints a
        // switch as 0 or 1, giving cells such as "gravitation = 1".
        const double v = VisitField(kLawFields[i], laws, [](auto value) { return double(value); });
        AppendCell(out, std::wstring(kLawLabels[i]) + L" = " + NumberText(v));
    }
    out += kEndOfLine;
}

void AppendEnergyColumns(std::string& out, const MeasuresColumns& cols) {
    out += "t (s)";
    for (const wchar_t* name : {L"Ec ", L"Ep ", L"E "}) AppendCell(out, name + std::wstring(kEnergyUnit));
    if (cols.withDrift) AppendCell(out, L"Dérive (%)");
}

void AppendEnergies(std::string& out, const MeasuresColumns& cols, const MeasuresRow& row) {
    out += CsvTime(row.t);
    AppendNumber(out, row.ek);
    AppendNumber(out, row.ep);
    AppendNumber(out, row.ek + row.ep);
    if (cols.withDrift) AppendNumber(out, row.drift);
}

void AppendBody(std::string& out, const BodyState& b) {
    for (const BodyColumn& column : kBodyColumns) AppendNumber(out, b.*column.value);
}

size_t FixedColumns(const MeasuresColumns& cols) { return cols.withDrift ? 5 : 4; }

}  // namespace

void MeasuresColumns::Meet(const std::vector<BodySnap>& bodies) { MeetAll(*this, bodies); }
void MeasuresColumns::Meet(const std::vector<Body>& bodies) { MeetAll(*this, bodies); }

// Example: without drift, 4 + 5 × 3276 = 16384 still fits, so 3277 bodies switch to the long form.
// With drift, 3276 bodies already do.
void MeasuresColumns::Settle() { longForm = FixedColumns(*this) + kBodyColumnCount * ids.size() > kSpreadsheetColumns; }

std::string CsvNumber(double v) {
    if (!std::isfinite(v)) return "";
    // The shortest text that reads back as v, whatever the locale; adding 0 turns −0 into +0.
    std::string out = WriteDouble(v + 0.0);
    // Only the decimal point is swapped, so "2.5e-07" becomes "2,5e-07" and the exponent is
    // untouched.
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

// Example: 1.9999999999999942 × 1e9 rounds to 2000000000, and dividing back gives exactly 2,
// written "2".
std::string CsvTime(double t) { return CsvNumber(std::round(t * kTimeResolution) / kTimeResolution); }

std::string CsvCell(const std::wstring& text) {
    const std::string bytes = NarrowUtf8(text);
    // Searching the UTF-8 bytes is exact because multi-byte sequences never contain ASCII bytes. A
    // cell without these characters is returned bare.
    if (bytes.find_first_of(";\"\r\n") == std::string::npos) return bytes;
    std::string quoted = "\"";
    for (char c : bytes) {
        // Each quote is doubled inside the surrounding quotes: say "hi" becomes "say ""hi""".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string MeasuresHead(const MeasuresInfo& info, const MeasuresColumns& cols) {
    std::string out = kBom;
    out += CsvCell(info.title) + kEndOfLine;
    AppendLine(out, L"Scène", info.scene);
    AppendLine(out, L"Date", info.date);
    AppendLine(out, L"Intégrateur", IntegratorName(info.laws.integrator));
    AppendLine(out, L"Pas de temps (s)", NumberText(info.timeStep));
    // There is no interval line when it is 0, which means one row per frame.
    if (info.interval > 0) AppendLine(out, L"Intervalle entre deux instants (s)", NumberText(info.interval));
    AppendLawsLine(out, info.laws);
    AppendLine(out, L"Énergies", L"Ec, Ep et E en masse·px²/s² (Ep avec l'adoucissement en vigueur)");
    AppendLine(out, L"Axe y", L"vers le bas, comme à l'écran (y et vy grandissent vers le bas)");
    AppendLine(out, L"Temps", L"t arrondi à la nanoseconde");
    if (cols.withDrift)
        AppendLine(out, L"Dérive",
                   L"(E − E0)/|E0| en %, E0 : énergie au début de l'enregistrement, "
                   L"reprise à chaque changement des lois");
    AppendLine(out, L"Format",
               cols.longForm ? L"une ligne par corps et par instant (une ligne par instant dépasserait 16 384 "
                               L"colonnes), les énergies sur la première ligne de chaque instant"
                             : L"une ligne par instant, cinq colonnes par corps, vides où un corps manque");
    AppendEnergyColumns(out, cols);
    if (cols.longForm) {
        AppendCell(out, L"corps");
        for (const BodyColumn& column : kBodyColumns) {
            std::wstring name = column.before;
            // In the long form the body's name has its own "corps" column, so "x " with " (px)"
            // becomes "x (px)" and "m " becomes "m".
            name.pop_back();  // the space that stood before the body's name
            AppendCell(out, name + column.after);
        }
    } else {
        for (const std::wstring& name : cols.names)
            for (const BodyColumn& column : kBodyColumns) AppendCell(out, column.before + name + column.after);
    }
    out += kEndOfLine;
    return out;
}

void AppendMeasuresRow(std::string& out, const MeasuresColumns& cols, const MeasuresRow& row,
                       const std::vector<const BodyState*>& cells) {
    if (!cols.longForm) {
        AppendEnergies(out, cols, row);
        // cells holds one entry per column. A missing body leaves five empty cells, so the bodies
        // after it stay under their own headings.
        for (const BodyState* b : cells) {
            if (b)
                AppendBody(out, *b);
            else
                out.append(kBodyColumnCount, kSep);
        }
        out += kEndOfLine;
        return;
    }
    // first tells whether this instant's energies are still to be written; only the row of its
    // first present body carries them.
    bool first = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        // Later rows repeat only t, then FixedColumns − 1 separators leave Ec, Ep, E (and the
        // drift) empty: 3 separators without drift, 4 with.
        if (first)
            AppendEnergies(out, cols, row);
        else
            out += CsvTime(row.t) + std::string(FixedColumns(cols) - 1, kSep);
        first = false;
        AppendCell(out, cols.names[i]);
        AppendBody(out, *cells[i]);
        out += kEndOfLine;
    }
    if (first) {  // an instant without bodies still has its energies
        AppendEnergies(out, cols, row);
        out.append(1 + kBodyColumnCount, kSep);
        out += kEndOfLine;
    }
}

MeasuresRow MeasureRow(double t, const Laws& laws, const std::vector<BodySnap>& bodies, World& probe) {
    // Laws are replaced before the bodies are measured, so the energies follow the snapshot's own
    // laws and not the probe's earlier ones.
    probe.laws() = laws;
    probe.bodies.clear();
    for (const BodySnap& b : bodies) probe.bodies.push_back(BodyOf(b));
    MeasuresRow row;
    row.t = t;
    double L, px, py, mass;
    probe.energy(row.ek, row.ep, L, px, py, mass);
    return row;
}

std::string MeasuresCsv(const std::deque<Snap>& past, const Snap& now, MeasuresInfo info, size_t capacity) {
    MeasuresColumns cols;
    // Every snapshot is met before the head is written, because the header names all the columns
    // and Settle must see the final body count.
    for (const Snap& snap : past) cols.Meet(snap.bodies);
    cols.Meet(now.bodies);
    cols.Settle();
    const double from = past.empty() ? now.t : past.front().t;
    info.title = L"Historique des mesures depuis t = " + Wide(CsvTime(from)) + L" s : l'historique garde les " +
                 std::to_wstring(capacity) +
                 L" dernières images au plus (pour toute la durée : « Enregistrer les mesures »)";
    // info is taken by value, so its laws can be set here to the oldest snapshot's without
    // touching the caller's.
    info.laws = past.empty() ? now.laws : past.front().laws;
    std::string out = MeasuresHead(info, cols);
    World probe;
    std::vector<const BodyState*> cells;
    const auto append = [&](const Snap& snap) {
        // Place's result is not checked, since every body was met above and so has a column. cells
        // is reused from row to row.
        cols.Place(snap.bodies, cells);
        AppendMeasuresRow(out, cols, MeasureRow(snap.t, snap.laws, snap.bodies, probe), cells);
    };
    for (const Snap& snap : past) append(snap);
    append(now);
    return out;
}
