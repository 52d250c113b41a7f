// The program in the page: start-up once the scene folder is loaded, the
// browser's events fed to the same input functions as the SDL2 backend, frames
// paced by requestAnimationFrame and shown on the canvas.
#pragma once

#include <string>

// Starts the program, opening `scenePath` (UTF-8) as a file from outside unless it is
// empty; returns at once, the page's animation frames run it.
void RunPage(const std::string& scenePath);
