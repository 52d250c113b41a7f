// The command identifiers and their door: menu items, the Start menu, the desktop
// icons and the Laboratory window's buttons name a command and run it here; the
// application installs what each one does (app/commands.h).
#pragma once

#include <cstdint>

enum Cmd : int32_t {
    kCmdNone = 0,
    kCmdPlayPause = 1,
    kCmdStep = 2,
    kCmdStepBack = 3,
    kCmdScenes = 4,       // the saved-scenes window, rescanned
    kCmdRestart = 5,
    kCmdClearTrails = 6,
    kCmdFitCamera = 7,
    kCmdFullScreen = 8,
    kCmdLab = 9,
    kCmdProps = 10,
    kCmdMonitor = 11,
    kCmdLaws = 12,
    kCmdCalc = 13,
    kCmdTable = 14,
    kCmdExtra = 15,
    kCmdPowder = 16,
    kCmdAbout = 17,
    kCmdHelp = 18,
    kCmdQuit = 19,
    kCmdExportMeasures = 20,  // the history as a CSV file in "Mesures"
    kCmdFollowSelection = 21, // toggles following the selected body
    kCmdFollowCentre = 22,    // toggles following the centre of mass
    kCmdDriftGraph = 23,      // the Monitor's graph: energies or relative drift
    kCmdScene = 100,      // + n: built-in scene n
};

// What runs a command; empty until the application installs its own.
using CmdRunner = void (*)(int32_t id);
extern CmdRunner cmdRunner;

// Unknown ids (24 to 99, negative) do nothing.
inline void RunCmd(int32_t id) {
    if (cmdRunner) cmdRunner(id);
}

