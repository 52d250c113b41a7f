// Reading a floating-point number exactly as std::from_chars does (C locale,
// correctly rounded, no leading blanks or plus sign, hexadecimal without "0x"),
// also where the standard library lacks it for floating point (the web build's).
#pragma once

#include <charconv>

// std::from_chars for double where the library has it, else ReadDoubleByCLibrary.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);

// The same reading done by the C library's strtod on the longest prefix that
// from_chars would take: the value is left alone when none (invalid_argument)
// or when it overflows, or underflows to zero (result_out_of_range).
std::from_chars_result ReadDoubleByCLibrary(const char* first, const char* last, double& value,
                                            std::chars_format format = std::chars_format::general);
