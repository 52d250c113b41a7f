#include "session/state.h"

#include "physics/world.h"

bool running = true;
bool stepOnce = false;
bool autoPause = true;
int32_t selId = 0;
int32_t tool = kToolBody;
int32_t prevTool = kToolSelect;
bool armed = false;
std::wstring hudMsg;
double hudT = 0;
int32_t curScene = 1;
std::wstring sceneFile;
std::wstring mainTitle;
int32_t follow = kFollowNone;
int32_t followId = 0;
bool followedTrails = false;
int32_t orbitRefId = 0;
int32_t orbitRefOf = 0;
int32_t monitorGraph = kGraphEnergies;
bool graphRecent = false;
bool graphLog = false;
Camera cam;
Show show;
Stat stats;

namespace {

constexpr double kBodyLimitSeconds = 4;

}  // namespace

void ResetLabState() {
    running = true;
    stepOnce = false;
    autoPause = true;
    selId = 0;
    tool = kToolBody;
    prevTool = kToolSelect;
    armed = false;
    hudMsg.clear();
    hudT = 0;
    curScene = 1;
    sceneFile.clear();
    mainTitle.clear();
    follow = kFollowNone;
    followId = 0;
    followedTrails = false;
    orbitRefId = 0;
    orbitRefOf = 0;
    monitorGraph = kGraphEnergies;
    graphRecent = false;
    graphLog = false;
    cam = Camera{};
    show = Show{};
    stats = Stat{};
}

std::wstring BodyLimitText() {
    return L"Trop de corps : Gravilune en accepte au plus " + std::to_wstring(kMaxBodies) + L".";
}

void ShowBodyLimit() {
    hudMsg = BodyLimitText();
    hudT = kBodyLimitSeconds;
}
