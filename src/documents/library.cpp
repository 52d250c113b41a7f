#include "documents/library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/platform.h"
#include "scenes/text_scan.h"

std::vector<SceneFile> scList;
std::wstring scDir;

namespace {

constexpr int kPeekBytes = 256;  // 255 bytes of a line and the terminating zero

bool HasSceneExtension(const std::wstring& name) {
    if (name.size() < 4) return false;
    std::wstring ext = name.substr(name.size() - 4);
    for (wchar_t& c : ext) c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return ext == L".gvl";
}

// The summary comes from the second line only; the rest of the file is read when it is loaded.
void PeekInfo(SceneFile& entry) {
    std::FILE* f = OpenRegularFile(entry.path);
    if (!f) return;
    char line[kPeekBytes];
    if (std::fgets(line, kPeekBytes, f) && std::fgets(line, kPeekBytes, f) && std::strncmp(line, "INFO ", 5) == 0) {
        TextScan in{line + 5};
        int32_t count;
        double t;
        if (in.Int(count)) {
            entry.count = count;
            // Loading ignores a time that is not a number; the list shows what loading gives.
            if (in.Real(t) && std::isfinite(t)) entry.t = t;
        }
    }
    std::fclose(f);
}

}  // namespace

std::wstring SceneDir() {
    if (!scDir.empty()) return scDir;
    std::wstring base = Plat().DocumentsDir();
    std::wstring app = base + L"/Gravilune";
    std::wstring scenes = app + L"/Scenes";
    for (const std::wstring& level : {base, app, scenes}) MakeFolder(level);
    scDir = scenes;
    return scDir;
}

void RefreshScenes() {
    scList.clear();
    const std::wstring dir = SceneDir();
    for (const FolderEntry& e : ListFolder(dir)) {
        if (e.isFolder || !HasSceneExtension(e.name)) continue;
        SceneFile entry;
        entry.path = dir + L"/" + e.name;
        entry.name = e.name.size() > 4 ? e.name.substr(0, e.name.size() - 4) : e.name;
        entry.writeTime = e.writeTime;
        entry.date = LocalDateText(e.writeTime);
        PeekInfo(entry);
        scList.push_back(entry);
    }
    // Ties broken by name keep the list from reshuffling between rescans.
    std::sort(scList.begin(), scList.end(), [](const SceneFile& a, const SceneFile& b) {
        if (a.writeTime != b.writeTime) return a.writeTime > b.writeTime;
        return a.name != b.name ? a.name < b.name : a.path < b.path;
    });
}

void ResetSceneLibrary() {
    scList.clear();
    scDir.clear();
}
