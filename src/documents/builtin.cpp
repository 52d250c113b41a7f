/*
 * Rebuilds the world as a built-in scene and resets the session around it: display switches from
 * the preset, no selection, history cleared and the camera refitted.
 */
#include "documents/builtin.h"

#include "documents/follow.h"
#include "documents/measures_recorder.h"
#include "documents/scene_view.h"
#include "physics/history.h"
#include "physics/world.h"
#include "session/state.h"

void LoadScene(int32_t n) {
    EndRecordingForNewScene();
    lab.curScene = n;  // scene files record it, so a restart rebuilds the same scene
    world.preset(n);
    lab.show.grid = world.wantGrid;
    lab.show.lens = world.wantLens;
    lab.show.stars = true;
    lab.selId = 0;
    lab.running = true;
    InvalidateEnergyRef();
    FitCamera();
    FollowNewWorld();
    snapHistory.hist.clear();
    lab.sceneFile.clear();
    // This is the only title call, and it restores the default title.
    SetMainTitle(L"");
}
