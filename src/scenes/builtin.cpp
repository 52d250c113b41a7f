/*
 * Holds the built-in scenes' names and loads scene n by rebuilding the world, then resetting
 * display, selection, time, camera, history and scene file.
 */
#include "scenes/builtin.h"

#include "lab/state.h"
#include "physics/history.h"
#include "physics/world.h"

const wchar_t* const sceneNames[kSceneCount] = {
    L"Scène vide",
    L"Système solaire",
    L"Étoiles binaires",
    L"Problème à 3 corps (le huit)",
    L"Galaxie spirale",
    L"Pluie de billes (pesanteur)",
    L"Atome (Coulomb)",
    L"Trou noir et lentille",
};

void LoadScene(int32_t n) {
    curScene = n;  // scene files record it, so a restart rebuilds the same scene
    world.preset(n);
    // These are read only after preset, so they are the new scene's.
    show.grid = world.wantGrid;
    show.lens = world.wantLens;
    show.stars = true;
    selId = 0;
    running = true;
    InvalidateEnergyRef();
    FitCamera();
    hist.clear();
    sceneFile.clear();
    SetMainTitle(L"");
}
