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
#include "session/time_step.h"

MeasuresExportState measuresExport;

namespace {

constexpr wchar_t kFolderName[] = L"Mesures";
constexpr wchar_t kExtension[] = L".csv";
constexpr double kExportedMsgSeconds = 6;
constexpr int32_t kMaxSameNameTries = 100;  // two exports within one second get " (2)", " (3)", …

uint64_t NowTime() {
    using namespace std::chrono;
    return uint64_t(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

std::wstring SameNameSuffix(int32_t n) { return L" (" + std::to_wstring(n) + L")"; }

// Cuts whole characters off the end until the text takes at most `bytes` on disk; a
// surrogate pair split by the cut goes with it.
std::wstring CutToBytes(std::wstring text, size_t bytes) {
    while (!text.empty() && FileNameBytes(text) > bytes) {
        text.pop_back();
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    }
    return text;
}

// The scene's name shortened so that the stamp, the longest same-name suffix and the
// ending still fit in a name the folder can take.
std::wstring FittingLabel(const std::wstring& stamp) {
    const std::wstring tail = L" " + stamp + SameNameSuffix(kMaxSameNameTries) + kExtension;
    const size_t tailBytes = FileNameBytes(tail);
    return CutToBytes(SceneLabel(), kMaxWrittenNameBytes > tailBytes ? kMaxWrittenNameBytes - tailBytes : 0);
}

// The file name itself, then " (2)" to " (100)": the first name free is written, and
// an existing file is never replaced (an export is a record of its own). False when
// the write failed, `path` naming the file, or when no name was left (`noNameLeft`),
// `path` naming the first.
bool WriteUnderFreeName(const std::wstring& dir, const std::wstring& fileName, const std::string& text,
                        std::wstring& path, bool& noNameLeft) {
    const std::wstring stem = fileName.substr(0, fileName.size() - (std::size(kExtension) - 1));
    noNameLeft = false;
    for (int32_t n = 1; n <= kMaxSameNameTries; ++n) {
        path = dir + L"/" + (n == 1 ? fileName : stem + SameNameSuffix(n) + kExtension);
        if (PathExists(path)) continue;
        const NewFile written = WriteNewFile(path, text);
        if (written == NewFile::Written) return true;
        if (written == NewFile::Failed) return false;
    }
    path = dir + L"/" + fileName;
    noNameLeft = true;
    return false;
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
    const std::wstring stamp = LocalStampText(time);
    return CleanSceneName(FittingLabel(stamp) + L" " + stamp) + kExtension;
}

std::wstring SceneLabel() {
    if (!lab.sceneFile.empty()) return BaseName(lab.sceneFile);
    const wchar_t* name = SceneName(lab.curScene);
    return name ? name : L"";
}

MeasuresInfo MeasuresInfoNow() {
    MeasuresInfo info;
    info.scene = SceneLabel();
    info.date = LocalDateText(NowTime());
    info.laws = world.laws();
    info.timeStep = StepTime(world.timeScale);
    return info;
}

bool WriteMeasuresFile(const std::string& text, std::wstring& path, std::wstring& why) {
    const std::wstring dir = MeasuresDir();
    // A write killed mid-way leaves its hidden temporary; the next one clears it away.
    RemoveStaleTemporaries(dir);
    bool noNameLeft = false;
    const bool ok = WriteUnderFreeName(dir, MeasuresFileName(NowTime()), text, path, noNameLeft);
    why = noNameLeft
              ? L"\nCe nom et ses variantes jusqu'à « (" + std::to_wstring(kMaxSameNameTries) + L") » sont déjà pris."
              : L"";
    return ok;
}

bool ExportMeasures() {
    const std::string text =
        MeasuresCsv(snapHistory.hist, SnapOf(world), MeasuresInfoNow(), HistCapacity(world.bodies.size()));
    std::wstring why;
    measuresExport.lastExportOk = WriteMeasuresFile(text, measuresExport.lastExportPath, why);
    if (!measuresExport.lastExportOk) {
        ShowMsg(L"Exporter les mesures", L"Impossible d'écrire le fichier :\n" + measuresExport.lastExportPath + why,
                0);
        return false;
    }
    Plat().DocumentsChanged(measuresExport.lastExportPath);
    Plat().OfferFile(measuresExport.lastExportPath);
    lab.hudMsg = L"Mesures exportées : " + FileNameOf(measuresExport.lastExportPath);
    lab.hudT = kExportedMsgSeconds;
    return true;
}

void ResetMeasuresExport() { measuresExport = MeasuresExportState{}; }

void DumpExport(DumpOut& out) {
    out.Key("lastExport").Flag(measuresExport.lastExportOk).Text(measuresExport.lastExportPath);
}
