/*
 * Returns library, export outcome, recorder and follow anchor to their initial states.
 */
#include "documents/reset.h"

#include "documents/follow.h"
#include "documents/library.h"
#include "documents/measures_export.h"
#include "documents/measures_recorder.h"

void ResetDocuments() {
    ResetSceneLibrary();
    ResetMeasuresExport();
    ResetRecorder();
    ResetFollowAnchor();
}
