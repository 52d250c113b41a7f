/*
 * Holds the one shared creation state and copies its template onto a body; the two resets clear
 * the template or the gesture separately.
 */
#include "session/template.h"

Creation creation;

void ApplyToBody(Body& b) {
    b.m = creation.tm.m;
    b.q = creation.tm.q;
    b.blackHole = creation.tm.blackHole;
    b.fixed = creation.tm.fixed;
    b.color = creation.tm.color;
    b.style = creation.tm.style;
    SetBodyName(b, creation.tm.name);
    // A black hole never keeps a hand-set radius, even with autoSize off.
    if (creation.tm.autoSize || creation.tm.blackHole) {
        b.manualSize = false;
    } else {
        b.manualSize = true;
        b.r = creation.tm.r;
    }
}

void ResetTemplate() { creation.tm = Template{}; }

void ResetGesture() { creation.act = Gesture{}; }
