// WritePng for builds without libpng, through the portable encoder.
#include <cstdio>

#include "platform/png_encode.h"
#include "platform/png_file.h"

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* px, int32_t w, int32_t h) {
    return WriteBytes(path, EncodePng(px, w, h, false));
}

bool WritePngWithAlpha(const std::string& path, const uint32_t* px, int32_t w, int32_t h) {
    return WriteBytes(path, EncodePng(px, w, h, true));
}
