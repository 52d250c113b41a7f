#include "kit/font_freetype.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/glyph_source.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The bitmap UI face lives in a folder fontconfig does not scan, and Debian
// rejects non-scalable faces by default: our own configuration adds the folder
// and accepts that family on top of the system configuration.
constexpr const char* kUiFamily = "MS Sans Serif";
constexpr const char* kFontConfigXml = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/wine/fonts</dir>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="family"><string>MS Sans Serif</string></patelt></pattern>
    </acceptfont>
  </selectfont>
</fontconfig>
)";

// Glyph fallback: the old Liberation Sans draws better at 11 px than its successor.
constexpr const char* kFallbackFamily = "Liberation Sans";

enum class Version { Any, Newest, Oldest };

struct FaceSpec {
    const char* family;
    int32_t em;  // character height in pixels
    bool bold;
    Version version;  // which release to take when several are installed
};

// In the order fN, fB, fM, fL, fV (fV is turned when drawn, not here).
constexpr std::array<FaceSpec, kFontCount> kSpecs{{
    {kUiFamily, 11, false, Version::Any},
    {kUiFamily, 11, true, Version::Any},
    {"Liberation Mono", 12, false, Version::Newest},
    {"Liberation Mono", 20, true, Version::Newest},
    {"Liberation Sans", 17, true, Version::Newest},
}};

struct Face {
    FT_Face ft = nullptr;
    std::string file;
    bool smear = false;  // bold made by painting every glyph twice, one pixel apart
};

struct FaceSet {
    bool loaded = false;
    Face main;
    Face fallback;
    std::vector<Face> extra;  // faces fontconfig offered for single characters
    FontMetrics metrics;
};

FaceSet sets[kFontCount];

FT_Library library = nullptr;
FcConfig* config = nullptr;

void Warn(const char* what, const char* family) { std::fprintf(stderr, "gravilune: %s « %s »\n", what, family); }

bool InitLibraries() {
    if (library) return true;
    if (FT_Init_FreeType(&library) != 0) return false;
    // Widths must not depend on the FreeType build's default hinting engine.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
#if defined(__SANITIZE_ADDRESS__)
    // fontconfig's parser drops the patterns of <selectfont> rules on the floor
    // (once, at start-up); keep that out of the leak reports of our own code.
    __lsan_disable();
#endif
    config = FcInitLoadConfig();
    if (config) {
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfigXml), FcFalse);
        FcConfigBuildFonts(config);
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return true;
}

std::string PatternString(FcPattern* p, const char* key) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, key, 0, &s) == FcResultMatch ? reinterpret_cast<const char*>(s) : "";
}
int PatternInt(FcPattern* p, const char* key, int fallback) {
    int v = fallback;
    FcPatternGetInteger(p, key, 0, &v);
    return v;
}

struct Candidate {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
};

// Among the installed faces of a family: the closest weight, upright, preferring
// TrueType containers (Unicode maps) and the release the font asks for.
bool FindFamily(const char* family, bool bold, Version version, Candidate& out) {
    if (!config) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_FONTFORMAT, FC_FONTVERSION, nullptr);
    FcFontSet* set = FcFontList(config, pat, os);
    const int wanted = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    long best = -1;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* f = set->fonts[i];
        const int weight = PatternInt(f, FC_WEIGHT, FC_WEIGHT_REGULAR);
        const int ver = PatternInt(f, FC_FONTVERSION, 0) >> 12;  // 16.16 fixed point, coarse
        long score = 100000L - 100L * std::abs(weight - wanted);
        if (PatternString(f, FC_FONTFORMAT) == "TrueType") score += 50000;
        if (version == Version::Newest) score += std::min(ver, 99);
        if (version == Version::Oldest) score -= std::min(ver, 99);
        if (score > best) {
            best = score;
            out = {PatternString(f, FC_FILE), PatternInt(f, FC_INDEX, 0), weight};
        }
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return best >= 0 && !out.file.empty();
}

// Whatever fontconfig offers for a family (and, when given, a character).
bool MatchAny(const char* family, bool bold, char32_t ch, Candidate& out) {
    if (!config) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcCharSet* cs = nullptr;
    if (ch) {
        cs = FcCharSetCreate();
        FcCharSetAddChar(cs, ch);
        FcPatternAddCharSet(pat, FC_CHARSET, cs);
    }
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(config, pat, &res);
    bool ok = false;
    if (m) {
        out = {PatternString(m, FC_FILE), PatternInt(m, FC_INDEX, 0), PatternInt(m, FC_WEIGHT, FC_WEIGHT_REGULAR)};
        ok = !out.file.empty();
        FcPatternDestroy(m);
    }
    if (cs) FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    return ok;
}

// Bitmap faces: the strike whose em is nearest the wanted one.
void SelectStrike(FT_Face ft, int32_t em) {
    int best = 0;
    long bestDiff = 1L << 30;
    for (int i = 0; i < ft->num_fixed_sizes; ++i) {
        const long diff = std::labs((ft->available_sizes[i].y_ppem >> 6) - em);
        if (diff < bestDiff) {
            bestDiff = diff;
            best = i;
        }
    }
    FT_Select_Size(ft, best);
}

bool OpenFace(const Candidate& c, const FaceSpec& want, Face& out) {
    FT_Face ft = nullptr;
    if (FT_New_Face(library, c.file.c_str(), c.index, &ft) != 0) return false;
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    if (FT_IS_SCALABLE(ft))
        FT_Set_Pixel_Sizes(ft, 0, FT_UInt(want.em));
    else if (ft->num_fixed_sizes > 0)
        SelectStrike(ft, want.em);
    out.ft = ft;
    out.file = c.file;
    out.smear = want.bold && c.weight < FC_WEIGHT_DEMIBOLD;
    return true;
}

void LoadFaces(FaceSet& set, const FaceSpec& s) {
    Candidate c;
    bool ok = FindFamily(s.family, s.bold, s.version, c) && OpenFace(c, s, set.main);
    Candidate fb;
    const bool haveFallback = FindFamily(kFallbackFamily, s.bold, Version::Oldest, fb) && OpenFace(fb, s, set.fallback);
    if (!ok) {
        Warn("police introuvable, remplacée :", s.family);
        if (haveFallback) {
            set.main = set.fallback;
            ok = true;
        } else if (MatchAny(s.family, s.bold, 0, c)) {
            ok = OpenFace(c, s, set.main);
        }
    }
    if (!ok) return;
    const FT_Size_Metrics& m = set.main.ft->size->metrics;
    set.metrics = {true, int32_t(m.ascender >> 6), int32_t((m.ascender - m.descender) >> 6)};
}

FaceSet& Loaded(int32_t font) {
    FaceSet& set = sets[font];
    if (!set.loaded) {
        set.loaded = true;
        if (InitLibraries()) LoadFaces(set, kSpecs[size_t(font)]);
    }
    return set;
}

bool Covers(const Face& face, char32_t ch) { return face.ft && FT_Get_Char_Index(face.ft, ch) != 0; }

// The face that draws ch: the font's own, Liberation Sans, then whatever fontconfig finds.
const Face* FaceFor(FaceSet& set, const FaceSpec& want, char32_t ch) {
    if (Covers(set.main, ch)) return &set.main;
    if (Covers(set.fallback, ch)) return &set.fallback;
    for (const Face& f : set.extra)
        if (Covers(f, ch)) return &f;
    Candidate c;
    Face f;
    if (MatchAny(want.family, want.bold, ch, c) && OpenFace(c, want, f)) {
        if (Covers(f, ch)) {
            set.extra.push_back(f);
            return &set.extra.back();
        }
        FT_Done_Face(f.ft);
    }
    return nullptr;
}

// Renders one glyph in monochrome, so every pixel is on or off.
void RenderGlyph(const FaceSet& set, const Face& face, FT_UInt index, GlyphImage& g, std::vector<uint8_t>& pixels) {
    if (FT_Load_Glyph(face.ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
    const FT_GlyphSlot slot = face.ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int32_t extra = face.smear ? 1 : 0;
    g.left = int16_t(slot->bitmap_left);
    g.top = int16_t(set.metrics.ascent - slot->bitmap_top);
    g.w = int16_t(bm.width + (bm.width ? extra : 0));
    g.h = int16_t(bm.rows);
    g.advance = int16_t((slot->advance.x >> 6) + extra);
    const size_t start = pixels.size();
    pixels.resize(start + size_t(g.w) * g.h, 0);
    uint8_t* out = pixels.data() + start;
    for (unsigned y = 0; y < bm.rows; ++y) {
        const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x) {
            const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            if (!on) continue;
            out[y * g.w + x] = 1;
            if (extra) out[y * g.w + x + 1] = 1;
        }
    }
}

class FreeTypeSource final : public GlyphSource {
public:
    FontMetrics Metrics(int32_t font) override { return Loaded(font).metrics; }

    void Render(int32_t font, char32_t ch, GlyphImage& out, std::vector<uint8_t>& pixels) override {
        FaceSet& set = Loaded(font);
        if (!set.main.ft) return;
        out = {};
        if (const Face* face = FaceFor(set, kSpecs[size_t(font)], ch)) {
            RenderGlyph(set, *face, FT_Get_Char_Index(face->ft, ch), out, pixels);
            out.real = true;
        } else {
            RenderGlyph(set, set.main, 0, out, pixels);
        }
    }
};

}  // namespace

GlyphSource& FreeTypeGlyphs() {
    static FreeTypeSource source;
    return source;
}

std::vector<std::string> FreeTypeFaceFiles() {
    std::vector<std::string> files;
    for (const FaceSet& set : sets) {
        for (const Face* f : {&set.main, &set.fallback})
            if (f->ft) files.push_back(f->file);
        for (const Face& f : set.extra) files.push_back(f.file);
    }
    return files;
}
