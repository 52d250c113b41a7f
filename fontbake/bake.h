// Renders the five fonts through a glyph source and writes them as the C++ tables
// of kit/font_tables.h, and collects the licences of the faces that drew them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/glyph_source.h"

struct BakeSummary {
    size_t glyphs = 0;     // real glyphs in the tables, over the five fonts
    size_t poolBytes = 0;  // packed bitmap bytes, shared bitmaps counted once
};

// The text of font_tables.cpp for `chars` (ascending, printable) as `source` draws them.
// A character the source draws as the missing-glyph box is left out: the box is what
// a character outside the tables draws anyway.
std::string BakeTables(GlyphSource& source, const std::vector<char32_t>& chars, BakeSummary& summary);

// The text of FONT-LICENSES.txt for the face files that drew the glyphs: each file,
// the Debian package that holds it and that package's copyright file.
std::string LicenceText(const std::vector<std::string>& faceFiles);

// Writes font_tables.cpp and FONT-LICENSES.txt into outDir; false and a message on failure.
bool WriteBakedFonts(const std::filesystem::path& outDir, const std::filesystem::path& sourceDir, std::string& error);
