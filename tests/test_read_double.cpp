// The number reader the web build uses in place of std::from_chars must read
// every text as from_chars does: the same value, the same stop, the same error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/read_double.h"

namespace {

// Both outputs start at this value, so a reader that writes its output where the other leaves it
// alone shows as a mismatch.
constexpr double kUntouched = 42.5;

TEST(ReadDouble, TheCLibraryReadingMatchesFromChars) {
    const char* general[] = {
        "0", "-0", "12.5", "1e5", "1E-5", "1.e5", ".5", "-.5e+2", "5.", "1e", "1e+", "1e-x", "1.2.3", "0x1p3",
        "00012", "1e400", "-1e400", "1e-400", "2e-324", "4.9e-324", "1e-310", "0e999999", "0.000e-99999",
        "1.7976931348623157e308", "1.7976931348623159e308", "9007199254740993", "0.1", "2.2250738585072011e-308",
        "inf", "-INF", "infinity", "Infinit", "nan", "NaN(abc_1)", "nan(", "nan()x", ".", "-", "+1", " 1", "e5",
        "", "abc", "-x",
    };
    // No 0x prefix in hex mode: "0x1" reads only the 0 and stops at the x, where both readers must
    // agree.
    const char* hex[] = {"1p3", "1.8p3", "A.Bp-2", "ff", "1p", "1p+", ".8", "1p99999", "1p-99999", "0p-99999",
                         "0x1", "g", "1e.5p-1", "inf", "nan", "-1.fffffffffffff8p1023"};
    auto check = [](const char* text, std::chars_format format) {
        const char* last = text + std::strlen(text);
        double expected = kUntouched, got = kUntouched;
        // The stop is compared as an offset from text, so both readers must end on the same
        // character.
        const std::from_chars_result want = std::from_chars(text, last, expected, format);
        const std::from_chars_result have = ReadDoubleByCLibrary(text, last, got, format);
        EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
        EXPECT_EQ(have.ptr - text, want.ptr - text) << '"' << text << '"';
        // NaN is checked only as NaN; every other result is compared byte for byte, so -0 against
        // 0 or a value one unit off fails.
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
        else EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << "\": " << got << " vs " << expected;
    };
    for (const char* text : general) check(text, std::chars_format::general);
    for (const char* text : hex) check(text, std::chars_format::hex);
}

}  // namespace
