#include "documents/builtin.h"

#include "documents/follow.h"
#include "documents/measures_recorder.h"
#include "documents/scene_view.h"
#include "physics/history.h"
#include "physics/world.h"
#include "session/state.h"

void LoadScene(int32_t n) {
    EndRecordingForNewScene();
    curScene = n;  // scene files record it, so a restart rebuilds the same scene
    world.preset(n);
    show.grid = world.wantGrid;
    show.lens = world.wantLens;
    show.stars = true;
    selId = 0;
    running = true;
    InvalidateEnergyRef();
    FitCamera();
    FollowNewWorld();
    hist.clear();
    sceneFile.clear();
    SetMainTitle(L"");
}
