#include "lab/reset.h"

#include "lab/viewport.h"
#include "lab/viewport_bodies.h"

void ResetLab() {
    ResetViewport();
    labelBoxes.clear();
}
