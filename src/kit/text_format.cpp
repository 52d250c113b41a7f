#include "kit/text_format.h"

#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <cwctype>

namespace {

constexpr size_t kPieceLen = 512;  // one conversion: room for any double printed with %f

// A number printed as "-0", "-0.000" or "-0.000e+00": a minus sign and digits that are all zero
// before any exponent. "-inf" and "-nan" have no digit and stay as they are.
bool IsNegativeZero(const wchar_t* text) {
    bool minus = false, digit = false;
    for (const wchar_t* p = text; *p && *p != L'e' && *p != L'E'; ++p) {
        if (*p == L'-') minus = true;
        if (std::iswdigit(*p)) {
            if (*p != L'0') return false;
            digit = true;
        }
    }
    return minus && digit;
}

// The length modifiers h, l, ll and the conversion after them; returns the conversion.
const wchar_t* SkipDirective(const wchar_t* p, int& longs) {
    while (*p && std::wcschr(L"-+ #0", *p)) ++p;
    while (std::iswdigit(*p)) ++p;
    if (*p == L'.') ++p;
    while (std::iswdigit(*p)) ++p;
    longs = 0;
    for (; *p == L'l' || *p == L'h'; ++p) longs += *p == L'l' ? 1 : 0;
    return p;
}

// Conversion by conversion, so that each number can be checked on its own.
std::wstring FormatEachConversion(size_t cap, const wchar_t* format, va_list args) {
    std::wstring out;
    wchar_t directive[64], piece[kPieceLen];
    for (const wchar_t* p = format; *p && out.size() < cap - 1;) {
        if (*p != L'%' || p[1] == L'%') {
            out.push_back(*p);
            p += *p == L'%' ? 2 : 1;
            continue;
        }
        int longs = 0;
        const wchar_t* conv = SkipDirective(p + 1, longs);
        if (!*conv || size_t(conv - p) + 2 > std::size(directive)) break;  // malformed: stop where it goes wrong
        std::wmemcpy(directive, p, size_t(conv - p) + 1);
        directive[conv - p + 1] = 0;
        p = conv + 1;
        int n = -1;
        piece[0] = 0;
        switch (*conv) {
            // clang-format off
            case L'd': case L'i': case L'u': case L'x': case L'X': case L'o':
                if (longs >= 2) n = std::swprintf(piece, kPieceLen, directive, va_arg(args, long long));
                else if (longs == 1) n = std::swprintf(piece, kPieceLen, directive, va_arg(args, long));
                else n = std::swprintf(piece, kPieceLen, directive, va_arg(args, int));
                // clang-format on
                break;
            case L'c': n = std::swprintf(piece, kPieceLen, directive, va_arg(args, int)); break;
            case L's':
                if (longs)
                    n = std::swprintf(piece, kPieceLen, directive, va_arg(args, const wchar_t*));
                else
                    n = std::swprintf(piece, kPieceLen, directive, va_arg(args, const char*));
                break;
            case L'p': n = std::swprintf(piece, kPieceLen, directive, va_arg(args, void*)); break;
            default: {  // f F e E g G a A
                const double v = va_arg(args, double);
                n = std::swprintf(piece, kPieceLen, directive, v);
                // What rounds to zero is shown as zero: a sign would only tell which side it came from.
                if (n > 0 && IsNegativeZero(piece)) n = std::swprintf(piece, kPieceLen, directive, 0.0);
            }
        }
        if (n < 0) piece[kPieceLen - 1] = 0;
        out += piece;
    }
    if (out.size() > cap - 1) out.resize(cap - 1);
    return out;
}

// The whole text in one call, as a fixed buffer of cap characters would hold it.
std::wstring FormatAtOnce(size_t cap, const wchar_t* format, va_list args) {
    std::wstring out(cap, L'\0');
    std::vswprintf(out.data(), cap, format, args);
    out[cap - 1] = L'\0';
    out.resize(std::wcslen(out.c_str()));
    return out;
}

}  // namespace

std::wstring FormatTextV(size_t cap, const wchar_t* format, va_list args) {
    if (cap == 0) return {};
    va_list again;
    va_copy(again, args);
    // A negative zero always prints as "-0...": without one, the quick text is the right one.
    std::wstring out = FormatAtOnce(cap, format, args);
    if (out.find(L"-0") != std::wstring::npos) out = FormatEachConversion(cap, format, again);
    va_end(again);
    return out;
}

void FormatInto(wchar_t* buffer, size_t cap, const wchar_t* format, ...) {
    if (cap == 0) return;
    va_list args;
    va_start(args, format);
    const std::wstring text = FormatTextV(cap, format, args);
    va_end(args);
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
}

std::wstring FormatText(size_t cap, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = FormatTextV(cap, format, args);
    va_end(args);
    return out;
}

std::wstring FormatMeasure(const wchar_t* format, double value) {
    if (!std::isfinite(value)) return kNoMeasure;
    return FormatText(kMeasureLen, format, value);
}
