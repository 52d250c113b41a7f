// The platform as the web page provides it: the document's title, the
// Fullscreen API, quitting to the page that says the program ended, the
// browser's clocks, and the scene folder in the page's storage.
#pragma once

#include "platform/platform.h"

class WebPlatform : public Platform {
public:
    void SetWindowTitle(const std::wstring& title) override;
    void ToggleFullScreen() override;
    bool IsFullScreen() const override;
    void RequestQuit() override;
    uint32_t TickMs() override;
    LocalClock LocalTime() override;
    std::wstring DocumentsDir() override;
    std::wstring ExecutableDir() override;
    // A page cannot show a folder; the Scenes window offers downloads instead.
    bool OpenFolder(const std::wstring& path) override;
};
