#include "lab/template.h"

#include <cwchar>

Template tm;
Gesture act;

void ApplyToBody(Body& b) {
    b.m = tm.m;
    b.q = tm.q;
    b.blackHole = tm.blackHole;
    b.fixed = tm.fixed;
    b.color = tm.color;
    b.style = tm.style;
    // The template's name is itself limited to 19 characters, but it is
    // edited through a text field: cut again rather than trust it.
    std::wcsncpy(b.name, tm.name, kBodyNameLen - 1);
    b.name[kBodyNameLen - 1] = L'\0';
    if (tm.autoSize || tm.blackHole) {
        b.manualSize = false;
    } else {
        b.manualSize = true;
        b.r = tm.r;
    }
}

void ResetTemplate() { tm = Template{}; }

void ResetGesture() { act = Gesture{}; }
