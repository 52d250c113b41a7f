/*
 * Forwards the sandbox's reset to the powder window's reset.
 */
#include "sandbox/reset.h"

#include "sandbox/powder_window.h"

void ResetSandbox() { ResetPowderWindow(); }
