// The number reader and writer the web build uses in place of std::from_chars
// and std::to_chars must give what those give: the same value, stop and error
// when reading; the same text when writing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/number_chars.h"

namespace {

// Both outputs start at this value, and std::from_chars leaves its target unwritten on error, so
// the C-library reader must also leave its target at this value on error for the bit comparison to
// pass.
constexpr double kUntouched = 42.5;

TEST(ReadDouble, TheCLibraryReadingMatchesFromChars) {
    // The inputs cover valid forms, reads that stop early such as "1e" (only "1" is consumed),
    // out-of-range and subnormal magnitudes, rounding edges, inf and nan spellings, and text with
    // no number at all. That is why the stop position and the error code are checked as well as
    // the value.
    const char* general[] = {
        // clang-format off
        "0", "-0", "12.5", "1e5", "1E-5", "1.e5", ".5", "-.5e+2", "5.", "1e", "1e+", "1e-x", "1.2.3", "0x1p3",
        "00012", "1e400", "-1e400", "1e-400", "2e-324", "4.9e-324", "1e-310", "0e999999", "0.000e-99999",
        "1.7976931348623157e308", "1.7976931348623159e308", "9007199254740993", "0.1", "2.2250738585072011e-308",
        "inf", "-INF", "infinity", "Infinit", "nan", "NaN(abc_1)", "nan(", "nan()x", ".", "-", "+1", " 1", "e5",
        "", "abc", "-x",
        // clang-format on
    };
    // In hex format no "0x" prefix is accepted, so "0x1" reads only the leading 0 and stops at the
    // x.
    const char* hex[] = {"1p3",      "1.8p3",    "A.Bp-2", "ff", "1p",      "1p+", ".8",  "1p99999",
                         "1p-99999", "0p-99999", "0x1",    "g",  "1e.5p-1", "inf", "nan", "-1.fffffffffffff8p1023"};
    // Reads one text with both readers and requires the same error code, the same number of
    // characters consumed and the same bits. The exception is NaN: any NaN matches any NaN, so
    // payloads are not compared.
    auto check = [](const char* text, std::chars_format format) {
        // The end comes from strlen, so the empty string is read with first equal to last.
        const char* last = text + std::strlen(text);
        double expected = kUntouched, got = kUntouched;
        const std::from_chars_result want = std::from_chars(text, last, expected, format);
        const std::from_chars_result have = ReadDoubleByCLibrary(text, last, got, format);
        EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
        // Offsets from the start of the text make a failure show how many characters each reader
        // consumed.
        EXPECT_EQ(have.ptr - text, want.ptr - text) << '"' << text << '"';
        // clang-format off
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
        else EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << "\": " << got << " vs " << expected;
        // clang-format on
    };
    // Each list is read only in its own format: the general inputs as general, the hex inputs as
    // hex.
    for (const char* text : general) check(text, std::chars_format::general);
    for (const char* text : hex) check(text, std::chars_format::hex);
}

// Reinterprets a 64-bit pattern as a double through memcpy. Random patterns therefore reach every
// exponent, subnormals and infinities.
double FromBits(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// With no format this gives std::to_chars' shortest round-trip text, and otherwise the given
// format and precision. The 400 chars cover the longest case here: the largest double in fixed
// with precision 6 needs 309 digits, a point, 6 decimals and a sign, 317 in all.
std::string StdText(double v, std::optional<std::pair<std::chars_format, int>> precise = std::nullopt) {
    char text[400];
    char* end = precise ? std::to_chars(text, text + sizeof text, v, precise->first, precise->second).ptr
                        : std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

TEST(WriteDouble, TheCLibraryWritingMatchesToChars) {
    // clang-format off
    std::vector<double> values = {0.0, -0.0, 1, -1, 0.1, 1.0 / 3, 100, 1e5, 123456, 1e15, 1e16, 1e17, 1e21, 1e22,
                                  12345678901234567890.0, 1e-5, 1.5e-7, 0.001, 5e-324, 2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(), 9007199254740993.0, 299792458, 6.674e-11,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // clang-format on
    std::mt19937_64 random(20260101);
    for (int i = 0; i < 2000; ++i) {
        const double v = FromBits(random());
        // NaN patterns are dropped; every other random pattern is kept.
        if (!std::isnan(v)) values.push_back(v);
    }
    // Integers below 1e6 are scaled by 2^0 down to 2^-39, giving exact binary fractions. For
    // example, an odd integer at i = 1 is an exact .5, a halfway case for fixed precision 0.
    for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<double>(random() % 1000000), -(i % 40)));
    // Precision 17 in general round-trips any double, 6 matches printf's default, and fixed 0
    // rounds away the whole fraction.
    const std::pair<std::chars_format, int> formats[] = {{std::chars_format::general, 17},
                                                         {std::chars_format::general, 6},
                                                         {std::chars_format::fixed, 6},
                                                         {std::chars_format::scientific, 3},
                                                         {std::chars_format::fixed, 0}};
    for (double v : values) {
        // The shortest form is checked first, then every format and precision pair.
        EXPECT_EQ(WriteDoubleByCLibrary(v), StdText(v)) << v;
        for (const auto& f : formats)
            EXPECT_EQ(WriteDoubleByCLibrary(v, f.first, f.second), StdText(v, f)) << v << " precision " << f.second;
    }
}

}  // namespace
