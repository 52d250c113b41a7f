// The only door from the core to the machine. The SDL2 front end and the
// headless runner each install an implementation with SetPlatform; tests
// install the headless one and read back what the core asked for.
#pragma once

#include <cstdint>
#include <string>

struct LocalClock {
    int hour = 0, minute = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual void SetWindowTitle(const std::wstring& title) = 0;
    virtual void ToggleFullScreen() = 0;
    virtual bool IsFullScreen() const = 0;
    // Ends the program after the current frame; the frame itself finishes normally.
    virtual void RequestQuit() = 0;
    virtual uint32_t TickMs() = 0;             // milliseconds since an arbitrary start
    virtual LocalClock LocalTime() = 0;        // for the taskbar clock
    virtual std::wstring DocumentsDir() = 0;   // the user's documents folder, no trailing slash
    virtual std::wstring ExecutableDir() = 0;  // folder of the running program
    // Shows the user a folder of theirs and, in it, the file they picked (`selected`, empty
    // when none): the desktop opens the folder in its file manager without waiting, a page
    // without one downloads the selected file. False when nothing could be shown.
    virtual bool OpenFolder(const std::wstring& folder, const std::wstring& selected) = 0;
    // Whether OpenFolder opens a file manager; without one only a selected file can be shown.
    virtual bool HasFileManager() const { return true; }
    // A file just written for the user to take elsewhere (the measurements export): on the
    // desktop it lies in their folders already; a page downloads it.
    virtual void OfferFile(const std::wstring& /*path*/) {}
    // The file `path` of the documents folder was written or removed: a page stores that
    // file alone, so what other tabs of the page stored meanwhile stays.
    virtual void DocumentsChanged(const std::wstring& /*path*/) {}
    // Whether the documents folder outlasts the program: false in a page the browser gives
    // no lasting storage, where the folder lives in memory only.
    virtual bool KeepsDocuments() const { return true; }
    // Whether the user's files reach the program only through a picker the platform opens
    // (PickFile) or a drop, copied under a folder of the platform's: a page. Its messages then
    // name the user's file, not that folder.
    virtual bool PicksFiles() const { return false; }
    // Opens the platform's file picker; the chosen file arrives as a dropped one.
    virtual void PickFile() {}
    // Whether ShareScene can hand a scene to others (a page: as a link to itself).
    virtual bool SharesScenes() const { return false; }
    // Hands the scene file's `text`, named `name`, to others; a page copies a link holding it.
    virtual void ShareScene(const std::wstring& /*name*/, const std::string& /*text*/) {}
    // Restores the program's window if minimised and puts it in front, after another copy handed it a file.
    virtual void BringToFront() {}
};

Platform& Plat();
void SetPlatform(Platform* platform);  // nullptr restores the headless default
