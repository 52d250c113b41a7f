/*
 * Supplies the body table's model: column titles and widths, cell values and text, the sort order,
 * and the edit, delete and duplicate actions on world.bodies. TVal gives each column's number,
 * which TCell formats and TSortedOrder compares; the name column is compared as text.
 * TDisplayOrder builds on the sort and, through tableView, tracks the row of the body being edited
 * so that the edit box stays put while its value changes. Value edits and duplication invalidate
 * the energy reference.
 */
#include "tools/table_model.h"

#include <algorithm>
#include <cwchar>
#include <numeric>

#include "kit/text_format.h"
#include "session/bodies.h"
#include "session/state.h"
#include "tools/editor_rules.h"

const wchar_t* const tcTitle[kTableCols] = {
    L"N°", L"Nom", L"Masse", L"Rayon", L"Densité", L"Charge", L"x", L"y", L"vx", L"vy", L"Éc. cinétique",
};
// Pixel widths in column order; TColumnAt adds them up, so the columns start at 0, 36, 144, 218
// and so on, ending at 750.
const int32_t tcWidth[kTableCols] = {36, 108, 74, 58, 64, 56, 68, 68, 64, 64, 90};

TableViewState tableView;

namespace {

// Indexes in the order of tcTitle and tcWidth; TEditable relies on kColCharge through kColVy being
// consecutive.
enum Column {
    kColId = 0,
    kColName = 1,
    kColMass = 2,
    kColRadius = 3,
    kColDensity = 4,
    kColCharge = 5,
    kColX = 6,
    kColY = 7,
    kColVx = 8,
    kColVy = 9,
    kColKinetic = 10,
};

constexpr int kSummaryLen = 160;
constexpr int kCellLen = 64;
constexpr double kDuplicateGap = 6;  // px between a body and its copy

// Half of m·v²: m = 2 and v = (3, 4) give 0.5·2·25 = 25.
double Kinetic(const Body& b) { return 0.5 * b.m * (b.vx * b.vx + b.vy * b.vy); }

}  // namespace

// The name column has no number and would fall to the default; TSortedOrder and TCell handle it
// before it gets here.
double TVal(int col, const Body& b) {
    switch (col) {
        case kColId: return b.id;
        case kColMass: return b.m;
        case kColRadius: return b.r;
        case kColDensity: return EdDensity(b);
        case kColCharge: return b.q;
        case kColX: return b.x;
        case kColY: return b.y;
        case kColVx: return b.vx;
        case kColVy: return b.vy;
        default: return Kinetic(b);
    }
}

// An id prints as an integer, an empty name as "-", energy with %.3e, and the rest with %.5g: a
// mass of 1234567 shows as 1.2346e+06.
std::wstring TCell(int col, const Body& b) {
    switch (col) {
        case kColId: return FormatText(kCellLen, L"%d", b.id);
        case kColName: return b.name[0] ? std::wstring(b.name) : L"-";
        case kColKinetic: return FormatText(kCellLen, L"%.3e", Kinetic(b));
        default: return FormatText(kCellLen, L"%.5g", TVal(col, b));
    }
}

std::wstring TColLabel(int col) {
    std::wstring label = tcTitle[col];
    // " ^" marks an ascending sort, " v" a descending one.
    if (col == tableView.tblSort) label += tableView.tblAsc ? L" ^" : L" v";
    return label;
}

std::wstring TSummary(const std::vector<Body>& bodies) {
    double mass = 0;
    for (const Body& b : bodies) mass += b.m;
    return FormatText(kSummaryLen, L"%d corps   masse totale = %.5g   -   double-clic sur une cellule pour la modifier",
                      static_cast<int>(bodies.size()), mass);
}

// Sorts indexes, so world.bodies keeps its order. Descending swaps the comparison instead of
// reversing the result, so stable_sort keeps equal keys in list order both ways.
std::vector<int32_t> TSortedOrder(const std::vector<Body>& bodies, int col, bool asc) {
    std::vector<int32_t> order(bodies.size());
    std::iota(order.begin(), order.end(), 0);
    auto before = [&](int32_t ia, int32_t ib) {
        const Body& a = bodies[ia];
        const Body& b = bodies[ib];
        if (col == kColName) {
            // wcscmp orders by wide-character value, not by locale.
            int cmp = std::wcscmp(a.name, b.name);
            return asc ? cmp < 0 : cmp > 0;
        }
        double va = TVal(col, a), vb = TVal(col, b);
        return asc ? va < vb : va > vb;
    };
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

std::vector<int32_t> TDisplayOrder(const std::vector<Body>& bodies) {
    std::vector<int32_t> order = TSortedOrder(bodies, tableView.tblSort, tableView.tblAsc);
    const auto edited =
        std::find_if(order.begin(), order.end(), [&](int32_t i) { return bodies[i].id == tableView.tblEditId; });
    // With no edit, or once the edited body is gone, the recorded row is dropped.
    if (tableView.tblEditId == 0 || edited == order.end()) {
        tableView.tblEditRow = -1;
        return order;
    }
    // The first call after TBeginEdit (row -1) skips this branch and records the body's sorted row
    // at the end of the function.
    if (tableView.tblEditCol == tableView.tblSort && tableView.tblEditRow >= 0) {
        // Typing into the sort column would otherwise carry the row, and its field, away at every key.
        const int32_t i = *edited;
        order.erase(edited);
        // Clamped when bodies were removed: a recorded row of 5 with 3 other bodies left puts the
        // edited body last.
        order.insert(order.begin() + std::min<size_t>(size_t(tableView.tblEditRow), order.size()), i);
        return order;
    }
    tableView.tblEditRow = int32_t(edited - order.begin());
    return order;
}

// Clicking the current sort column reverses it; a new column always starts ascending.
void TClickHeader(int col) {
    if (col == tableView.tblSort) {
        tableView.tblAsc = !tableView.tblAsc;
    } else {
        tableView.tblSort = col;
        tableView.tblAsc = true;
    }
}

// Returns the column under a horizontal offset: dx = 150 lies in 144..217 and gives 2, the mass;
// anything from 750 on, or below 0, gives -1.
int TColumnAt(int32_t dx) {
    if (dx < 0) return -1;
    int32_t left = 0;
    for (int k = 0; k < kTableCols; ++k) {
        if (dx < left + tcWidth[k]) return k;
        left += tcWidth[k];
    }
    return -1;
}

// Name, mass, radius, charge, position and velocity; id, density and kinetic energy are derived or
// fixed.
bool TEditable(int col) {
    return col == kColName || col == kColMass || col == kColRadius || (col >= kColCharge && col <= kColVy);
}

// Row -1 lets the next TDisplayOrder record where the body sits. Only numeric columns pre-fill the
// buffer here, with %.6g.
void TBeginEdit(const Body& b, int col) {
    tableView.tblEditId = b.id;
    tableView.tblEditCol = col;
    tableView.tblEditRow = -1;
    tableView.tblWantFocus = true;
    if (col != kColName) FormatInto(tableView.tblBuf, kNumBoxLen, L"%.6g", TVal(col, b));
}

// Mass, radius and charge go through the editor's setters; position and velocity are written
// directly. Any other column returns before the energy reference is invalidated.
void TApplyEdit(Body& b, int col, double v) {
    switch (col) {
        case kColMass: EdSetMass(b, v); break;
        case kColRadius: EdSetRadius(b, v); break;
        case kColCharge: EdSetCharge(b, v); break;
        case kColX: b.x = v; break;
        case kColY: b.y = v; break;
        case kColVx: b.vx = v; break;
        case kColVy: b.vy = v; break;
        default: return;
    }
    InvalidateEnergyRef();
}

// Removes the selected body with History::Skip and ends any edit; when RemoveBody reports failure,
// nothing changes.
void TDeleteSelected() {
    if (!RemoveBody(lab.selId, History::Skip)) return;
    tableView.tblEditId = 0;
}

// Returns the copy's id, or 0 when nothing is selected or the world already holds kMaxBodies
// bodies.
int32_t TDuplicateSelected() {
    const Body* sel = SelectedBody();
    if (!sel) return 0;
    if (world.bodies.size() >= size_t(kMaxBodies)) {
        ShowBodyLimit();
        return 0;
    }
    Body copy = *sel;
    copy.id = TakeNextId(world);
    // Shifted right by one diameter plus kDuplicateGap so the copy clears the original: r = 10
    // moves it 26 px.
    copy.x += 2 * copy.r + kDuplicateGap;
    // The copy starts with an empty trail of its own.
    copy.trailCount = 0;
    copy.trailHead = 0;
    world.bodies.push_back(copy);
    // The selection moves to the copy.
    lab.selId = copy.id;
    InvalidateEnergyRef();
    return copy.id;
}

void ResetTable() { tableView = TableViewState{}; }
