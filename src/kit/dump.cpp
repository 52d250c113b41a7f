#include "kit/dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/posix_env.h"

namespace {

struct DumpSection {
    int32_t order;
    DumpSectionFn fn;
};

// A function-local table, so sections registered from other files' static
// initialisers never meet an unconstructed vector.
std::vector<DumpSection>& Sections() {
    static std::vector<DumpSection> sections;
    return sections;
}

}  // namespace

DumpOut& DumpOut::Key(std::string_view key) {
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
    text.append(key);
    return *this;
}

DumpOut& DumpOut::Num(double v) {
    char buf[40];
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

bool RegisterDumpSection(int32_t order, DumpSectionFn fn) {
    auto& sections = Sections();
    bool known = std::any_of(sections.begin(), sections.end(), [fn](const DumpSection& s) { return s.fn == fn; });
    if (!known) {
        sections.push_back({order, fn});
        std::stable_sort(sections.begin(), sections.end(),
                         [](const DumpSection& a, const DumpSection& b) { return a.order < b.order; });
    }
    return true;
}

std::string DumpState() {
    DumpOut out;
    for (const DumpSection& s : Sections()) {
        s.fn(out);
        if (!out.text.empty() && out.text.back() != '\n') out.text.push_back('\n');
    }
    return out.text;
}
