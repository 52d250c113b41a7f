// The text dump of the program state written by the headless `dump` command.
//
// Format: one item per line, a key then its values separated by single spaces;
// numbers as "%.17g", flags as 0 or 1, text as UTF-8 and always last on its line.
//
// The unit that owns a piece of state writes its lines in a section function,
//
//     void DumpPowder(DumpOut& out) { out.Key("powder").Flag(powderWindow.pRun).Int(powderWindow.pBrush); }
//
// and the application lists every section, in order, in one array (app/state_dump.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct DumpOut {
    std::string text;

    DumpOut& Key(std::string_view key);  // starts a new line
    DumpOut& Num(double v);              // "%.17g"
    DumpOut& Int(int64_t v);
    DumpOut& Flag(bool v);  // 0 or 1
    // UTF-8; line breaks and other control characters become spaces so the line stays one line.
    DumpOut& Text(const std::wstring& s);
    DumpOut& Word(std::string_view s);  // a bare token, written as given
};

using DumpSectionFn = void (*)(DumpOut& out);

// The sections' lines in the order given, each line ending in a line feed.
std::string FormatDump(std::span<const DumpSectionFn> sections);
