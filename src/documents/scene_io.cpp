/*
 * Moves the scene between the live state (`world`, `lab`) and its file text. `CurrentScene`
 * gathers the state into a `SceneRecord` that `FormatScene` turns into text, and `SaveSceneFile`
 * writes that text before naming the scene. `LoadSceneFile` reads at most one byte past the size
 * limit and parses over a base taken from the current state. Only when parsing succeeds does
 * `CommitScene` replace that state, so a refused file changes nothing. Both paths end in
 * `NameCurrentScene`.
 */
#include "documents/scene_io.h"

#include "documents/follow.h"
#include "documents/measures_recorder.h"
#include "documents/scene_view.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/desktop_session.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "session/state.h"

namespace {

// 20480000 as "20 480 000": digits grouped by three, as French writes large numbers.
std::wstring GroupedDigits(size_t n) {
    std::wstring digits = std::to_wstring(n);
    // Inserting from the right keeps the positions still to visit valid: "20480000" gets a space
    // at 5, then at 2, and the loop stops at i = 2.
    for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, L' ');
    return digits;
}

// What a file's missing lines leave as they are: the laws, the camera, the
// display and the scene number; the time and the identifiers start afresh.
SceneRecord LoadBase() {
    SceneRecord base;
    base.laws = world.laws();
    base.cam = lab.cam;
    base.show = lab.show;
    base.scene = lab.curScene;
    return base;
}

void CommitScene(SceneRecord& s, const std::wstring& path) {
    EndRecordingForNewScene();
    world.laws() = s.laws;
    // Swapping hands over the parsed bodies without copying them; the old bodies go to the record
    // and are dropped with it.
    world.bodies.swap(s.bodies);
    world.t = s.t;
    lab.cam = s.cam;
    lab.show = s.show;
    world.nextId = s.nextId;
    lab.curScene = s.scene;
    // The selection is cleared because identifiers start afresh in the new world.
    lab.selId = 0;
    lab.running = lab.stepOnce = lab.armed = false;
    // The history belongs to the replaced world, so it is emptied with the pause.
    snapHistory.hist.clear();
    InvalidateEnergyRef();
    FollowNewWorld();
    NameCurrentScene(path);
}

}  // namespace

SceneRecord CurrentScene() {
    SceneRecord s;
    s.laws = world.laws();
    s.cam = lab.cam;
    s.show = lab.show;
    s.t = world.t;
    s.nextId = world.nextId;
    s.scene = lab.curScene;
    s.bodies = world.bodies;
    return s;
}

std::string SceneFileText() { return FormatScene(CurrentScene()); }

void NameCurrentScene(const std::wstring& path) {
    lab.sceneFile = path;
    SetMainTitle(BaseName(path));
}

bool SaveSceneFile(const std::wstring& path) {
    if (!WriteFileAtomically(path, SceneFileText())) return false;
    Plat().DocumentsChanged(path);
    NameCurrentScene(path);
    Desktop().RenewAssociation();
    return true;
}

std::wstring LoadProblemText(LoadProblem problem) {
    switch (problem) {
        case LoadProblem::TooManyBodies: return BodyLimitText();
        case LoadProblem::TooLarge:
            return L"Fichier trop volumineux : Gravilune lit au plus " + GroupedDigits(kMaxSceneFileBytes) +
                   L" octets.";
        case LoadProblem::None:
        case LoadProblem::Unreadable:
        case LoadProblem::Empty:
        case LoadProblem::NotAScene: break;
    }
    return L"";
}

bool LoadSceneFile(const std::wstring& path, LoadProblem* problem) {
    LoadProblem ignored;
    // Binding to a local when no pointer is given lets every step below write `why` without a null
    // check.
    LoadProblem& why = problem ? *problem : ignored;
    // Unreadable is set first so that any failed read reports it.
    why = LoadProblem::Unreadable;
    std::string text;
    // One byte past the limit tells a file that is too large from one that just fits.
    if (!ReadRegularFile(path, text, kMaxSceneFileBytes + 1)) return false;
    if (text.size() > kMaxSceneFileBytes) {
        why = LoadProblem::TooLarge;
        return false;
    }
    SceneParse parsed = ParseScene(text, LoadBase());
    // The reason is set before `ok` is tested: too many bodies wins, otherwise empty text reads as
    // Empty and any other refusal as NotAScene. Success overwrites it with None.
    if (parsed.tooManyBodies)
        why = LoadProblem::TooManyBodies;
    else
        why = text.empty() ? LoadProblem::Empty : LoadProblem::NotAScene;
    if (!parsed.ok) return false;
    why = LoadProblem::None;
    CommitScene(parsed.scene, path);
    return true;
}
