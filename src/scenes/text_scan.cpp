/*
 * Scans numbers off a C string. A TextScan's cursor p moves past each value that Int or Real reads
 * and stays put when neither finds one. Both skip leading whitespace and handle the sign
 * themselves. Int clamps to the int32 range. Real reads decimal or "0x" hexadecimal text through
 * ReadDouble and turns out-of-range results into ±infinity or ±0, as the C reader would.
 */
#include "scenes/text_scan.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "platform/number_chars.h"

namespace {

// This covers space, tab, line feed, vertical tab, form feed and carriage return, as C's isspace
// does in the C locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
}

// from_chars reports out_of_range for both overflow and underflow; the C reader
// gives ±inf for the first and ±0 for the second. The decimal exponent of the
// first significant digit tells them apart: out-of-range values sit beyond
// 1e308 or below 1e-323, so its sign is never ambiguous.
bool IsOverflow(const char* first, const char* last) {
    long digitsBeforePoint = 0, leadingZerosAfterPoint = 0;
    bool seenPoint = false, seenSignificant = false;
    const char* p = first;
    for (; p < last && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenSignificant && *p == '0') {
            if (seenPoint) ++leadingZerosAfterPoint;
        } else {
            seenSignificant = true;
            if (!seenPoint) ++digitsBeforePoint;
        }
    }
    long exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+')) ++p;
        // An exponent stops growing past 100000, so a huge exponent cannot overflow long.
        for (; p < last && IsDigit(*p); ++p) exponent = exponent < 100000 ? exponent * 10 + (*p - '0') : exponent;
        if (negative) exponent = -exponent;
    }
    // Example: "1e400" has 1 digit before the point and exponent 400, so magnitude 401 means
    // overflow. "0.001e-400" has 2 leading zeros after the point, so magnitude −402 means
    // underflow.
    long magnitude = digitsBeforePoint > 0 ? digitsBeforePoint + exponent : exponent - leadingZerosAfterPoint;
    return magnitude > 0;
}

}  // namespace

bool TextScan::Int(int32_t& out) {
    const char* q = SkipSpace(p);
    bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    if (!IsDigit(*q)) return false;
    int64_t value = 0;
    for (; IsDigit(*q); ++q) {
        // Digits past 2^40 are still consumed but no longer added, so "99999999999" clamps to
        // 2147483647 without overflowing int64.
        if (value <= int64_t{1} << 40) value = value * 10 + (*q - '0');
    }
    if (negative) value = -value;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    out = static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
    p = q;
    return true;
}

bool TextScan::Real(double& out) {
    const char* q = SkipSpace(p);
    bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    if (*q == '-' || *q == '+') return false;  // from_chars would take a second sign
    const char* end = q + std::strlen(q);
    double value = 0;
    const char* stop = nullptr;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
        // from_chars takes no "0x" prefix, so reading starts after it.
        auto r = ReadDouble(q + 2, end, value, std::chars_format::hex);
        if (r.ec == std::errc::invalid_argument) {
            value = 0;  // "0x" with no hexadecimal digit reads as the 0 alone
            // "0xg" reads 0 and leaves the scan at the x.
            stop = q + 1;
        } else if (r.ec == std::errc::result_out_of_range) {
            const char* exp = static_cast<const char*>(std::memchr(q, 'p', static_cast<size_t>(r.ptr - q)));
            if (!exp) exp = static_cast<const char*>(std::memchr(q, 'P', static_cast<size_t>(r.ptr - q)));
            // A p exponent with a minus sign means underflow, giving 0; otherwise it is overflow,
            // giving infinity.
            value = exp && exp[1] == '-' ? 0.0 : std::numeric_limits<double>::infinity();
            stop = r.ptr;
        } else {
            stop = r.ptr;
        }
    } else {
        auto r = ReadDouble(q, end, value, std::chars_format::general);
        if (r.ec == std::errc::invalid_argument) return false;
        if (r.ec == std::errc::result_out_of_range)
            value = IsOverflow(q, r.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
        stop = r.ptr;
    }
    // The sign was stripped before from_chars, which rejects a leading plus, and is applied here.
    out = negative ? -value : value;
    p = stop;
    return true;
}
