// Where the viewport looks: the record that the laboratory state and a scene file share.
#pragma once

constexpr double kZoomMin = 0.05, kZoomMax = 20;  // the wheel's range, and a scene file's

struct Camera {
    double x = 0, y = 0;  // world point at the viewport centre
    double zoom = 1.0;    // screen px per world unit, kZoomMin..kZoomMax
};
