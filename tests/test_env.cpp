#include <gtest/gtest.h>

#include "platform/posix_env.h"
#include "platform/utf8.h"

TEST(Utf8, RoundTripsFrenchAndAstralText) {
    const std::wstring text = L"Scène « été » — 𝛼";
    EXPECT_EQ(WidenUtf8(NarrowUtf8(text)), text);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    // clang-format off
    EXPECT_EQ(WidenUtf8("a\xff" "b"), L"a\xFFFD" L"b");
    EXPECT_EQ(WidenUtf8("\xC3"), L"\xFFFD");  // truncated sequence
    // clang-format on
    EXPECT_EQ(WidenUtf8("\xC0\x8A"), L"\xFFFD");      // overlong line feed
    EXPECT_EQ(WidenUtf8("\xED\xA0\x80"), L"\xFFFD");  // surrogate half
    // beyond U+10FFFF: each byte is broken on its own, as on every system
    EXPECT_EQ(WidenUtf8("\xF4\x90\x80\x80"), L"\xFFFD\xFFFD\xFFFD\xFFFD");
    EXPECT_EQ(NarrowUtf8(std::wstring(1, static_cast<wchar_t>(0xDC80))), "\xEF\xBF\xBD");  // a lone half is no text
}

// A file name is the system's bytes: whatever they are, they come back unchanged,
// and only text output shows the bytes that are not UTF-8 as U+FFFD.
TEST(Paths, AnyBytesRoundTripAndShowAsReplacementCharacters) {
    const std::string names[] = {
        "caf\xE9.gvl",           // Latin-1
        "Sc\xC3\xA8ne.gvl",      // UTF-8
        "a\xC3",                 // truncated sequence at the end
        "\xC0\x8A\xED\xA0\x80",  // overlong line feed, surrogate half
        "\xF4\x90\x80\x80",      // beyond U+10FFFF
        "\xEF\xBF\xBD",          // a real U+FFFD stays one character
    };
    for (const std::string& bytes : names) EXPECT_EQ(NarrowPath(WidenPath(bytes)), bytes) << bytes;
    EXPECT_EQ(WidenPath("Sc\xC3\xA8ne"), L"Scène");
    EXPECT_EQ(NarrowUtf8(WidenPath("caf\xE9")), "caf\xEF\xBF\xBD");
    EXPECT_EQ(NarrowPath(L"Scène"), "Sc\xC3\xA8ne");
}
