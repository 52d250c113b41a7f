// The physics layer's one reset.
#pragma once

// Puts the world and its history back to their start-up state.
void ResetPhysics();
