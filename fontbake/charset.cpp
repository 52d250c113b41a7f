#include "fontbake/charset.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// What a pupil may type: ASCII, Latin-1 and Latin Extended-A, and the typographic
// signs French keyboards make.
constexpr char32_t kTypableRanges[][2] = {{0x20, 0x7E}, {0xA0, 0x17F}};
constexpr char32_t kTypableSigns[] = {
    0x2013, 0x2014,                                  // – —
    0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,  // ‘ ’ ‚ “ ” „
    0x2026, 0x2039, 0x203A, 0x202F, 0x20AC,          // … ‹ › narrow no-break space €
};
// Characters the program makes without a literal: unreadable bytes of file names show as U+FFFD.
constexpr char32_t kMadeCharacters[] = {0xFFFD};

bool IsPrintable(char32_t c) { return c >= kFirstPrintable && c <= kLastCodePoint && !(c >= 0xD800 && c <= 0xDFFF); }

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier that ends just before position i ("" when there is none).
std::string_view WordBefore(std::string_view s, size_t i) {
    size_t b = i;
    while (b > 0 && IsIdentifierChar(s[b - 1])) --b;
    return s.substr(b, i - b);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads up to `most` hex digits from s[i]; advances i.
char32_t ReadHex(std::string_view s, size_t& i, size_t most) {
    char32_t v = 0;
    for (size_t n = 0; n < most && i < s.size() && HexValue(s[i]) >= 0; ++n, ++i) v = v * 16 + char32_t(HexValue(s[i]));
    return v;
}

// Decodes the UTF-8 sequence at s[i] (a lone byte stands for itself); advances i.
char32_t ReadUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra ? b & (0x3F >> extra) : b;
    for (int n = 0; n < extra && i < s.size(); ++n) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

// The escape after a backslash at s[i]; advances i. Hex escapes of narrow literals are bytes of
// an encoding, not characters, and give 0.
char32_t ReadEscape(std::string_view s, size_t& i, bool wide) {
    const char e = s[i++];
    switch (e) {
        case 'u': return ReadHex(s, i, 4);
        case 'U': return ReadHex(s, i, 8);
        case 'x': {
            const char32_t v = ReadHex(s, i, 8);
            return wide ? v : 0;
        }
        case '\\':
        case '"':
        case '\'':
        case '?': return char32_t(e);
        default:  // octal codes and \n and co.: controls or bytes, nothing to draw
            while (e >= '0' && e <= '7' && i < s.size() && s[i] >= '0' && s[i] <= '7') ++i;
            return 0;
    }
}

// A literal opened by `quote` at s[i - 1]; advances i past its end.
void ReadQuoted(std::string_view s, size_t& i, char quote, bool wide, std::set<char32_t>& out) {
    while (i < s.size() && s[i] != quote && s[i] != '\n') {
        char32_t c = 0;
        if (s[i] == '\\') {
            ++i;
            if (i >= s.size()) break;
            c = ReadEscape(s, i, wide);
        } else {
            c = ReadUtf8(s, i);
        }
        if (IsPrintable(c)) out.insert(c);
    }
    if (i < s.size()) ++i;
}

// R"delim( ... )delim" opened at s[i - 1]; advances i past its end.
void ReadRaw(std::string_view s, size_t& i, std::set<char32_t>& out) {
    const size_t open = s.find('(', i);
    if (open == std::string_view::npos) {
        i = s.size();
        return;
    }
    const std::string close = ")" + std::string(s.substr(i, open - i)) + "\"";
    const size_t end = std::min(s.find(close, open), s.size());
    for (size_t j = open + 1; j < end;) {
        const char32_t c = ReadUtf8(s, j);
        if (IsPrintable(c)) out.insert(c);
    }
    i = end == s.size() ? end : end + close.size();
}

bool IsPrefix(std::string_view w) { return w == "L" || w == "u" || w == "U" || w == "u8"; }
bool IsRawPrefix(std::string_view w) { return w == "R" || w == "LR" || w == "uR" || w == "UR" || w == "u8R"; }

}  // namespace

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<char32_t> LiteralCharacters(std::string_view s) {
    std::set<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            const std::string_view prefix = WordBefore(s, i);
            ++i;
            // 1'000: a digit separator, not a character literal.
            if (quote == '\'' && !prefix.empty() && !IsPrefix(prefix)) continue;
            if (quote == '"' && IsRawPrefix(prefix))
                ReadRaw(s, i, out);
            else
                ReadQuoted(s, i, quote, !prefix.empty() && prefix != "u8", out);
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<char32_t> CharactersToBake(const std::filesystem::path& sourceDir) {
    std::set<char32_t> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        all.merge(LiteralCharacters(ReadBytes(entry.path())));
    }
    for (const auto& r : kTypableRanges)
        for (char32_t c = r[0]; c <= r[1]; ++c) all.insert(c);
    all.insert(std::begin(kTypableSigns), std::end(kTypableSigns));
    all.insert(std::begin(kMadeCharacters), std::end(kMadeCharacters));
    return {all.begin(), all.end()};
}
