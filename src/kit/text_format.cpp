#include "kit/text_format.h"

#include <cstdarg>
#include <cwchar>

std::wstring FormatText(size_t cap, const wchar_t* format, ...) {
    if (cap == 0) return {};
    std::wstring out(cap, L'\0');
    va_list args;
    va_start(args, format);
    std::vswprintf(out.data(), cap, format, args);
    va_end(args);
    out[cap - 1] = L'\0';
    out.resize(std::wcslen(out.c_str()));
    return out;
}
