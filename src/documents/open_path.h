// Opening a scene file handed over from outside: the command line, a second
// copy of the program, a file dropped on the window.
#pragma once

#include <string>

// Loads the file as the current scene and tells the user: a viewport message
// for 8 seconds with the laboratory brought to the top, or a message box naming
// the path when the file cannot be read, and the body or size limit when the file
// holds too many bodies or bytes (the world is then left unchanged).
bool OpenSceneFromPath(const std::wstring& path);
// Reads the current scene file again ("Recommencer la scène", "Rejouer"): the
// world as the file has it, paused. When the file can no longer be read (gone
// with its USB stick, changed since) the "Ouvrir une scène" box says so and
// the world stays as it is. False then.
bool ReloadSceneFile(const std::wstring& path);
