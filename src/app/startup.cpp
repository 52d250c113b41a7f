/*
 * Brings the program from a blank state to its first scene: reset, scale settings, fonts,
 * generator seed, window contents, back buffer and layout for the client size, then the scene.
 */
#include "app/startup.h"

#include "app/input_events.h"
#include "app/reset.h"
#include "app/window_contents.h"
#include "documents/builtin.h"
#include "documents/open_path.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "physics/world.h"
#include "platform/desktop_session.h"
#include "platform/platform.h"

void MixSceneSeed(uint32_t mix) {
    const uint32_t mixed = world.rng ^ mix;
    // A mix that would zero the state, a mix equal to the current state, is ignored and the old
    // state is kept.
    if (mixed != 0) world.rng = mixed;
}

void StartUp(const StartOptions& options) {
    ResetProgram();
    surface.dpiScale = options.dpiScale;
    surface.scaleFloor = options.scaleFloor;
    surface.scale = 1;
    InitFonts();
    MixSceneSeed(options.seed ? *options.seed : Plat().TickMs());
    InstallWindowContents();
    OnClientResize(options.clientW, options.clientH);
    if (options.checkAssociation) Desktop().CheckAssociation();
    // Built-in scene 1 loads when no path is given or the file fails to open.
    if (options.scenePath.empty() || !OpenSceneFromPath(options.scenePath)) LoadScene(1);
}
