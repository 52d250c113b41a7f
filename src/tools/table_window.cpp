#include "tools/table_window.h"

#include <vector>
#include "kit/dump.h"

#include "desktop/windows.h"
#include "desktop/wm.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "kit/scroll.h"
#include "kit/widgets.h"
#include "physics/world.h"
#include "session/bodies.h"
#include "session/state.h"
#include "tools/table_model.h"

namespace {

constexpr uint32_t kSelectedRow = kHighlight;
constexpr uint32_t kOddRow = Rgb(244, 244, 248);

// Geometry, px from the window's outer rectangle.
constexpr int32_t kPad = 8;                   // left and right margins
constexpr int32_t kRowsBottom = kSizeCorner;  // the rows stop above the resize corner, which takes
                                              // the presses under it before the scroll bar could
constexpr int32_t kSummaryY = 30;
constexpr int32_t kButtonsTop = 26, kButtonsBottom = 48;
constexpr int32_t kDeleteFromR = 200, kDeleteToR = 106;      // "Supprimer", from the right edge
constexpr int32_t kDuplicateFromR = 102, kDuplicateToR = 8;  // "Dupliquer"
constexpr int32_t kHeaderTop = 53, kHeaderBottom = 72;       // the rows start under the headers
constexpr int32_t kCellTextDy = 2, kNameTextDx = 4, kNumberRightPad = 5;

// Widgets drawn before the rows: the two buttons and one header per column.
// The edited cell's field, the only widget among the rows, always takes the next id.
constexpr int32_t kWidgetsBeforeRows = 2 + kTableCols;

int32_t EditFieldId() { return ui.base + kWidgetsBeforeRows; }

// Ending an edit also lets go of the keyboard, which a field scrolled out of view could not do itself.
void EndEdit() {
    if (ui.textFocus == EditFieldId()) ui.textFocus = -1;
    tableView.tblEditId = 0;
}

void ButtonBar(const Rect& r) {
    const Rect del{r.r - kDeleteFromR, r.t + kButtonsTop, r.r - kDeleteToR, r.t + kButtonsBottom};
    const Rect dup{r.r - kDuplicateFromR, r.t + kButtonsTop, r.r - kDuplicateToR, r.t + kButtonsBottom};
    if (Button(del, L"Supprimer", SelectedBody() != nullptr)) TDeleteSelected();
    if (Button(dup, L"Dupliquer", SelectedBody() != nullptr)) TDuplicateSelected();
}

void HeaderRow(const Rect& r) {
    int32_t x = r.l + kPad;
    for (int k = 0; k < kTableCols; ++k) {
        if (Button({x, r.t + kHeaderTop, x + tcWidth[k], r.t + kHeaderBottom}, TColLabel(k))) TClickHeader(k);
        x += tcWidth[k];
    }
}

void EditedCell(Body& b, int col, const Rect& cell) {
    const int32_t id = ui.base + ui.next;  // the id the field is about to take
    if (tableView.tblWantFocus) {
        ui.textFocus = id;
        tableView.tblWantFocus = false;
    }
    if (col == kTableColName) {
        TextBox(cell, b.name, kBodyNameLen, false);
    } else {
        double v = TVal(col, b);
        if (NumBox(cell, v, tableView.tblBuf)) TApplyEdit(b, col, v);
    }
    if (ui.textFocus != id) tableView.tblEditId = 0;
}

// A text longer than its column is cut at the column's edge, never over the next cell.
void CellText(const Body& b, int col, const Rect& cell, uint32_t ink) {
    const std::wstring text = TCell(col, b);
    const int32_t x = col == kTableColName ? cell.l + kNameTextDx : cell.r - kNumberRightPad - TextWidth(text);
    const Rect outer = drawing.clip;
    SetClip(Intersect(cell, outer));
    T(x, cell.t + kCellTextDy, text, ink);
    SetClip(outer);
}

// The column a press on this row landed in; -1 without a press, or outside all columns.
int PressedColumn(const Rect& row) {
    if (!Hover(row) || !in.lPress) return -1;
    return TColumnAt(in.mx - row.l);
}

// A press selects the row; a double-click on an editable cell opens it, any other press closes the edit.
void RowPress(const Body& b, int col) {
    lab.selId = b.id;
    if (in.dblClick && TEditable(col))
        TBeginEdit(b, col);
    else if (b.id != tableView.tblEditId || col != tableView.tblEditCol)
        EndEdit();
}

void Row(Body& b, int32_t i, const Rect& row) {
    const bool selected = b.id == lab.selId;
    Fill(row, selected ? kSelectedRow : (i % 2 ? kOddRow : kWhite));
    const uint32_t ink = selected ? kWhite : kBlack;
    const int pressed = PressedColumn(row);
    int32_t x = row.l;
    for (int k = 0; k < kTableCols; ++k) {
        const Rect cell{x, row.t, x + tcWidth[k], row.b};
        if (b.id == tableView.tblEditId && k == tableView.tblEditCol)
            EditedCell(b, k, cell);
        else
            CellText(b, k, cell, ink);
        x += tcWidth[k];
    }
    if (pressed >= 0) RowPress(b, pressed);
}

// Sorted afresh every frame (but for a row whose sort cell is being edited);
// only the rows in view are drawn and handled.
void Rows(const Rect& r) {
    const Rect area{r.l + kPad, r.t + kHeaderBottom, r.r - kPad, r.b - kRowsBottom};
    Fill(area, kWhite);
    const Rect view = ScrollBegin(area, tableView.tblScroll);
    const std::vector<int32_t> order = TDisplayOrder(world.bodies);
    const int32_t top = view.t - tableView.tblScroll.pos;
    for (int32_t i = 0; i < int32_t(order.size()); ++i) {
        const Rect row{view.l, top + kTableRowH * i, view.r, top + kTableRowH * (i + 1)};
        if (row.b <= view.t || row.t >= view.b) continue;
        Row(world.bodies[order[i]], i, row);
    }
    ScrollEnd(area, tableView.tblScroll, top + kTableRowH * int32_t(order.size()));
}

// --- state dump ---

}  // namespace

void DrawTable(Win& w) {
    const Rect& r = w.rect;
    T(r.l + kPad, r.t + kSummaryY, TSummary(world.bodies), kBlack);
    ButtonBar(r);
    HeaderRow(r);
    Rows(r);
}

void DumpTable(DumpOut& o) {
    o.Key("table").Int(tableView.tblSort).Flag(tableView.tblAsc).Int(tableView.tblEditId).Int(tableView.tblEditCol);
}
