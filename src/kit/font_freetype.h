// The FreeType glyph source's own extras, for the font baker.
#pragma once

#include <string>
#include <vector>

// The files of the faces the FreeType source holds so far (main faces, Liberation
// Sans fallbacks and the faces fontconfig offered for single characters).
std::vector<std::string> FreeTypeFaceFiles();
