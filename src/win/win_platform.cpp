/*
 * Carries out the platform calls against the one host window given at construction: its title,
 * borderless full screen that restores the saved placement, quitting through the main loop's flag,
 * clocks and folders from shared helpers, and Explorer started through ShellExecuteW.
 * ToggleFullScreen keeps its state in full_ and beforeFull_, so entering and leaving alternate
 * through that one method.
 */
#include "win/win_platform.h"

#include <shellapi.h>

#include <algorithm>

#include "app/host_state.h"
#include "platform/posix_env.h"

namespace {

constexpr LONG_PTR kFramedStyle = WS_OVERLAPPEDWINDOW;
constexpr INT_PTR kShellExecuteSucceeded = 32;  // ShellExecuteW's results above this mean success

// Explorer takes backslash separators, so C:/Users/x/a.gvl becomes C:\Users\x\a.gvl.
std::wstring WithBackslashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

bool Run(const wchar_t* file, const std::wstring& parameters) {
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", file, parameters.empty() ? nullptr : parameters.c_str(),
                                           nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kShellExecuteSucceeded;
}

}  // namespace

void WinPlatform::SetWindowTitle(const std::wstring& title) { SetWindowTextW(window_, title.c_str()); }

// Borderless over the whole monitor that holds the window, taskbar included, with
// no change of video mode; leaving puts back the placement, maximised or not.
void WinPlatform::ToggleFullScreen() {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    if (!full_) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        // GetWindowPlacement needs the length set first; if it or the monitor lookup fails, the
        // window is untouched and full_ stays false.
        beforeFull_.length = sizeof beforeFull_;
        if (!GetWindowPlacement(window_, &beforeFull_) ||
            !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        // Clearing the framed bits drops caption and borders; SWP_FRAMECHANGED in the next call
        // makes Windows recompute the frame for the new style.
        SetWindowLongPtrW(window_, GWL_STYLE, style & ~kFramedStyle);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        full_ = true;
        return;
    }
    SetWindowLongPtrW(window_, GWL_STYLE, style | kFramedStyle);
    // Puts back the placement saved on entry, maximised or not, then the frame-changed call
    // redraws the restored borders.
    SetWindowPlacement(window_, &beforeFull_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    full_ = false;
}

// Only raises the flag; the main loop sees it at its next check and ends, so the window closes
// later.
void WinPlatform::RequestQuit() { hostState.quitFlag = true; }

uint32_t WinPlatform::TickMs() { return MonotonicMs(); }

LocalClock WinPlatform::LocalTime() { return CurrentLocalTime(); }

std::wstring WinPlatform::DocumentsDir() { return UserDocumentsDir(); }

std::wstring WinPlatform::ExecutableDir() { return RunningExecutableDir(); }

// Explorer opens the folder with the scene selected in it.
bool WinPlatform::OpenFolder(const std::wstring& folder, const std::wstring& selected) {
    // When a selection is given the folder argument is unused; the quotes keep a path with spaces
    // as one argument.
    if (!selected.empty()) return Run(L"explorer.exe", L"/select,\"" + WithBackslashes(selected) + L"\"");
    return Run(L"explorer.exe", L"\"" + WithBackslashes(folder) + L"\"");
}

void WinPlatform::BringToFront() {
    // A minimised window is restored first so that bringing it forward shows it.
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    SetForegroundWindow(window_);
}
