#include "documents/measures_export.h"

#include <chrono>

#include "desktop/modal.h"
#include "documents/library.h"
#include "kit/dump.h"
#include "physics/history.h"
#include "physics/presets.h"
#include "physics/world.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "scenes/measures_csv.h"
#include "scenes/scene_file.h"
#include "session/state.h"

bool lastExportOk = false;
std::wstring lastExportPath;

namespace {

constexpr wchar_t kFolderName[] = L"Mesures";
constexpr wchar_t kExtension[] = L".csv";
constexpr double kExportedMsgSeconds = 6;
constexpr int32_t kMaxSameNameTries = 100;  // two exports within one second get " (2)", " (3)", …

std::wstring SceneLabel() {
    if (!sceneFile.empty()) return BaseName(sceneFile);
    const wchar_t* name = SceneName(curScene);
    return name ? name : L"";
}

uint64_t NowTime() {
    using namespace std::chrono;
    return uint64_t(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

// An existing file is never replaced: an export is a record of its own.
std::wstring FreePath(const std::wstring& dir, const std::wstring& fileName) {
    const std::wstring stem = fileName.substr(0, fileName.size() - (std::size(kExtension) - 1));
    std::wstring path = dir + L"/" + fileName;
    for (int32_t n = 2; n <= kMaxSameNameTries && PathExists(path); ++n)
        path = dir + L"/" + stem + L" (" + std::to_wstring(n) + L")" + kExtension;
    return path;
}

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'/') + 1); }

}  // namespace

std::wstring MeasuresDir() {
    const std::wstring scenes = SceneDir();
    const std::wstring dir = scenes.substr(0, scenes.find_last_of(L'/') + 1) + kFolderName;
    MakeFolder(dir);
    return dir;
}

std::wstring MeasuresFileName(uint64_t time) {
    return CleanSceneName(SceneLabel() + L" " + LocalStampText(time)) + kExtension;
}

bool ExportMeasures() {
    const std::string text = MeasuresCsv(hist, SnapOf(world), world);
    lastExportPath = FreePath(MeasuresDir(), MeasuresFileName(NowTime()));
    lastExportOk = WriteFileAtomically(lastExportPath, text);
    if (!lastExportOk) {
        ShowMsg(L"Exporter les mesures", L"Impossible d'écrire le fichier :\n" + lastExportPath, 0);
        return false;
    }
    Plat().DocumentsChanged();
    Plat().OfferFile(lastExportPath);
    hudMsg = L"Mesures exportées : " + FileNameOf(lastExportPath);
    hudT = kExportedMsgSeconds;
    return true;
}

void ResetMeasuresExport() {
    lastExportOk = false;
    lastExportPath.clear();
}

void DumpExport(DumpOut& out) { out.Key("lastExport").Flag(lastExportOk).Text(lastExportPath); }
