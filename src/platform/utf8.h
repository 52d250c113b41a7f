// Text between UTF-8 bytes and wide strings, one rule for every system: wchar_t
// holds UTF-32 on Linux and in the page and UTF-16 on Windows. Paths keep bytes
// that are not text and have their own conversions (posix_env.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t kReplacementChar = 0xFFFD;

// One UTF-8 sequence as read at a position of a byte string.
struct Utf8Sequence {
    uint32_t cp = kReplacementChar;  // the code the bits spell (meaningless when `len` is a broken byte)
    size_t len = 1;                  // bytes it spans; a broken sequence spans its first byte only
    bool valid = false;              // a character: shortest form, at most U+10FFFF, not a surrogate half
    bool surrogate = false;          // a shortest-form surrogate half, which only a path may keep
};

// The sequence starting at s[i] (i < s.size()). An overlong form spans its whole length but
// is no character: an overlong line feed must not sneak into a name written back on one line.
Utf8Sequence DecodeUtf8At(const std::string& s, size_t i);
// Appends cp in UTF-8; beyond U+10FFFF, or a surrogate half unless `keepSurrogate`, writes U+FFFD.
void AppendUtf8(std::string& out, uint32_t cp, bool keepSurrogate = false);
// The code at s[i], i moved past it: where wchar_t is 16 bits a surrogate pair is one code
// and a lone half is its own code; elsewhere each unit is one code (negative ones beyond U+10FFFF).
uint32_t NextWideCode(const std::wstring& s, size_t& i);
// Appends cp to a wide string: one unit, or a surrogate pair where wchar_t is 16 bits.
void AppendWide(std::wstring& out, uint32_t cp);

// Text: invalid UTF-8 reads as U+FFFD, one per broken byte or overlong sequence.
std::wstring WidenUtf8(const std::string& s);
// Text: what is no character (a lone surrogate, a code beyond U+10FFFF) is written as U+FFFD;
// where wchar_t is 16 bits a surrogate pair is one character.
std::string NarrowUtf8(const std::wstring& s);
