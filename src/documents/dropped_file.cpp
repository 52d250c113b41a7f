/*
 * Handles a dropped file. A path ending in .gvl, in any letter case, opens as a scene; anything
 * else shows an information box and returns false.
 */
#include "documents/dropped_file.h"

#include <cwctype>

#include "desktop/modal.h"
#include "documents/open_path.h"
#include "platform/platform.h"

namespace {

constexpr wchar_t kExtension[] = L".gvl";
// The length of kExtension without its terminator.
constexpr size_t kExtensionLen = 4;

// Only the end of the full path counts, so "/a.gvl/b" is not a scene but "/x/B.GVL" is.
bool EndsInSceneExtension(const std::wstring& path) {
    if (path.size() <= kExtensionLen) return false;
    for (size_t i = 0; i < kExtensionLen; ++i)
        if (std::towlower(wint_t(path[path.size() - kExtensionLen + i])) != wint_t(kExtension[i])) return false;
    return true;
}

}  // namespace

bool OpenDroppedFile(const std::wstring& path) {
    if (EndsInSceneExtension(path)) return OpenSceneFromPath(path);
    if (Plat().PicksFiles())
        ShowMsg(L"Ouvrir une scène",
                L"« " + path.substr(path.find_last_of(L'/') + 1) + L" » n'est pas une scène Gravilune (.gvl).", 0);
    else
        ShowMsg(L"Ouvrir une scène", L"Ce fichier n'est pas une scène Gravilune (.gvl).", 0);
    return false;
}
