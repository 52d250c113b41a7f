// The characters the font baker renders: every character the program shows and
// the Latin characters a pupil may type.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a file, "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& p);

// The printable characters (from U+0020, no surrogate) in the string and character
// literals of a UTF-8 C++ source text; comments are skipped, escapes decoded.
std::set<char32_t> LiteralCharacters(std::string_view source);

// In ascending order: the literals' characters of every .h and .cpp under `sourceDir`,
// the characters the program makes itself, and the typable Latin set.
std::vector<char32_t> CharactersToBake(const std::filesystem::path& sourceDir);
