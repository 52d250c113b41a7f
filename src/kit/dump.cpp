/*
 * Builds the dump text in one string that every `DumpOut` call appends to, each section function
 * writing its own lines.
 */
#include "kit/dump.h"

#include <cstdio>

#include "platform/utf8.h"

DumpOut& DumpOut::Key(std::string_view key) {
    // A line feed is added only after an unfinished line, so the first key and a key after a
    // closed line add no blank line.
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
    text.append(key);
    return *this;
}

DumpOut& DumpOut::Num(double v) {
    char buf[40];
    // "%.17g" prints enough digits to read the same double back; 40 bytes hold the longest such
    // form.
    std::snprintf(buf, sizeof buf, " %.17g", v);
    text.append(buf);
    return *this;
}

DumpOut& DumpOut::Int(int64_t v) {
    text.push_back(' ');
    text.append(std::to_string(v));
    return *this;
}

DumpOut& DumpOut::Flag(bool v) {
    text.append(v ? " 1" : " 0");
    return *this;
}

DumpOut& DumpOut::Text(const std::wstring& s) {
    std::wstring clean = s;
    for (wchar_t& c : clean)
        if (c < 32 || c == 127) c = L' ';
    text.push_back(' ');
    text.append(NarrowUtf8(clean));
    return *this;
}

DumpOut& DumpOut::Word(std::string_view s) {
    text.push_back(' ');
    text.append(s);
    return *this;
}

std::string FormatDump(std::span<const DumpSectionFn> sections) {
    DumpOut out;
    for (DumpSectionFn section : sections) {
        section(out);
        // Closing each section's last line here gives every line its line feed, even when a
        // section ends mid-line.
        if (!out.text.empty() && out.text.back() != '\n') out.text.push_back('\n');
    }
    return out.text;
}
