/*
 * Prepares the program once at start-up: the display scale, the fonts and the game values. It then
 * mixes the scene seed and installs the four tool windows. The final resize lays everything out
 * for the client size.
 */
#include "host/startup.h"

#include "host/input_events.h"
#include "host/platform.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "lab/laws_window.h"
#include "lab/monitor_window.h"
#include "lab/props_window.h"
#include "physics/world.h"
#include "powder/powder_window.h"
#include "tools/catalog.h"

void MixSceneSeed(uint32_t mix) {
    const uint32_t mixed = world.rng ^ mix;
    // A result of zero, reached when mix equals the current seed, leaves `rng` as it was.
    if (mixed != 0) world.rng = mixed;
}

void StartUp(const StartOptions& options) {
    g_dpiScale = options.dpiScale;
    g_scale = 1;
    InitFonts();
    ComputeGameValues();
    // A given seed makes the generated scenes repeatable; otherwise the tick count varies them
    // from run to run.
    MixSceneSeed(options.seed ? *options.seed : Plat().TickMs());
    InstallPropsWindow();
    InstallMonitorWindow();
    InstallLawsWindow();
    InstallPowderWindow();
    // The window table already holds its start-up contents (ResetWindows).
    OnClientResize(options.clientW, options.clientH);
}
