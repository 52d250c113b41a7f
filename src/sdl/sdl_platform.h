// The platform as the SDL2 program provides it: the host window's title and
// full-screen mode, quitting through the main loop, the system clocks and folders.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(SDL_Window* window) : window_(window) {}

    void SetWindowTitle(const std::wstring& title) override;
    void ToggleFullScreen() override;
    bool IsFullScreen() const override;
    void RequestQuit() override;
    uint32_t TickMs() override;
    LocalClock LocalTime() override;
    std::wstring DocumentsDir() override;
    std::wstring ExecutableDir() override;
    bool OpenFolder(const std::wstring& folder, const std::wstring& selected) override;
    void BringToFront() override;

private:
    SDL_Window* window_;
    bool maximizedBeforeFull_ = false;
};
