// Velocity proposals for placing a body on a circular orbit.
#pragma once

// Velocity that puts a body at (x, y) on a circular orbit around the body that
// pulls hardest there (ignoring the body whose id is excludeId; 0 excludes none),
// under the softened gravity of the world. Leaves vx, vy untouched and returns
// false when there is no attractor or the point lies on it.
bool CircularOrbit(double x, double y, int excludeId, double& vx, double& vy);

// Speed of a circular orbit of radius R around a point mass M under softened
// gravity: √(G·M·R²/(R² + ε²)^3/2).
double CircularSpeed(double G, double M, double R, double softening);
