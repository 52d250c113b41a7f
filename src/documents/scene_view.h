// How the current scene is shown: the camera framing its region and the titles naming it.
#pragma once

#include <string>

// Frames the scene's region (world viewW x viewH) in the Laboratory window, centred on the origin.
void FitCamera();
// Names the current scene in the Laboratory window's title and the host window's; empty restores both.
void SetMainTitle(const std::wstring& name);
// The default layout (LayoutDefault), then the scene framed unless a scene file is open.
void LayoutAndFrame();
