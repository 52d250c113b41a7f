#include "fontbake/bake.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "fontbake/charset.h"
#include "kit/font_freetype.h"
#include "kit/font_tables.h"

namespace {

constexpr int32_t kMaxSide = 255;  // BakedGlyph keeps widths and heights in a byte
constexpr int kBytesPerLine = 24;

const char* const kFontNames[kFontCount] = {"fN", "fB", "fM", "fL", "fV"};

// Bitmaps packed one bit a pixel; identical bitmaps are stored once.
class BitPool {
public:
    uint32_t Add(const uint8_t* pixels, size_t n) {
        const std::string key(reinterpret_cast<const char*>(pixels), n);
        const auto [it, added] = offsets.try_emplace(key, uint32_t(bits.size()));
        if (added) bits.insert(bits.end(), pixels, pixels + n);
        return it->second;
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i]) bytes[i / 8] |= uint8_t(0x80 >> (i % 8));
        return bytes;
    }

private:
    std::vector<uint8_t> bits;  // one 0 or 1 a pixel
    std::map<std::string, uint32_t> offsets;
};

BakedGlyph Pack(char32_t ch, const GlyphImage& im, const std::vector<uint8_t>& pixels, BitPool& pool) {
    if (im.w < 0 || im.h < 0 || im.w > kMaxSide || im.h > kMaxSide)
        throw std::runtime_error("glyph too large for the tables");
    BakedGlyph g;
    g.ch = ch;
    g.bits = pool.Add(pixels.data(), pixels.size());
    g.left = im.left;
    g.top = im.top;
    g.advance = im.advance;
    g.w = uint8_t(im.w);
    g.h = uint8_t(im.h);
    return g;
}

std::string GlyphLiteral(const BakedGlyph& g) {
    std::ostringstream s;
    s << "{0x" << std::hex << uint32_t(g.ch) << std::dec << ", " << g.bits << ", " << g.left << ", " << g.top << ", "
      << g.advance << ", " << int(g.w) << ", " << int(g.h) << "}";
    return s.str();
}

struct FontTable {
    FontMetrics metrics;
    BakedGlyph box;
    std::vector<BakedGlyph> glyphs;
};

FontTable BakeFont(GlyphSource& source, int32_t font, const std::vector<char32_t>& chars, BitPool& pool) {
    FontTable t;
    t.metrics = source.Metrics(font);
    if (!t.metrics.present) return t;
    for (const char32_t ch : chars) {
        GlyphImage im;
        std::vector<uint8_t> pixels;
        source.Render(font, ch, im, pixels);
        if (im.real) t.glyphs.push_back(Pack(ch, im, pixels, pool));
    }
    GlyphImage im;
    std::vector<uint8_t> pixels;
    source.Render(font, kNoCharacter, im, pixels);
    if (im.real) throw std::runtime_error("a face maps U+10FFFF: the missing-glyph box cannot be told apart");
    t.box = Pack(0, im, pixels, pool);
    return t;
}

void WriteBytes(std::ostream& out, const std::vector<uint8_t>& bytes) {
    out << "const uint8_t kBakedBits[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) out << (i % kBytesPerLine ? " " : "\n    ") << int(bytes[i]) << ",";
    if (bytes.empty()) out << "0";
    out << "\n};\n\n";
}

std::string Canonical(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    return ec ? file : real.string();
}

// The Debian package that installed each file (one query for all: dpkg's database is slow to
// open); a file no package holds is left out.
std::map<std::string, std::string> PackagesOf(const std::set<std::string>& files) {
    std::string command = "dpkg-query -S";
    for (const std::string& f : files) command += " '" + f + "'";
    command += " 2>/dev/null";
    std::string answer;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) answer += buf;
        pclose(p);
    }
    // One line a file: "fonts-liberation: /usr/share/..." or "pkg:amd64, other: /path".
    std::map<std::string, std::string> packages;
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(": /");
        if (colon == std::string::npos) continue;
        packages[line.substr(colon + 2)] = line.substr(0, line.find_first_of(",: "));
    }
    return packages;
}

}  // namespace

std::string BakeTables(GlyphSource& source, const std::vector<char32_t>& chars, BakeSummary& summary) {
    BitPool pool;
    std::vector<FontTable> tables;
    for (int32_t f = 0; f < kFontCount; ++f) tables.push_back(BakeFont(source, f, chars, pool));
    const std::vector<uint8_t> bytes = pool.Bytes();

    std::ostringstream out;
    out << "// Written by gravilune_fontbake from the FreeType rendering of the fonts; do not edit.\n"
           "// The faces' licences are in FONT-LICENSES.txt beside this file.\n"
           "#include \"kit/font_tables.h\"\n\n";
    WriteBytes(out, bytes);
    summary = {0, bytes.size()};
    for (int32_t f = 0; f < kFontCount; ++f) {
        const FontTable& t = tables[size_t(f)];
        summary.glyphs += t.glyphs.size();
        out << "static const BakedGlyph k" << kFontNames[f] << "[] = {";
        for (const BakedGlyph& g : t.glyphs) out << "\n    " << GlyphLiteral(g) << ",";
        if (t.glyphs.empty()) out << "{}";
        out << "\n};\n";
    }
    out << "\nconst BakedFont kBakedFonts[kFontCount] = {\n";
    for (int32_t f = 0; f < kFontCount; ++f) {
        const FontTable& t = tables[size_t(f)];
        out << "    {" << (t.metrics.present ? "true" : "false") << ", " << t.metrics.ascent << ", " << t.metrics.height
            << ", " << GlyphLiteral(t.box) << ", k" << kFontNames[f] << ", " << t.glyphs.size() << "},\n";
    }
    out << "};\n";
    return out.str();
}

std::string LicenceText(const std::vector<std::string>& faceFiles) {
    std::set<std::string> files;
    for (const std::string& f : faceFiles) files.insert(Canonical(f));
    const std::map<std::string, std::string> packages = PackagesOf(files);
    std::map<std::string, std::set<std::string>> byPackage;  // "" for files no package holds
    for (const std::string& f : files) {
        const auto it = packages.find(f);
        byPackage[it == packages.end() ? "" : it->second].insert(f);
    }
    std::ostringstream out;
    out << "The glyph tables of Gravilune's fonts were drawn at build time from the font files below.\n"
           "Their licences follow, one section per Debian package.\n";
    for (const auto& [package, files] : byPackage) {
        out << "\n==============================================================================\n";
        out << (package.empty() ? std::string("Files of no Debian package") : "Package " + package) << ":\n";
        for (const std::string& f : files) out << "  " << f << "\n";
        out << "==============================================================================\n\n";
        const std::filesystem::path copyright = "/usr/share/doc/" + package + "/copyright";
        if (!package.empty() && std::filesystem::exists(copyright))
            out << ReadBytes(copyright);
        else
            out << "(no copyright file found: see the files' own licence)\n";
    }
    return out.str();
}

bool WriteBakedFonts(const std::filesystem::path& outDir, const std::filesystem::path& sourceDir, std::string& error) {
    try {
        const std::vector<char32_t> chars = CharactersToBake(sourceDir);
        BakeSummary summary;
        const std::string tables = BakeTables(FreeTypeGlyphs(), chars, summary);
        const std::string licences = LicenceText(FreeTypeFaceFiles());
        std::filesystem::create_directories(outDir);
        std::ofstream(outDir / "font_tables.cpp", std::ios::binary) << tables;
        std::ofstream(outDir / "FONT-LICENSES.txt", std::ios::binary) << licences;
        std::printf("gravilune_fontbake: %zu characters, %zu glyphs, %zu bytes of bitmaps, into %s\n", chars.size(),
                    summary.glyphs, summary.poolBytes, outDir.string().c_str());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}
