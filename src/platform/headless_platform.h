// A platform with no window: used by --headless and by tests, which read back
// what the core asked of it (title, quit, folders opened, files offered).
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

class HeadlessPlatform : public Platform {
public:
    std::wstring title;
    bool fullScreen = false;
    bool quitRequested = false;
    uint32_t tickMs = 0;  // advanced by the runner, one frame at a time
    LocalClock clock{12, 0};
    std::wstring documentsDir;  // empty: taken from HOME / XDG at first use
    struct FolderRequest {
        std::wstring folder, selected;
    };
    std::vector<FolderRequest> openedFolders;
    bool fileManager = true;  // false: answers like a page, which has none
    bool folderOpens = true;  // false: the file manager cannot start (no xdg-open)
    std::vector<std::wstring> offeredFiles;
    int32_t documentsChanged = 0;  // how many times the core said the documents folder changed
    int32_t broughtToFront = 0;    // how many times the core asked to come to the front

    void SetWindowTitle(const std::wstring& t) override { title = t; }
    void ToggleFullScreen() override { fullScreen = !fullScreen; }
    bool IsFullScreen() const override { return fullScreen; }
    void RequestQuit() override { quitRequested = true; }
    uint32_t TickMs() override { return tickMs; }
    LocalClock LocalTime() override { return clock; }
    std::wstring DocumentsDir() override;
    std::wstring ExecutableDir() override;
    bool OpenFolder(const std::wstring& folder, const std::wstring& selected) override {
        openedFolders.push_back({folder, selected});
        return folderOpens;
    }
    bool HasFileManager() const override { return fileManager; }
    void OfferFile(const std::wstring& path) override { offeredFiles.push_back(path); }
    void DocumentsChanged() override { ++documentsChanged; }
    void BringToFront() override { ++broughtToFront; }
};
