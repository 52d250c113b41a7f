#include "session/reset.h"

#include "session/state.h"
#include "session/template.h"

void ResetSession() {
    ResetLabState();
    ResetTemplate();
    ResetGesture();
}
