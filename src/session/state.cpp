#include "session/state.h"

bool running = true;
bool stepOnce = false;
bool autoPause = true;
int32_t selId = 0;
int32_t tool = 1;
int32_t prevTool = 0;
bool armed = false;
std::wstring hudMsg;
double hudT = 0;
int32_t curScene = 1;
std::wstring sceneFile;
std::wstring mainTitle;
Camera cam;
Show show;
Stat stats;

void ResetLabState() {
    running = true;
    stepOnce = false;
    autoPause = true;
    selId = 0;
    tool = 1;
    prevTool = 0;
    armed = false;
    hudMsg.clear();
    hudT = 0;
    curScene = 1;
    sceneFile.clear();
    mainTitle.clear();
    cam = Camera{};
    show = Show{};
    stats = Stat{};
}
