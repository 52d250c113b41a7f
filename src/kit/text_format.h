// printf-style formatting of the wide texts windows show.
#pragma once

#include <cstddef>
#include <string>

// At most cap - 1 characters: a longer text is cut where a fixed buffer of cap
// characters would cut it. Numbers follow the C locale, which the program never changes.
std::wstring FormatText(size_t cap, const wchar_t* format, ...);
