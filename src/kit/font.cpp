#include "kit/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/draw.h"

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
    int32_t em;         // character height in pixels
    bool bold;
    bool rotated;       // 90 degrees counter-clockwise
    Version version;    // which release to take when several are installed
};

// In the order fN, fB, fM, fL, fV.
constexpr std::array<FaceSpec, 5> kSpecs{{
    {kUiFamily, 11, false, false, Version::Any},
    {kUiFamily, 11, true, false, Version::Any},
    {"Liberation Mono", 12, false, false, Version::Newest},
    {"Liberation Mono", 20, true, false, Version::Newest},
    {"Liberation Sans", 17, true, true, Version::Newest},
}};

// Code points below this are kept in a flat table; the rest in a map.
constexpr char32_t kFlatGlyphs = 0x180;

struct Glyph {
    bool loaded = false;
    bool real = false;      // false: the missing-glyph box of the main face
    int16_t left = 0;       // from the pen position
    int16_t top = 0;        // from the cell's top
    int16_t w = 0, h = 0;
    int16_t advance = 0;
    uint32_t bits = 0;      // offset of w * h bytes (0 or 1) in the font's pool
};

struct Face {
    FT_Face ft = nullptr;
    bool smear = false;     // bold made by painting every glyph twice, one pixel apart
};

}  // namespace

struct Font {
    explicit Font(const FaceSpec& s) : want(s) {}
    FaceSpec want;  // what the font asks for; the faces found may differ
    bool ready = false;
    Face main;
    Face fallback;
    std::vector<Face> extra;  // faces fontconfig offered for single characters
    int32_t ascent = 0, height = 0;
    std::array<Glyph, kFlatGlyphs> flat{};
    std::unordered_map<char32_t, Glyph> wide;
    std::vector<uint8_t> pool;
};

namespace {

Font fonts[5] = {Font(kSpecs[0]), Font(kSpecs[1]), Font(kSpecs[2]), Font(kSpecs[3]), Font(kSpecs[4])};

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
    out.smear = want.bold && c.weight < FC_WEIGHT_DEMIBOLD;
    return true;
}

void LoadFaces(Font& font) {
    const FaceSpec& s = font.want;
    Candidate c;
    bool ok = FindFamily(s.family, s.bold, s.version, c) && OpenFace(c, s, font.main);
    Candidate fb;
    const bool haveFallback = FindFamily(kFallbackFamily, s.bold, Version::Oldest, fb) && OpenFace(fb, s, font.fallback);
    if (!ok) {
        Warn("police introuvable, remplacée :", s.family);
        if (haveFallback) {
            font.main = font.fallback;
            ok = true;
        } else if (MatchAny(s.family, s.bold, 0, c)) {
            ok = OpenFace(c, s, font.main);
        }
    }
    if (!ok) return;
    const FT_Size_Metrics& m = font.main.ft->size->metrics;
    font.ascent = int32_t(m.ascender >> 6);
    font.height = int32_t((m.ascender - m.descender) >> 6);
}

void EnsureFont(Font& font) {
    if (font.ready) return;
    font.ready = true;
    if (InitLibraries()) LoadFaces(font);
}

Font& Resolve(const Font* f) {
    Font& font = f ? const_cast<Font&>(*f) : fonts[0];
    EnsureFont(font);
    return font;
}

bool Covers(const Face& face, char32_t ch) { return face.ft && FT_Get_Char_Index(face.ft, ch) != 0; }

// The face that draws ch: the font's own, Liberation Sans, then whatever fontconfig finds.
const Face* FaceFor(Font& font, char32_t ch) {
    if (Covers(font.main, ch)) return &font.main;
    if (Covers(font.fallback, ch)) return &font.fallback;
    for (const Face& f : font.extra)
        if (Covers(f, ch)) return &f;
    Candidate c;
    Face f;
    if (MatchAny(font.want.family, font.want.bold, ch, c) && OpenFace(c, font.want, f)) {
        if (Covers(f, ch)) {
            font.extra.push_back(f);
            return &font.extra.back();
        }
        FT_Done_Face(f.ft);
    }
    return nullptr;
}

// Renders one glyph into the font's pool; monochrome, so every pixel is on or off.
void Render(Font& font, const Face& face, FT_UInt index, Glyph& g) {
    if (FT_Load_Glyph(face.ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return;
    const FT_GlyphSlot slot = face.ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int32_t extra = face.smear ? 1 : 0;
    g.left = int16_t(slot->bitmap_left);
    g.top = int16_t(font.ascent - slot->bitmap_top);
    g.w = int16_t(bm.width + (bm.width ? extra : 0));
    g.h = int16_t(bm.rows);
    g.advance = int16_t((slot->advance.x >> 6) + extra);
    g.bits = uint32_t(font.pool.size());
    font.pool.resize(font.pool.size() + size_t(g.w) * g.h, 0);
    uint8_t* out = font.pool.data() + g.bits;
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

const Glyph& GlyphOf(Font& font, char32_t ch) {
    // A surrogate half is no character: file names keep their bytes that are not
    // UTF-8 as such codes, and they show as the replacement character.
    if (ch >= 0xD800 && ch <= 0xDFFF) ch = 0xFFFD;
    Glyph& g = ch < kFlatGlyphs ? font.flat[ch] : font.wide[ch];
    if (g.loaded) return g;
    g.loaded = true;
    // Control characters take no room: GDI's boxes for them would only be noise.
    if (ch < 32 || !font.main.ft) return g;
    if (const Face* face = FaceFor(font, ch)) {
        Render(font, *face, FT_Get_Char_Index(face->ft, ch), g);
        g.real = true;
    } else {
        Render(font, font.main, 0, g);
    }
    return g;
}

std::wstring_view UpToZero(std::wstring_view text) {
    const size_t z = text.find(L'\0');
    return z == std::wstring_view::npos ? text : text.substr(0, z);
}

void DrawGlyph(const Font& font, const Glyph& g, int32_t x, int32_t y, int32_t pen, uint32_t pixel) {
    const uint8_t* bits = font.pool.data() + g.bits;
    for (int32_t j = 0; j < g.h; ++j) {
        for (int32_t i = 0; i < g.w; ++i) {
            if (!bits[j * g.w + i]) continue;
            const int32_t u = pen + g.left + i, v = g.top + j;  // along the text, down the cell
            if (font.want.rotated)
                SetPx(x + v, y - 1 - u, pixel);
            else
                SetPx(x + u, y + v, pixel);
        }
    }
}

}  // namespace

const Font* const fN = &fonts[0];
const Font* const fB = &fonts[1];
const Font* const fM = &fonts[2];
const Font* const fL = &fonts[3];
const Font* const fV = &fonts[4];

void InitFonts() {
    for (Font& f : fonts) EnsureFont(f);
}

TextExtent MeasureText(std::wstring_view text, const Font* f) {
    Font& font = Resolve(f);
    TextExtent e{0, font.height};
    for (const wchar_t ch : UpToZero(text)) e.w += GlyphOf(font, char32_t(ch)).advance;
    return e;
}

int32_t TextWidth(std::wstring_view text, const Font* font) { return MeasureText(text, font).w; }

void T(int32_t x, int32_t y, std::wstring_view text, uint32_t colour, const Font* f) {
    Font& font = Resolve(f);
    const uint32_t pixel = ToPixel(colour);
    int32_t pen = 0;
    for (const wchar_t ch : UpToZero(text)) {
        const Glyph& g = GlyphOf(font, char32_t(ch));
        DrawGlyph(font, g, x, y, pen, pixel);
        pen += g.advance;
    }
}

void TC(const Rect& rc, std::wstring_view text, uint32_t colour, const Font* font, int32_t dx, int32_t dy) {
    const TextExtent e = MeasureText(text, font);
    T(dx + (rc.l + rc.r - e.w) / 2, dy + (rc.t + rc.b - e.h) / 2, text, colour, font);
}

bool HasGlyph(wchar_t ch, const Font* f) {
    Font& font = Resolve(f);
    return GlyphOf(font, char32_t(ch)).real;
}
