// The desktop layer's one reset.
#pragma once

// Puts the window table, stacking order, focus, gestures, frame timing, menus,
// message box and desktop icons back to their start-up values, and empties what
// the application installs into it: the windows' routines and the command table.
void ResetDesktop();
