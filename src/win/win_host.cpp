#include "win/win_host.h"

// windows.h first: the other Windows headers rely on its definitions.
#include <windows.h>

#include <shellapi.h>
#include <timeapi.h>
#include <windowsx.h>

#include <iostream>

#include "app/command_line.h"
#include "app/host_state.h"
#include "app/input_events.h"
#include "app/startup.h"
#include "documents/dropped_file.h"
#include "documents/open_path.h"
#include "kit/surface.h"
#include "platform/icon.h"
#include "platform/win_desktop_session.h"
#include "win/win_keys.h"
#include "win/win_platform.h"

namespace {

constexpr wchar_t kHostTitle[] = L"Gravilune - Laboratoire de simulation";
constexpr int kHostW = 1280, kHostH = 800;
constexpr int kIconResource = 1;  // the program's icon in the executable's resources
constexpr int kLargeIcon = 32, kSmallIcon = 16;
constexpr UINT kTimerResolutionMs = 1;
constexpr double kScreenDensityUnknown = 0;

struct WinHost {
    HWND window = nullptr;
    WinDesktopSession* session = nullptr;
    bool started = false;     // the program's records exist: size and paint messages may use them
    wchar_t pendingHigh = 0;  // the first half of a character outside the BMP, awaiting its second
    BITMAPINFO bitmap{};
};

WinHost host;

// ---- presentation

// The back buffer as it is: 32-bit 0x00RRGGBB rows, top row first (a negative height).
void Present(HDC dc) {
    if (!host.started || !surface.px) return;
    BITMAPINFOHEADER& h = host.bitmap.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = surface.W;
    h.biHeight = -surface.H;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    // Plain pixel replication: each logical pixel becomes a surface.scale x surface.scale block.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, surface.W * surface.scale, surface.H * surface.scale, 0, 0, surface.W, surface.H,
                  surface.px, &host.bitmap, DIB_RGB_COLORS, SRCCOPY);
}

void PresentNow() {
    if (HDC dc = GetDC(host.window)) {
        Present(dc);
        ReleaseDC(host.window, dc);
    }
}

// ---- keyboard

bool HeldDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

void HandleKeyDown(WPARAM vk) {
    // Alt (AltGr is Ctrl+Alt) and the logo keys belong to the system and to typing.
    if (HeldDown(VK_MENU) || HeldDown(VK_LWIN) || HeldDown(VK_RWIN)) return;
    const int32_t key = KeyFromVirtualKey(static_cast<uint32_t>(vk));
    if (key == kKeyNone || !OnKeyDown(key)) return;
    // TranslateMessage has already queued the character this key types; it must not act again.
    MSG typed;
    PeekMessageW(&typed, host.window, WM_CHAR, WM_CHAR, PM_REMOVE);
}

// One UTF-16 unit; a character outside the BMP arrives as two messages and is passed on whole.
void HandleChar(wchar_t unit) {
    if (IS_HIGH_SURROGATE(unit)) {
        host.pendingHigh = unit;
        return;
    }
    const wchar_t high = host.pendingHigh;
    host.pendingHigh = 0;
    if (IS_LOW_SURROGATE(unit)) {
        if (high == 0) return;  // half a character is none
        OnChar(high);
        OnChar(unit);
        return;
    }
    if (IsTypedCharacter(unit)) OnChar(unit);
}

// ---- mouse

void Capture() { SetCapture(host.window); }

void ReleaseUnlessHeld() {
    if (!MouseCaptureWanted()) ReleaseCapture();
}

void Press(MouseButton button, LPARAM lp, bool doubleClick = false) {
    OnMouseDown(button, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), doubleClick);
    Capture();
}

void Release(MouseButton button, LPARAM lp) {
    OnMouseUp(button, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    ReleaseUnlessHeld();
}

// ---- window

void HandleDrop(HDROP drop) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0) {
        std::wstring path(length + 1, L'\0');
        if (DragQueryFileW(drop, 0, path.data(), length + 1) == length) {
            path.resize(length);
            OpenDroppedFile(path);
        }
    }
    DragFinish(drop);
}

// Per-monitor awareness: moved to a screen of another density, the window takes
// the size Windows proposes and the display scale follows that screen.
void HandleDpiChanged(WPARAM wp, LPARAM lp) {
    surface.dpiScale = DpiScaleForDensity(HIWORD(wp));
    const RECT* r = reinterpret_cast<const RECT*>(lp);
    SetWindowPos(host.window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    if (GetClientRect(host.window, &client)) OnClientResize(client.right, client.bottom);
}

LRESULT HandleCopyData(LPARAM lp) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (data && host.session) host.session->Receive(data->dwData, data->lpData, data->cbData);
    return TRUE;
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_CLOSE: OnCloseRequest(); return 0;
        case WM_ENDSESSION:
            if (wp) hostState.quitFlag = true;  // the session ends: nothing is kept at exit anyway
            return 0;
        case WM_SIZE:
            if (host.started && wp != SIZE_MINIMIZED) OnClientResize(LOWORD(lp), HIWORD(lp));
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Present(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_COPYDATA: return HandleCopyData(lp);
        case WM_KEYDOWN: HandleKeyDown(wp); return 0;
        case WM_CHAR: HandleChar(static_cast<wchar_t>(wp)); return 0;
        case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
        case WM_LBUTTONDOWN: Press(kButtonLeft, lp); return 0;
        case WM_LBUTTONDBLCLK: Press(kButtonLeft, lp, true); return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: Press(kButtonRight, lp); return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: Press(kButtonMiddle, lp); return 0;
        case WM_LBUTTONUP: Release(kButtonLeft, lp); return 0;
        case WM_RBUTTONUP: Release(kButtonRight, lp); return 0;
        case WM_MBUTTONUP: Release(kButtonMiddle, lp); return 0;
        case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
        case WM_DROPFILES: HandleDrop(reinterpret_cast<HDROP>(wp)); return 0;
        case WM_DPICHANGED:
            if (host.started) HandleDpiChanged(wp, lp);
            return 0;
        default: return DefWindowProcW(window, message, wp, lp);
    }
}

// ---- start-up

// The program's own picture, drawn by its icon writer, when the executable carries no icon resource.
HICON DrawnIcon(int size) {
    const std::vector<uint32_t> px = ProgramIcon(size);
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size;
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color) return nullptr;
    std::copy(px.begin(), px.end(), static_cast<uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

HICON ProgramIconOfSize(HINSTANCE instance, int size) {
    HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    return icon ? static_cast<HICON>(icon) : DrawnIcon(size);
}

// Per-monitor (version 2 where Windows has it), so that the window is never
// stretched blurrily by the system and its display scale follows its own screen.
void DeclareDpiAwareness() {
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) &&
        !SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
        SetProcessDPIAware();
}

double ScreenDensity(HWND window) {
    if (const UINT dpi = GetDpiForWindow(window)) return dpi;
    HDC screen = GetDC(nullptr);
    const double dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kScreenDensityUnknown;
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool OpenHostWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIconOfSize(instance, kLargeIcon);
    windowClass.hIconSm = ProgramIconOfSize(instance, kSmallIcon);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass)) return false;
    host.window = CreateWindowExW(0, kWindowClass, kHostTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  kHostW, kHostH, nullptr, nullptr, instance, nullptr);
    return host.window != nullptr;
}

// ---- main loop

// Drains the messages, then runs at most one frame per 16 ms, sleeping 1 ms between polls.
void MainLoop() {
    LARGE_INTEGER frequency, last, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&last);
    while (!hostState.quitFlag) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) hostState.quitFlag = true;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (hostState.quitFlag) break;
        Desktop().PollHandOvers(OpenSceneFromPath);
        QueryPerformanceCounter(&now);
        const double dt = static_cast<double>(now.QuadPart - last.QuadPart) / static_cast<double>(frequency.QuadPart);
        if (!FrameDue(dt)) {
            Sleep(1);
            continue;
        }
        last = now;
        NoteFrameTime(dt);
        RunFrame();
        PresentNow();
    }
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args, WinDesktopSession& session) {
    StartOptions start;
    start.checkAssociation = true;
    if (!ParseWindowedArgs(args, start, std::cerr)) return 1;
    // A copy already running opens the file instead; this one ends before showing anything.
    if (session.HandOver(start.scenePath, true)) return 0;

    DeclareDpiAwareness();
    timeBeginPeriod(kTimerResolutionMs);
    host.session = &session;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!OpenHostWindow(instance)) {
        MessageBoxW(nullptr, L"Impossible de créer la fenêtre de Gravilune.", L"Gravilune", MB_ICONERROR);
        timeEndPeriod(kTimerResolutionMs);
        return 1;
    }
    WinPlatform platform(host.window);
    SetPlatform(&platform);

    start.dpiScale = DpiScaleForDensity(ScreenDensity(host.window));
    RECT client{};
    GetClientRect(host.window, &client);
    start.clientW = client.right;
    start.clientH = client.bottom;
    StartUp(start);
    host.started = true;
    // Shown maximised: the size message that follows re-lays the desktop.
    ShowWindow(host.window, SW_SHOWMAXIMIZED);
    UpdateWindow(host.window);
    DragAcceptFiles(host.window, TRUE);

    MainLoop();

    host.started = false;
    if (IsWindow(host.window)) DestroyWindow(host.window);
    SetPlatform(nullptr);
    host.session = nullptr;
    timeEndPeriod(kTimerResolutionMs);
    return 0;
}
