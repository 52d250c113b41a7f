/*
 * Builds the zero-terminated UTF-16 path of a hand-over message and checks received ones strictly.
 */
#include "platform/handover_payload.h"

#include <cstring>

std::u16string HandOverPayload(const std::u16string& path) { return path + u'\0'; }

std::optional<std::u16string> ReadHandOverPayload(uint64_t tag, const void* data, size_t bytes) {
    constexpr size_t kUnit = sizeof(char16_t);
    if (tag != kHandOverTag || !data || bytes % kUnit != 0) return std::nullopt;
    const size_t units = bytes / kUnit;
    // Needs at least two units, one path character and the zero, so an empty path is refused.
    if (units < 2 || units > kHandOverMaxUnits + 1) return std::nullopt;
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), data, bytes);  // the sender's block need not be aligned
    if (text.back() != u'\0') return std::nullopt;
    text.pop_back();
    // An inner zero would silently shorten the path.
    if (text.find(u'\0') != std::u16string::npos) return std::nullopt;
    return text;
}
