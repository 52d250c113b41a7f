/*
 * Converts between UTF-8 bytes and wide strings, with the wide width fixed at compile time:
 * kWideIsUtf16 selects surrogate pairs for a 2-byte wchar_t and one unit per code otherwise.
 * DecodeUtf8At reads and classifies one sequence. WidenUtf8 and NarrowUtf8 build the text
 * conversions from it, AppendWide, NextWideCode and AppendUtf8, and replace whatever is no
 * character with U+FFFD.
 */
#include "platform/utf8.h"

namespace {

constexpr uint32_t kLastCode = 0x10FFFF;
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // Lead bits 110xxxxx give 2, 1110xxxx give 3, 11110xxx give 4; a continuation byte, or 0xF8
    // and above, gives 0.
    if ((lead >> 5) == 6) return 2;
    if ((lead >> 4) == 14) return 3;
    if ((lead >> 3) == 30) return 4;
    return 0;
}

}  // namespace

Utf8Sequence DecodeUtf8At(const std::string& s, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const size_t len = SequenceLength(lead);
    // A sequence cut short at the end of s is broken and spans only its lead byte, the default len
    // of 1.
    if (len == 0 || i + len > s.size()) return {};
    // The lead's payload bits: 0x7F >> 2 is 0x1F for len 2, 0x0F for len 3, and 0x07 for len 4.
    uint32_t cp = len == 1 ? lead : lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // A non-continuation byte breaks the sequence; decoding resumes at the next byte, which
        // may start a new one.
        if ((cc & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp > kLastCode) return {};
    static constexpr uint32_t kSmallestForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 8A spells 0x0A in three bytes, below 0x800, so it is overlong: not valid, though len
    // stays 3.
    const bool shortest = cp >= kSmallestForLength[len];
    return {cp, len, shortest && !IsSurrogate(cp), shortest && IsSurrogate(cp)};
}

void AppendUtf8(std::string& out, uint32_t cp, bool keepSurrogate) {
    // Codes beyond U+10FFFF, and surrogates that are not kept, are written as U+FFFD.
    if (cp > kLastCode || (IsSurrogate(cp) && !keepSurrogate)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendWide(std::wstring& out, uint32_t cp) {
    if (!kWideIsUtf16 || cp < 0x10000) {
        out.push_back(static_cast<wchar_t>(cp));
        return;
    }
    cp -= 0x10000;
    // For U+1F600, 0xF600 remains after subtracting 0x10000, giving 0xD800 + 0x3D = 0xD83D and
    // 0xDC00 + 0x200 = 0xDE00.
    out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
}

uint32_t NextWideCode(const std::wstring& s, size_t& i) {
    // With a 32-bit wchar_t each unit is returned as is, even beyond U+10FFFF, and AppendUtf8
    // later replaces such codes.
    if constexpr (!kWideIsUtf16) return static_cast<uint32_t>(s[i++]);
    const uint32_t u = static_cast<uint16_t>(s[i++]);
    // A high half at the end of s, or one followed by anything but a low half, is returned alone.
    if (!IsHighSurrogate(u) || i == s.size() || !IsLowSurrogate(static_cast<uint16_t>(s[i]))) return u;
    return 0x10000 + ((u - 0xD800) << 10) + (static_cast<uint16_t>(s[i++]) - 0xDC00);
}

// Invalid sequences become U+FFFD so a bad file name never stops the program.
std::wstring WidenUtf8(const std::string& s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Utf8Sequence d = DecodeUtf8At(s, i);
        AppendWide(out, d.valid ? d.cp : kReplacementChar);
        // A broken byte advances by one; an overlong sequence advances its full length and yields
        // a single U+FFFD.
        i += d.len;
    }
    return out;
}

std::string NarrowUtf8(const std::wstring& s) {
    std::string out;
    out.reserve(s.size());
    // keepSurrogate is left false, so lone halves, including path byte escapes, come out as
    // U+FFFD.
    for (size_t i = 0; i < s.size();) AppendUtf8(out, NextWideCode(s, i));
    return out;
}
