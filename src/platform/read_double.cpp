/*
 * Parses a double the way std::from_chars does, and uses strtod when the library lacks
 * floating-point from_chars. ReadDoubleByCLibrary first measures the exact span that from_chars
 * would accept: a special word (inf, infinity, or nan with an optional parenthesized tail), or
 * digits with an optional point and a complete exponent. It copies only that span, with 0x added
 * for hex, into a string for strtod, so strtod cannot read further than from_chars would. Overflow
 * and underflow are then worked out from the result and the digits.
 */
#include "platform/read_double.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// How many characters at p spell `word`, ignoring case; 0 when they do not.
size_t Spelled(const char* p, const char* last, const char* word) {
    size_t n = 0;
    for (; word[n]; ++n)
        if (p + n >= last || Lower(p[n]) != word[n]) return 0;
    return n;
}

// "inf", "infinity", "nan" or "nan(letters, digits, _)": their length, else 0.
size_t SpecialLength(const char* p, const char* last) {
    // "infinity" is tried before "inf" so the longest match wins: "infinity" gives 8, "infin"
    // gives 3.
    if (size_t n = Spelled(p, last, "infinity")) return n;
    if (size_t n = Spelled(p, last, "inf")) return n;
    size_t n = Spelled(p, last, "nan");
    // Without a closing parenthesis only the three letters count: "nan(ab" gives 3, "nan(ab)"
    // gives 7.
    if (n == 0 || p + n >= last || p[n] != '(') return n;
    const char* q = p + n + 1;
    while (q < last && (IsDigit(*q, true) || (*q >= 'g' && *q <= 'z') || (*q >= 'G' && *q <= 'Z') || *q == '_')) ++q;
    return q < last && *q == ')' ? static_cast<size_t>(q + 1 - p) : n;
}

// Digits with an optional point, at least one digit, then an exponent only when complete.
size_t NumberLength(const char* p, const char* last, bool hex) {
    const char* q = p;
    size_t digits = 0;
    for (; q < last && IsDigit(*q, hex); ++q) ++digits;
    if (q < last && *q == '.')
        for (++q; q < last && IsDigit(*q, hex); ++q) ++digits;
    // A lone point has no digit, so "." is rejected.
    if (digits == 0) return 0;
    const char mark = hex ? 'p' : 'e';
    // A mark without digits after it is left out, so "1e+" gives length 1.
    if (q < last && Lower(*q) == mark) {
        const char* e = q + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (e < last && IsDigit(*e, false)) {
            while (e < last && IsDigit(*e, false)) ++e;
            q = e;
        }
    }
    return static_cast<size_t>(q - p);
}

// A digit other than 0 before the exponent: such a number read as zero has underflowed.
bool HasNonZeroDigit(const char* p, const char* end, bool hex) {
    // The scan stops at the exponent mark, so "0e5" has no nonzero digit and really is zero.
    for (; p < end && Lower(*p) != (hex ? 'p' : 'e'); ++p)
        if (IsDigit(*p, hex) && *p != '0') return true;
    return false;
}

}  // namespace

std::from_chars_result ReadDoubleByCLibrary(const char* first, const char* last, double& value,
                                            std::chars_format format) {
    const bool hex = format == std::chars_format::hex;
    // Only a minus is split off and kept for strtod; "+1" finds no number and gives
    // invalid_argument.
    const char* body = first < last && *first == '-' ? first + 1 : first;
    size_t length = SpecialLength(body, last);
    const bool special = length > 0;
    if (!special) length = NumberLength(body, last, hex);
    // As with from_chars on no match, ptr is first and value is untouched.
    if (length == 0) return {first, std::errc::invalid_argument};
    const char* end = body + length;
    std::string text(first, body);
    // strtod needs the 0x prefix to read hex digits, which the hex format omits: "1p4" becomes
    // "0x1p4", which is 16.
    if (hex && !special) text += "0x";
    text.append(body, end);
    const double read = std::strtod(text.c_str(), nullptr);
    // strtod gives infinity on overflow, so only a spelled-out infinity may legitimately read as
    // one.
    const bool overflow = std::isinf(read) && !special;
    // 1e-400 reads as 0 but has the digit 1, so it underflowed; 0.000 is a true zero.
    const bool underflow = read == 0 && !special && HasNonZeroDigit(body, end, hex);
    // In both range errors ptr is end and value keeps its old contents.
    if (overflow || underflow) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

std::from_chars_result ReadDouble(const char* first, const char* last, double& value, std::chars_format format) {
#if defined(__cpp_lib_to_chars)  // the standard library reads floating point itself
    return std::from_chars(first, last, value, format);
#else
    return ReadDoubleByCLibrary(first, last, value, format);
#endif
}
