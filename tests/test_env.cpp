#include <gtest/gtest.h>

#include "platform/posix_env.h"

TEST(Utf8, RoundTripsFrenchAndAstralText) {
    const std::wstring text = L"Scène « été » — 𝛼";
    EXPECT_EQ(WidenUtf8(NarrowUtf8(text)), text);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(WidenUtf8("a\xff" "b"), L"a\xFFFD" L"b");
    EXPECT_EQ(WidenUtf8("\xC3"), L"\xFFFD");  // truncated sequence
    EXPECT_EQ(WidenUtf8("\xC0\x8A"), L"\xFFFD");      // overlong line feed
    EXPECT_EQ(WidenUtf8("\xED\xA0\x80"), L"\xFFFD");  // surrogate half
}
