// Opening a folder in the desktop's file manager (xdg-open), the one process the program starts.
#pragma once

#include <string>

// Starts the desktop's file manager on a folder without waiting for it; false when it could not start.
bool LaunchFileManager(const std::wstring& folder);
