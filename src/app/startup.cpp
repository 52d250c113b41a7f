#include "app/startup.h"

#include "app/commands.h"
#include "app/input_events.h"
#include "documents/builtin.h"
#include "documents/open_path.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "lab/lab_window.h"
#include "lab/laws_window.h"
#include "lab/monitor_window.h"
#include "physics/world.h"
#include "platform/desktop_session.h"
#include "platform/platform.h"
#include "sandbox/powder_window.h"
#include "tools/calc_window.h"
#include "tools/catalog.h"
#include "tools/editor_window.h"
#include "tools/extra_window.h"
#include "tools/props_window.h"
#include "tools/scenes_window.h"
#include "tools/table_window.h"

void MixSceneSeed(uint32_t mix) {
    const uint32_t mixed = world.rng ^ mix;
    if (mixed != 0) world.rng = mixed;
}

void InstallWindowContents() {
    InstallLabWindow();
    InstallPropsWindow();
    InstallMonitorWindow();
    InstallLawsWindow();
    InstallEditorWindow();
    InstallCalcWindow();
    InstallTableWindow();
    InstallExtraWindow();
    InstallScenesWindow();
    InstallPowderWindow();
}

void StartUp(const StartOptions& options) {
    g_dpiScale = options.dpiScale;
    g_scale = 1;
    InitFonts();
    ComputeGameValues();
    MixSceneSeed(options.seed ? *options.seed : Plat().TickMs());
    // The window table already holds its start-up contents (ResetWindows).
    InstallWindowContents();
    InstallCommands();
    OnClientResize(options.clientW, options.clientH);
    if (options.checkAssociation) Desktop().CheckAssociation();
    if (options.scenePath.empty() || !OpenSceneFromPath(options.scenePath)) LoadScene(1);
}
