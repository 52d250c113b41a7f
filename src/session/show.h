// The display switches and strengths: the record that the laboratory state and a scene file share.
#pragma once

struct Show {
    bool grid = false;
    bool lens = false;
    bool stars = true;
    bool vectors = true;
    bool trails = true;
    bool names = true;
    double trailLen = 120;   // trail samples drawn, 10..200
    double curvature = 1.2;  // grid pull, 0.2..4
    double lensForce = 0.7;  // lensing strength, 0.1..3
};
