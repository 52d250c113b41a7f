// The FreeType glyph source's own extras, for the font baker.
#pragma once

#include <string>
#include <vector>

// The files of every face the FreeType source has opened so far (main faces,
// Liberation Sans fallbacks and faces fontconfig offered for single characters).
std::vector<std::string> FreeTypeFaceFiles();
