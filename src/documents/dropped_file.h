// A file dropped on the program's window: the one entry for the SDL2 drop
// event and the headless `drop` command.
#pragma once

#include <string>

// Opens the file as a scene (OpenSceneFromPath) when its name ends in ".gvl",
// in any case; any other file gets a message box saying it is not a scene.
// Only the first of several dropped files is passed here. True when a scene opened.
bool OpenDroppedFile(const std::wstring& path);
