// The kit's one reset.
#pragma once

// Puts the back buffer, the clips, the input state and the widget context back to
// their start-up values. The fonts stay loaded: they are resources, not state.
void ResetKit();
