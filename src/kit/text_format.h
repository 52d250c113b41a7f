// printf-style formatting of the wide texts windows show.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// At most cap - 1 characters: a longer text is cut where a fixed buffer of cap
// characters would cut it. Numbers follow the C locale, which the program never
// changes; a number that prints as a negative zero ("-0", "-0.000", "-0.0e+00")
// is printed as zero. Conversions take no '*' width or precision.
std::wstring FormatText(size_t cap, const wchar_t* format, ...);
// The same over an argument list.
std::wstring FormatTextV(size_t cap, const wchar_t* format, va_list args);
// The same written into a zero-terminated buffer of cap characters.
void FormatInto(wchar_t* buffer, size_t cap, const wchar_t* format, ...);

constexpr wchar_t kNoMeasure[] = L"—";  // shown for a quantity that is not a finite number
constexpr size_t kMeasureLen = 512;     // FormatMeasure's texts: room for any double printed with %f
// One quantity with a format holding exactly one double conversion, or "—" where the
// value is infinite or not a number, which would print as "inf" or "-nan".
std::wstring FormatMeasure(const wchar_t* format, double value);
