#include "sdl/sdl_platform.h"

#include "app/host_state.h"
#include "platform/file_manager.h"
#include "platform/posix_env.h"

void SdlPlatform::SetWindowTitle(const std::wstring& title) { SDL_SetWindowTitle(window_, NarrowUtf8(title).c_str()); }

// Borderless full screen on the window's own monitor, without a video-mode
// change. SDL brings back the normal position and size on leaving but not the
// maximised state, so that is kept here.
void SdlPlatform::ToggleFullScreen() {
    if (!IsFullScreen()) {
        maximizedBeforeFull_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    if (maximizedBeforeFull_) SDL_MaximizeWindow(window_);
}

bool SdlPlatform::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::RequestQuit() { hostState.quitFlag = true; }

// Milliseconds since boot rather than since SDL started, so that the scene
// generator's seed differs from run to run.
uint32_t SdlPlatform::TickMs() { return MonotonicMs(); }

LocalClock SdlPlatform::LocalTime() { return CurrentLocalTime(); }

std::wstring SdlPlatform::DocumentsDir() { return UserDocumentsDir(); }

std::wstring SdlPlatform::ExecutableDir() { return RunningExecutableDir(); }

// The file manager opens on the folder alone: the selection is for platforms without one.
bool SdlPlatform::OpenFolder(const std::wstring& folder, const std::wstring&) { return LaunchFileManager(folder); }

void SdlPlatform::BringToFront() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}
