// Reading is the same on every platform once OpenRegularFile has refused what is not a regular file.
#include <algorithm>
#include <cstdio>

#include "platform/files.h"

bool ReadRegularFile(const std::wstring& path, std::string& bytes, size_t maxBytes) {
    std::FILE* f = OpenRegularFile(path);
    if (!f) return false;
    bytes.clear();
    char chunk[4096];
    size_t n;
    while (bytes.size() < maxBytes &&
           (n = std::fread(chunk, 1, std::min(sizeof chunk, maxBytes - bytes.size()), f)) > 0)
        bytes.append(chunk, n);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    return !readError;
}
