// Floating-point numbers to and from text exactly as std::from_chars and
// std::to_chars do (C locale, correctly rounded; reading takes no leading blanks
// or plus sign, and hexadecimal without "0x"), also where the standard library
// lacks them for floating point (the web build's). The ...ByCLibrary forms do
// the same with strtod and snprintf, and are what the others use there.
#pragma once

#include <charconv>
#include <string>

// std::from_chars for double where the library has it, else ReadDoubleByCLibrary.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);

// The same reading done by the C library's strtod on the longest prefix that
// from_chars would take: the value is left alone when none (invalid_argument)
// or when it overflows, or underflows to zero (result_out_of_range).
std::from_chars_result ReadDoubleByCLibrary(const char* first, const char* last, double& value,
                                            std::chars_format format = std::chars_format::general);

// std::to_chars(v): the fewest characters that read back as v, fixed or
// scientific, whichever is shorter (fixed on a tie); "inf", "nan" with their sign.
std::string WriteDouble(double v);
std::string WriteDoubleByCLibrary(double v);

// std::to_chars(v, format, precision), which formats as printf's %.*e, %.*f or %.*g.
std::string WriteDouble(double v, std::chars_format format, int precision);
std::string WriteDoubleByCLibrary(double v, std::chars_format format, int precision);
