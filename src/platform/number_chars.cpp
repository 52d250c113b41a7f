#include "platform/number_chars.h"

#include <cmath>
#include <cstdio>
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
    if (size_t n = Spelled(p, last, "infinity")) return n;
    if (size_t n = Spelled(p, last, "inf")) return n;
    size_t n = Spelled(p, last, "nan");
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
    if (digits == 0) return 0;
    const char mark = hex ? 'p' : 'e';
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
    for (; p < end && Lower(*p) != (hex ? 'p' : 'e'); ++p)
        if (IsDigit(*p, hex) && *p != '0') return true;
    return false;
}

// snprintf into a string; printf's formats need at most the 309 digits of a double's integer part and the precision.
std::string Printed(const char* format, int precision, double v) {
    std::string out(static_cast<size_t>(precision) + 330, '\0');
    const int n = std::snprintf(out.data(), out.size(), format, precision, v);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

// The significant digits and decimal exponent of the shortest %e form that reads back as v (v finite, positive).
void ShortestDigits(double v, std::string& digits, int& exponent) {
    constexpr int kMaxDigits = 17;  // enough for any double
    std::string e;
    for (int precision = 0; precision < kMaxDigits; ++precision) {
        e = Printed("%.*e", precision, v);
        if (std::strtod(e.c_str(), nullptr) == v) break;
    }
    const size_t mark = e.find('e');
    digits.clear();
    for (size_t i = 0; i < mark; ++i)
        if (e[i] != '.') digits += e[i];
    exponent = std::atoi(e.c_str() + mark + 1);
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += '.' + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
}

// An integer comes out with all its digits, exact (as %.0f), not the shortest ones padded with zeros.
std::string Fixed(double v, const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent >= n - 1) return Printed("%.*f", 0, v);
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + '.' + digits.substr(static_cast<size_t>(exponent + 1));
}

}  // namespace

std::from_chars_result ReadDoubleByCLibrary(const char* first, const char* last, double& value,
                                            std::chars_format format) {
    const bool hex = format == std::chars_format::hex;
    const char* body = first < last && *first == '-' ? first + 1 : first;
    size_t length = SpecialLength(body, last);
    const bool special = length > 0;
    if (!special) length = NumberLength(body, last, hex);
    if (length == 0) return {first, std::errc::invalid_argument};
    const char* end = body + length;
    std::string text(first, body);
    if (hex && !special) text += "0x";
    text.append(body, end);
    const double read = std::strtod(text.c_str(), nullptr);
    const bool overflow = std::isinf(read) && !special;
    const bool underflow = read == 0 && !special && HasNonZeroDigit(body, end, hex);
    if (overflow || underflow) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

std::string WriteDoubleByCLibrary(double v) {
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return sign + "nan";
    if (std::isinf(v)) return sign + "inf";
    if (v == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(v), digits, exponent);
    const std::string fixed = Fixed(std::fabs(v), digits, exponent), scientific = Scientific(digits, exponent);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string WriteDoubleByCLibrary(double v, std::chars_format format, int precision) {
    const char* directive = format == std::chars_format::fixed        ? "%.*f"
                            : format == std::chars_format::scientific ? "%.*e"
                                                                      : "%.*g";
    return Printed(directive, precision, v);
}

std::from_chars_result ReadDouble(const char* first, const char* last, double& value, std::chars_format format) {
#if defined(__cpp_lib_to_chars)  // the standard library converts floating point itself
    return std::from_chars(first, last, value, format);
#else
    return ReadDoubleByCLibrary(first, last, value, format);
#endif
}

std::string WriteDouble(double v) {
#if defined(__cpp_lib_to_chars)
    char text[32];  // the longest shortest form is 24 characters
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr - text);
#else
    return WriteDoubleByCLibrary(v);
#endif
}

std::string WriteDouble(double v, std::chars_format format, int precision) {
#if defined(__cpp_lib_to_chars)
    std::string out(static_cast<size_t>(precision) + 330, '\0');
    out.resize(
        static_cast<size_t>(std::to_chars(out.data(), out.data() + out.size(), v, format, precision).ptr - out.data()));
    return out;
#else
    return WriteDoubleByCLibrary(v, format, precision);
#endif
}
