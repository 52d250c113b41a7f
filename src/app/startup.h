// The start-up sequence shared by the windowed program and the headless runner:
// fonts, the scene generator's seed, the back buffer and layout for the first
// client size, then the first scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct StartOptions {
    int32_t clientW = 1280, clientH = 772;  // the host window's client area, window pixels
    int32_t dpiScale = 1;                   // from the display density (DpiScaleForDensity)
    int32_t scaleFloor = 1;                 // the least scale whatever the desktop's size (surface.scaleFloor)
    // Mixed into the scene generator instead of the tick count, for reproducible runs.
    std::optional<uint32_t> seed;
    std::wstring scenePath;  // a scene file to open instead of built-in scene 1
    // Register this executable as the handler of scene files when it is not yet.
    // The windowed program does; headless runs leave the user's desktop settings alone.
    bool checkAssociation = false;
};

// Seeds the scene generator by exclusive or, keeping its state out of the one
// value (zero) from which a xorshift generator never leaves.
void MixSceneSeed(uint32_t mix);

// Runs once, after the platform has been installed with SetPlatform.
void StartUp(const StartOptions& options);
