#include "session/template.h"

Template tm;
Gesture act;

void ApplyToBody(Body& b) {
    b.m = tm.m;
    b.q = tm.q;
    b.blackHole = tm.blackHole;
    b.fixed = tm.fixed;
    b.color = tm.color;
    b.style = tm.style;
    SetBodyName(b, tm.name);
    if (tm.autoSize || tm.blackHole) {
        b.manualSize = false;
    } else {
        b.manualSize = true;
        b.r = tm.r;
    }
}

void ResetTemplate() { tm = Template{}; }

void ResetGesture() { act = Gesture{}; }
