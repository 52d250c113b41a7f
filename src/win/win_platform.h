// The platform as the Windows program provides it: the host window's title and
// full screen on its own monitor, quitting through the main loop, the system's
// clocks and folders, Explorer for "Ouvrir le dossier".
#pragma once

#include <windows.h>

#include "platform/platform.h"

class WinPlatform : public Platform {
public:
    explicit WinPlatform(HWND window) : window_(window) {}

    void SetWindowTitle(const std::wstring& title) override;
    void ToggleFullScreen() override;
    bool IsFullScreen() const override { return full_; }
    void RequestQuit() override;
    uint32_t TickMs() override;
    LocalClock LocalTime() override;
    std::wstring DocumentsDir() override;
    std::wstring ExecutableDir() override;
    bool OpenFolder(const std::wstring& folder, const std::wstring& selected) override;
    void BringToFront() override;

private:
    HWND window_;
    bool full_ = false;
    WINDOWPLACEMENT beforeFull_{};
};
