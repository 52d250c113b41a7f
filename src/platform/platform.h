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
    // Opens a folder in the desktop's file manager without waiting; false when it could not start.
    virtual bool OpenFolder(const std::wstring& path) = 0;
    // Restores the program's window if minimised and puts it in front, after another copy handed it a file.
    virtual void BringToFront() {}
};

Platform& Plat();
void SetPlatform(Platform* platform);  // nullptr restores the headless default
