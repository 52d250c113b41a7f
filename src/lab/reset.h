// The laboratory windows' one reset.
#pragma once

// Forgets the viewport's rectangle, its lensing targets and its label boxes.
void ResetLab();
