// gravilune_fontbake OUT_DIR: bakes the fonts' glyphs for builds without FreeType
// into OUT_DIR/font_tables.cpp, with the faces' licences in OUT_DIR/FONT-LICENSES.txt.
#include <cstdio>
#include <string>

#include "fontbake/bake.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gravilune_fontbake OUT_DIR\n");
        return 2;
    }
    std::string error;
    if (!WriteBakedFonts(argv[1], GRAVILUNE_SOURCE_DIR "/src", error)) {
        std::fprintf(stderr, "gravilune_fontbake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
