// The platform as the web page provides it: the document's title, the
// Fullscreen API, quitting to the page that says the program ended, the
// browser's clocks; the files (the documents folder in IndexedDB, downloads)
// come from WebFilesPlatform (web_files.h).
#pragma once

#include "web/web_files.h"

class WebPlatform : public WebFilesPlatform {
public:
    void SetWindowTitle(const std::wstring& title) override;
    void ToggleFullScreen() override;
    bool IsFullScreen() const override;
    void RequestQuit() override;
    uint32_t TickMs() override;
    LocalClock LocalTime() override;
    std::wstring ExecutableDir() override;
    bool SharesScenes() const override { return true; }
    // Copies a link to this page whose fragment holds the scene (web/host.js makes it).
    void ShareScene(const std::wstring& name, const std::string& text) override;
    // Whether the world differs from what it was when a scene was last loaded or saved.
    bool WorldChanged() const;
};

// A save the browser did not keep: leaving the page asks again until the next load or save.
void ForgetSettledScene();
