// The session layer's one reset.
#pragma once

// Puts the laboratory's shared records (clock controls, selection, tool, camera,
// display switches, statistics, new-body template and gesture) back to their start-up values.
void ResetSession();
