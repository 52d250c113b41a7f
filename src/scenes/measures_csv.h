// The recorded measurements as the text of a CSV file that French spreadsheets
// open by a double-click: UTF-8 with a byte-order mark, ";" between fields, a
// decimal comma, one header row with units, lines ending in CR LF. Text only:
// no files and no globals, so the same text can be saved or downloaded.
#pragma once

#include <deque>
#include <string>

#include "physics/history.h"
#include "physics/world.h"

// The shortest form that reads back as exactly the same double, with a
// decimal comma and whatever the C library's locale: "-1,5", "2,5e-07",
// "120". −0 is written "0"; infinities and not-a-number leave the cell empty.
std::string CsvNumber(double v);

// A header cell, quoted (with doubled quotes) when it holds ";", a quote or a line break.
std::string CsvCell(const std::wstring& text);

// One row per snapshot of `past`, oldest first, then one for `now`. Columns:
// "t (s)", "Ec", "Ep", "E", the energies computed under the laws and constants
// of `laws` (its own bodies are ignored); then "x NAME (px)", "y NAME (px)",
// "vx NAME (px/s)", "vy NAME (px/s)" for every body in order of first
// appearance, NAME its name there or "corps ID"; empty cells where a row lacks the body.
std::string MeasuresCsv(const std::deque<Snap>& past, const Snap& now, const World& laws);
