#include "kit/scroll.h"

Rect ScrollBegin(const Rect& area, Scroll&) { return area; }
void ScrollEnd(const Rect&, Scroll&, int32_t) {}
