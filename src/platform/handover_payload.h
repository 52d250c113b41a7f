// The hand-over message of the Windows program: a second start passes the scene
// path to the running copy as a data-copy message (WM_COPYDATA) carrying the
// program's tag and the path in UTF-16 with its terminating zero. Any process
// may send such a message, so the receiver checks it strictly before opening anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The tag field's value: "GVLO" read as a number, the same in sender and receiver.
constexpr uint64_t kHandOverTag = 0x47564C4F;
// The longest path Windows accepts (its long-path limit), in UTF-16 units without the zero.
constexpr size_t kHandOverMaxUnits = 32767;

// The message's data block for `path` (UTF-16 units, the zero included).
std::u16string HandOverPayload(const std::u16string& path);

// The path a received message carries, or nothing when the message is not one of
// ours or is malformed: another tag, no data, an odd byte count, no terminating zero
// at the very end, a zero inside, an empty path, or more than kHandOverMaxUnits units.
std::optional<std::u16string> ReadHandOverPayload(uint64_t tag, const void* data, size_t bytes);
