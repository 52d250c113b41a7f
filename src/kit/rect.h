// Rectangles are half-open: right and bottom are excluded, for drawing and hit tests alike.
#pragma once

#include <algorithm>
#include <cstdint>

struct Rect {
    int32_t l = 0, t = 0, r = 0, b = 0;
    int32_t W() const { return r - l; }
    int32_t H() const { return b - t; }
    bool Contains(int32_t x, int32_t y) const { return x >= l && x < r && y >= t && y < b; }
    bool Empty() const { return r <= l || b <= t; }
    bool operator==(const Rect&) const = default;
};

// Whether every point a contains lies in b too (an empty a lies anywhere).
inline bool LiesIn(const Rect& a, const Rect& b) {
    return a.Empty() || (a.l >= b.l && a.r <= b.r && a.t >= b.t && a.b <= b.b);
}

// The part of a that lies in b; when they do not meet, an empty rectangle (right
// not left of left, bottom not above top).
inline Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
    r.r = std::max(r.r, r.l);
    r.b = std::max(r.b, r.t);
    return r;
}

inline Rect Inset(const Rect& rc, int32_t dl, int32_t dt, int32_t dr, int32_t db) {
    return {rc.l + dl, rc.t + dt, rc.r - dr, rc.b - db};
}
