// Feeds arbitrary bytes to LoadSceneFile. Whatever it accepts must be a world
// of finite numbers, and saving that world then loading it again must give it back.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "documents/scene_file.h"
#include "physics/world.h"
#include "session/state.h"

namespace {

struct Scratch {
    std::string dir;
    // In memory when possible: the two small files of every run dominate the time on a disk.
    Scratch() {
        char inMemory[] = "/dev/shm/gvl-fuzz-XXXXXX";
        char onDisk[] = "/tmp/gvl-fuzz-XXXXXX";
        if (mkdtemp(inMemory)) dir = inMemory;
        else dir = mkdtemp(onDisk) ? onDisk : "/tmp";
    }
    ~Scratch() {
        unlink((dir + "/in.gvl").c_str());
        unlink((dir + "/again.gvl").c_str());
        rmdir(dir.c_str());
    }
};

std::wstring WriteScratch(const std::string& name, const void* data, size_t size) {
    static Scratch scratch;
    std::string path = scratch.dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);
    return std::wstring(path.begin(), path.end());  // the scratch path is plain ASCII
}

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "scene file fuzz: %s\n", what);
    abort();
}

void RequireFinite() {
    const World& w = world;
    for (double v : {w.G, w.g, w.k, w.c, w.gamma, w.restitution, w.softening, w.timeScale, w.boxW, w.boxH, w.t,
                     cam.x, cam.y, cam.zoom, show.trailLen, show.curvature, show.lensForce})
        Require(std::isfinite(v), "a law, the time, the camera or the display is not finite");
    for (const Body& b : w.bodies)
        for (double v : {b.x, b.y, b.vx, b.vy, b.m, b.q, b.r}) Require(std::isfinite(v), "a body is not finite");
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// The time is written with six decimals and the display doubles with six digits.
bool Close(double a, double b, double rel, double abs) {
    return std::fabs(a - b) <= rel * std::fmax(std::fabs(a), std::fabs(b)) + abs;
}

void RequireSameBodies(const World& a, const World& b) {
    Require(a.bodies.size() == b.bodies.size(), "body count changed");
    for (size_t i = 0; i < a.bodies.size(); ++i) {
        const Body &p = a.bodies[i], &q = b.bodies[i];
        Require(p.id == q.id && p.color == q.color && p.style == q.style, "a body's integers changed");
        Require(p.blackHole == q.blackHole && p.manualSize == q.manualSize && p.fixed == q.fixed,
                "a body's flags changed");
        Require(Same(p.x, q.x) && Same(p.y, q.y) && Same(p.vx, q.vx) && Same(p.vy, q.vy) && Same(p.m, q.m) &&
                    Same(p.q, q.q) && Same(p.r, q.r),
                "a body's numbers changed");
        Require(std::wcsncmp(p.name, q.name, kBodyNameLen) == 0, "a body's name changed");
    }
}

void RequireSameScene(const World& a, const Camera& ca, const Show& sa, int32_t sceneA) {
    const World& b = world;
    RequireSameBodies(a, b);
    Require(a.gravity == b.gravity && a.uniform == b.uniform && a.coulomb == b.coulomb &&
                a.relativity == b.relativity && a.drag == b.drag && a.box == b.box &&
                a.collisions == b.collisions && a.integrator == b.integrator,
            "a switch changed");
    Require(Same(a.G, b.G) && Same(a.g, b.g) && Same(a.k, b.k) && Same(a.c, b.c) && Same(a.gamma, b.gamma) &&
                Same(a.restitution, b.restitution) && Same(a.softening, b.softening) &&
                Same(a.timeScale, b.timeScale) && Same(a.boxW, b.boxW) && Same(a.boxH, b.boxH),
            "a constant changed");
    Require(a.nextId == b.nextId && sceneA == curScene, "the next identifier or the scene number changed");
    Require(Same(ca.x, cam.x) && Same(ca.y, cam.y) && Same(ca.zoom, cam.zoom), "the camera changed");
    Require(Close(a.t, b.t, 4e-16, 1e-6), "the time drifted");
    Require(sa.grid == show.grid && sa.lens == show.lens && sa.stars == show.stars && sa.vectors == show.vectors &&
                sa.trails == show.trails && sa.names == show.names,
            "a display switch changed");
    Require(Close(sa.trailLen, show.trailLen, 1e-5, 1e-300) && Close(sa.curvature, show.curvature, 1e-5, 1e-300) &&
                Close(sa.lensForce, show.lensForce, 1e-5, 1e-300),
            "a display value drifted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetWorld();
    ResetLabState();
    if (!LoadSceneFile(WriteScratch("in.gvl", data, size))) return 0;
    RequireFinite();

    const World first = world;
    const Camera firstCam = cam;
    const Show firstShow = show;
    const int32_t firstScene = curScene;
    const std::string text = SceneFileText();
    ResetWorld();
    ResetLabState();
    Require(LoadSceneFile(WriteScratch("again.gvl", text.data(), text.size())), "a saved scene does not load");
    RequireSameScene(first, firstCam, firstShow, firstScene);
    return 0;
}
