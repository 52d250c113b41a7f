/*
 * Puts every session record, the run's graph included, back to its start-up value.
 */
#include "session/reset.h"

#include "session/energy_run.h"
#include "session/state.h"
#include "session/template.h"

void ResetSession() {
    ResetLabState();
    ResetEnergyRun();
    ResetTemplate();
    ResetGesture();
}
