// The text dump of the program state written by the headless `dump` command.
//
// Format: one item per line, a key then its values separated by single spaces;
// numbers as "%.17g", flags as 0 or 1, text as UTF-8 and always last on its line.
//
// Any subsystem adds its own lines by registering a section:
//
//     static void DumpPowder(DumpOut& out) { out.Key("powder").Flag(pRun).Int(pBrush); }
//     static const bool powderDumpRegistered = RegisterDumpSection(800, DumpPowder);
//
// Put the registration in a .cpp file that the program links anyway (the unit's
// main file): the core is a static library, and a file nothing refers to is left out.
// Sections are written in increasing `order`; the core state takes orders below 100.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DumpOut {
    std::string text;

    DumpOut& Key(std::string_view key);  // starts a new line
    DumpOut& Num(double v);              // "%.17g"
    DumpOut& Int(int64_t v);
    DumpOut& Flag(bool v);               // 0 or 1
    // UTF-8; line breaks and other control characters become spaces so the line stays one line.
    DumpOut& Text(const std::wstring& s);
    DumpOut& Word(std::string_view s);   // a bare token, written as given
};

using DumpSectionFn = void (*)(DumpOut& out);

// Returns true so that it can initialise a static flag; registering the same function twice keeps one.
bool RegisterDumpSection(int32_t order, DumpSectionFn fn);

// Every registered section, in order, each line ending in a line feed.
std::string DumpState();
