// The tool windows' one reset.
#pragma once

// Puts the properties window, body editor, table, catalogue, calculator and
// Scenes window back to their start-up state.
void ResetTools();
