// The powder window's one reset.
#pragma once

// Puts the sandbox's controls (running, speed, buttons' elements, stroke, view) back to their start-up values.
void ResetSandbox();
