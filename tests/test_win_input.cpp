// What the Windows program takes from other processes and from the keyboard,
// checked natively: the hand-over message a second start (or any process)
// sends, and the key codes and typed characters of the key messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "platform/handover_payload.h"
#include "win/win_keys.h"

namespace {

std::vector<char> Bytes(const std::u16string& units) {
    std::vector<char> b(units.size() * sizeof(char16_t));
    std::memcpy(b.data(), units.data(), b.size());
    return b;
}

TEST(HandOverPayload, AWellFormedMessageGivesItsPath) {
    const std::u16string path = u"C:\\Users\\élève\\Documents\\Gravilune\\Scenes\\Système \U0001F680.gvl";
    const std::vector<char> data = Bytes(HandOverPayload(path));
    const std::optional<std::u16string> read = ReadHandOverPayload(kHandOverTag, data.data(), data.size());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, path);
    // The block need not be aligned: the sender's buffer is any process's memory.
    std::vector<char> shifted(data.size() + 1);
    std::memcpy(shifted.data() + 1, data.data(), data.size());
    EXPECT_EQ(ReadHandOverPayload(kHandOverTag, shifted.data() + 1, data.size()), path);
}

TEST(HandOverPayload, AnythingElseIsIgnored) {
    const std::u16string path = u"C:\\scène.gvl";
    const std::vector<char> good = Bytes(HandOverPayload(path));
    std::u16string inner = HandOverPayload(path);
    inner[3] = u'\0';
    const std::vector<char> zeroInside = Bytes(inner);
    const std::vector<char> unterminated = Bytes(path);
    const std::vector<char> empty = Bytes(HandOverPayload(u""));
    const std::vector<char> tooLong = Bytes(HandOverPayload(std::u16string(kHandOverMaxUnits + 1, u'a')));
    const std::vector<char> longest = Bytes(HandOverPayload(std::u16string(kHandOverMaxUnits, u'a')));
    struct Case {
        const char* what;
        uint64_t tag;
        const void* data;
        size_t bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"another tag",         kHandOverTag + 1, good.data(),         good.size()},
        {"no data",             kHandOverTag,     nullptr,             good.size()},
        {"odd byte count",      kHandOverTag,     good.data(),         good.size() - 1},
        {"cut short",           kHandOverTag,     good.data(),         good.size() - 2},
        {"no terminating zero", kHandOverTag,     unterminated.data(), unterminated.size()},
        {"zero inside",         kHandOverTag,     zeroInside.data(),   zeroInside.size()},
        {"empty path",          kHandOverTag,     empty.data(),        empty.size()},
        {"nothing at all",      kHandOverTag,     good.data(),         0},
        {"past the path limit", kHandOverTag,     tooLong.data(),      tooLong.size()},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_FALSE(ReadHandOverPayload(c.tag, c.data, c.bytes).has_value()) << c.what;
    EXPECT_TRUE(ReadHandOverPayload(kHandOverTag, longest.data(), longest.size()).has_value()) << "at the limit";
}

TEST(WinKeys, VirtualKeysGiveTheProgramsKeys) {
    EXPECT_EQ(KeyFromVirtualKey('G'), 'G');
    EXPECT_EQ(KeyFromVirtualKey(0x20), kKeySpace);
    EXPECT_EQ(KeyFromVirtualKey(0x25), kKeyLeft);
    EXPECT_EQ(KeyFromVirtualKey(0x27), kKeyRight);
    EXPECT_EQ(KeyFromVirtualKey(0x2E), kKeyDelete);
    EXPECT_EQ(KeyFromVirtualKey(0x7A), kKeyF11);
    EXPECT_EQ(KeyFromVirtualKey(0x1B), kKeyEscape);
    EXPECT_EQ(KeyFromVirtualKey(0x08), kKeyBackspace);
    EXPECT_EQ(KeyFromVirtualKey(0x0D), kKeyReturn);
    // Digits, the numeric keypad, F1 and the layout's dead keys mean nothing to the program.
    for (uint32_t vk : {0x30u, 0x60u, 0x70u, 0xDDu, 0x10u}) EXPECT_EQ(KeyFromVirtualKey(vk), kKeyNone) << vk;
}

TEST(WinKeys, OnlyTextAndTheFieldsControlCharactersAreTyped) {
    for (wchar_t ch : {L'a', L'é', L'€', L' ', L'@', wchar_t(8), wchar_t(13), wchar_t(27)})
        EXPECT_TRUE(IsTypedCharacter(ch)) << int(ch);
    // Ctrl+G types 7, Ctrl+Backspace 127, Tab 9: the other backends never send them.
    for (wchar_t ch : {wchar_t(7), wchar_t(9), wchar_t(0x7F), wchar_t(1)})
        EXPECT_FALSE(IsTypedCharacter(ch)) << int(ch);
}

}  // namespace
