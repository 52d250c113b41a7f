#include "host/sdl_platform.h"

#include "host/host_state.h"
#include "host/posix_env.h"

void SdlPlatform::SetWindowTitle(const std::wstring& title) { SDL_SetWindowTitle(window_, NarrowUtf8(title).c_str()); }

// Borderless full screen on the window's own monitor, without a video-mode
// change; leaving it gives the window manager back the previous placement,
// maximised state included.
void SdlPlatform::ToggleFullScreen() {
    SDL_SetWindowFullscreen(window_, IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlPlatform::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::RequestQuit() { quitFlag = true; }

// Milliseconds since boot rather than since SDL started, so that the scene
// generator's seed differs from run to run.
uint32_t SdlPlatform::TickMs() { return MonotonicMs(); }

LocalClock SdlPlatform::LocalTime() { return CurrentLocalTime(); }

std::wstring SdlPlatform::DocumentsDir() { return UserDocumentsDir(); }

std::wstring SdlPlatform::ExecutableDir() { return RunningExecutableDir(); }

bool SdlPlatform::OpenFolder(const std::wstring& path) { return LaunchFileManager(path); }

void SdlPlatform::BringToFront() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}
