/*
 * Puts every layer back to its start-up state through each layer's own reset, in a fixed sequence,
 * ending with the application's host timing, held buttons and frame state.
 */
#include "app/reset.h"

#include "app/frame.h"
#include "app/host_state.h"
#include "app/input_events.h"
#include "desktop/reset.h"
#include "documents/reset.h"
#include "kit/reset.h"
#include "lab/reset.h"
#include "physics/reset.h"
#include "powder/step.h"
#include "sandbox/reset.h"
#include "session/reset.h"
#include "tools/reset.h"

void ResetApp() {
    ResetHostState();
    ResetInputEvents();
    ResetFrame();
}

void ResetProgram() {
    ResetPhysics();
    ResetPowder();
    ResetSession();
    ResetKit();
    ResetDesktop();
    ResetDocuments();
    ResetLab();
    ResetTools();
    ResetSandbox();
    ResetApp();
}
