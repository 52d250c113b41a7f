// The body table's model: its eleven columns, their values and texts, the
// sort, the in-place edits and the two buttons' actions. No drawing here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/scroll.h"
#include "kit/widgets.h"
#include "physics/world.h"

constexpr int kTableCols = 11;
constexpr int kTableColName = 1;
constexpr int kTableRowH = 17;

extern const wchar_t* const tcTitle[kTableCols];
extern const int32_t tcWidth[kTableCols];  // column widths, px

// The body table's view: order, scrolling and the cell being edited.
struct TableViewState {
    int32_t tblSort = 0;              // sort column
    bool tblAsc = true;               // ascending order
    int32_t tblEditId = 0;            // id of the body whose cell is edited, 0 = no edit
    int32_t tblEditCol = -1;          // column of the edited cell, -1 = none
    bool tblWantFocus = false;        // the edited cell takes the keyboard on its next drawing
    wchar_t tblBuf[kNumBoxLen] = {};  // edit text of a numeric cell
    Scroll tblScroll;                 // scroll position of the rows
    int32_t tblEditRow = -1;          // display row of the edited body as the edit began, -1 none
};
extern TableViewState tableView;

// Value of a column for sorting and editing; the name column, and any column
// past the last numeric one, give the kinetic energy.
double TVal(int col, const Body& b);
// Text of a cell: the name ("-" when empty), else the value in the column's format.
std::wstring TCell(int col, const Body& b);
// Header button label: the title, with " ^" or " v" on the sort column.
std::wstring TColLabel(int col);
// Line above the table: body count and total mass.
std::wstring TSummary(const std::vector<Body>& bodies);

// Positions 0..n-1 of the bodies in display order, sorted stably by the column:
// equal values keep the world's order in both directions.
std::vector<int32_t> TSortedOrder(const std::vector<Body>& bodies, int col, bool asc);
// The rows in display order: TSortedOrder on tableView.tblSort, except that a body whose
// cell in the sort column is being edited keeps the row it had when the edit
// began (recorded in tableView.tblEditRow), until the edit ends.
std::vector<int32_t> TDisplayOrder(const std::vector<Body>& bodies);
// A click on a header: the sort column flips direction, another column sorts ascending.
void TClickHeader(int col);
// Column under x, counted from the left of the first column; -1 outside all columns.
int TColumnAt(int32_t dx);

// The columns a double-click opens for editing: name, mass, radius, charge, x, y, vx, vy.
bool TEditable(int col);
// Starts editing a cell: numeric cells get their value in tableView.tblBuf.
void TBeginEdit(const Body& b, int col);
// Stores a typed number in a numeric cell, with the editor's clamps and radius rule,
// and restarts the energy reference.
void TApplyEdit(Body& b, int col, double v);

// "Supprimer": removes the selected body and ends any edit.
void TDeleteSelected();
// "Dupliquer": appends a copy of the selected body just clear of it to the right,
// with the next id and no trail, and selects it. Returns the copy's id, 0 when nothing is selected
// or the world is full (kMaxBodies: the viewport then says so).
int32_t TDuplicateSelected();

void ResetTable();
