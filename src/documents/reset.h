// The documents layer's one reset.
#pragma once

// Forgets the scene folder and its listing, the last export and the camera's
// following anchor.
void ResetDocuments();
