#include "host/startup.h"

#include "host/association.h"
#include "host/input_events.h"
#include "host/platform.h"
#include "kit/font.h"
#include "kit/surface.h"
#include "lab/lab_window.h"
#include "lab/laws_window.h"
#include "lab/monitor_window.h"
#include "lab/props_window.h"
#include "physics/world.h"
#include "powder/powder_window.h"
#include "scenes/builtin.h"
#include "scenes/open_path.h"
#include "scenes/scenes_window.h"
#include "tools/calc_window.h"
#include "tools/catalog.h"
#include "tools/editor_window.h"
#include "tools/extra_window.h"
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
    OnClientResize(options.clientW, options.clientH);
    if (options.checkAssociation) CheckGvlAssociation();
    if (options.scenePath.empty() || !OpenSceneFromPath(options.scenePath)) LoadScene(1);
}
