/*
 * Loads scene files named from outside and tells the user how it went. OpenSceneFromPath and
 * ReloadSceneFile both call LoadSceneFile with a LoadProblem out-parameter and share
 * ShowOpenFailure when it fails. Only opening shows a viewport message and raises the laboratory
 * window. PickedFileProblem turns each problem into one sentence about a named file.
 */
#include "documents/open_path.h"

#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/scene_io.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "session/state.h"

namespace {

constexpr double kOpenedMsgSeconds = 8;
constexpr wchar_t kTooLargeText[] = L"plus de 20 Mo";  // kMaxSceneFileBytes, as a person reads it

// A file that is not there any more is said to be gone, not unreadable.
void ShowOpenFailure(const std::wstring& path, LoadProblem problem) {
    // When the platform picks files, the box names only the part after the last slash, with
    // PickedFileProblem's sentence.
    if (Plat().PicksFiles()) {
        ShowMsg(L"Ouvrir une scène", PickedFileProblem(path.substr(path.find_last_of(L'/') + 1), problem), 0);
        return;
    }
    const std::wstring detail = LoadProblemText(problem);
    std::wstring why = detail.empty() ? L"" : L"\n" + detail;
    // A missing file gets this sentence in place of any detail.
    if (!PathExists(path)) why = L"\nLe fichier n'existe plus à cet endroit.";
    ShowMsg(L"Ouvrir une scène", L"Impossible d'ouvrir ce fichier :\n" + path + why, 0);
}

}  // namespace

std::wstring PickedFileProblem(const std::wstring& name, LoadProblem problem) {
    const std::wstring head = L"Impossible d'ouvrir « " + name + L" » :\n";
    switch (problem) {
        case LoadProblem::Empty: return head + L"le fichier est vide.";
        case LoadProblem::TooLarge: return head + L"le fichier fait " + kTooLargeText + L".";
        case LoadProblem::NotAScene: return head + L"ce fichier n'est pas une scène Gravilune.";
        case LoadProblem::TooManyBodies: return head + BodyLimitText();
        // Every other problem gets the general unreadable sentence.
        default: return head + L"le fichier n'a pas pu être lu.";
    }
}

bool ReloadSceneFile(const std::wstring& path) {
    LoadProblem problem;
    if (LoadSceneFile(path, &problem)) return true;
    ShowOpenFailure(path, problem);
    return false;
}

bool OpenSceneFromPath(const std::wstring& path) {
    LoadProblem problem;
    if (!LoadSceneFile(path, &problem)) {
        ShowOpenFailure(path, problem);
        return false;
    }
    lab.hudMsg = L"Scène ouverte : " + BaseName(path) + L"  (en pause - Lecture pour reprendre)";
    lab.hudT = kOpenedMsgSeconds;
    Raise(kWinLab);
    return true;
}
