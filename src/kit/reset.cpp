/*
 * Resets the surface and clips first, then the widget state.
 */
#include "kit/reset.h"

#include "kit/surface.h"
#include "kit/widgets.h"

void ResetKit() {
    ResetSurface();
    ResetWidgets();
}
