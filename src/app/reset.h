// One reset of the whole program: every layer's own reset, bottom first.
#pragma once

// Puts the frame cycle (timing, frame count, quit request, held buttons, energy
// memo) back to its start-up state and installs the commands.
void ResetApp();

// Puts every program-wide record back to its start-up value, layer by layer in
// dependency order: physics, powder, session, kit, desktop, documents, the
// windows (lab, tools, sandbox), then the application. The installed platform
// stays; the windows' contents are empty until InstallWindowContents.
void ResetProgram();
