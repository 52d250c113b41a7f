// WritePng for builds without libpng, through the portable encoder.
#include <cstdio>

#include "platform/files.h"
#include "platform/png_encode.h"
#include "platform/png_file.h"
#include "platform/posix_env.h"

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) return false;
#if defined(_WIN32)
    // The path is UTF-8; the narrow C functions would read it in the ANSI code page.
    std::FILE* f = _wfopen(WidenPath(path).c_str(), L"wb");
#else
    std::FILE* f = std::fopen(path.c_str(), "wb");
#endif
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) RemoveFile(WidenPath(path));
    return ok;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* px, int32_t w, int32_t h) {
    return WriteBytes(path, EncodePng(px, w, h, false));
}

bool WritePngWithAlpha(const std::string& path, const uint32_t* px, int32_t w, int32_t h) {
    return WriteBytes(path, EncodePng(px, w, h, true));
}
