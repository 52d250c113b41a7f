// The measurements as the text of a CSV file that French spreadsheets open by a
// double-click: UTF-8 with a byte-order mark, ";" between fields, a decimal
// comma, lines ending in CR LF; a few header lines (what, where, which laws),
// then one row of column names with units, then the rows. Text only: no files
// and no globals, so the same text can be saved, streamed or downloaded.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "physics/history.h"
#include "physics/world.h"

// The most columns a spreadsheet opens; a wider table is written one row per body.
constexpr size_t kSpreadsheetColumns = 16384;

// The shortest form that reads back as exactly the same double, with a
// decimal comma and whatever the C library's locale: "-1,5", "2,5e-07",
// "120". −0 is written "0"; infinities and not-a-number leave the cell empty.
std::string CsvNumber(double v);
// A time as written in the "t (s)" column: to the nanosecond, far below any time
// step, so that the sum of many steps reads "2" and not "1,9999999999999942".
std::string CsvTime(double t);

// A header cell, quoted (with doubled quotes) when it holds ";", a quote or a line break.
std::string CsvCell(const std::wstring& text);

// The body columns of a table: the bodies met, in order of first appearance, each
// under its name there or "corps ID". Past the spreadsheet's width, the long form.
struct MeasuresColumns {
    std::vector<int32_t> ids;
    std::vector<std::wstring> names;
    std::unordered_map<int32_t, size_t> byId;
    bool withDrift = false;  // a "Dérive (%)" column after the energies
    bool longForm = false;   // one row per body and instant instead of one per instant

    void Meet(const std::vector<BodySnap>& bodies);
    void Meet(const std::vector<Body>& bodies);
    // Chooses the long form when one row per instant would pass kSpreadsheetColumns.
    void Settle();
    // Each column's body among `bodies` (nullptr where missing); false when a body has no column.
    template <class B>
    bool Place(const std::vector<B>& bodies, std::vector<const BodyState*>& cells) const {
        cells.assign(ids.size(), nullptr);
        for (const B& b : bodies) {
            const auto it = byId.find(b.id);
            if (it == byId.end()) return false;
            cells[it->second] = &b;
        }
        return true;
    }
};

// The header lines' facts.
struct MeasuresInfo {
    std::wstring title;  // the first line: what the file holds, from which time
    std::wstring scene;
    std::wstring date;
    Laws laws;            // at the start
    double timeStep = 0;  // s, one call of World::step at the start
    double interval = 0;  // s between rows; 0 for one row per frame
};

// The energies of one instant; drift in percent (only written with withDrift).
struct MeasuresRow {
    double t = 0, ek = 0, ep = 0, drift = 0;
};

// The byte-order mark, the header lines and the column names.
std::string MeasuresHead(const MeasuresInfo& info, const MeasuresColumns& cols);
// Appends the row(s) of one instant; `cells` as Place filled them.
void AppendMeasuresRow(std::string& out, const MeasuresColumns& cols, const MeasuresRow& row,
                       const std::vector<const BodyState*>& cells);
// The energies of `bodies` under `laws`; `probe` is scratch (its laws and bodies are replaced).
MeasuresRow MeasureRow(double t, const Laws& laws, const std::vector<BodySnap>& bodies, World& probe);

// The export: one row per snapshot of `past`, oldest first, then one for `now`, each
// snapshot's energies under its own laws; the first line says from which time it starts
// and that the history keeps at most `capacity` frames.
std::string MeasuresCsv(const std::deque<Snap>& past, const Snap& now, MeasuresInfo info, size_t capacity);
