#include "sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/command_line.h"
#include "app/host_state.h"
#include "app/input_events.h"
#include "app/startup.h"
#include "documents/open_path.h"
#include "kit/surface.h"
#include "platform/association.h"
#include "platform/desktop_session.h"
#include "platform/icon.h"
#include "platform/utf8.h"
#include "sdl/sdl_drop.h"
#include "sdl/sdl_platform.h"

namespace {

constexpr const char* kHostTitle = "Gravilune - Laboratoire de simulation";
constexpr int kHostW = 1280, kHostH = 800;
constexpr int kWheelNotch = 120;

struct SdlHost {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t texW = 0, texH = 0;
    // A key that acted as a shortcut also produces a text event; that text must not act again.
    bool dropNextText = false;
};

// ---- presentation

bool EnsureTexture(SdlHost& h) {
    if (h.texture && h.texW == surface.W && h.texH == surface.H) return true;
    if (h.texture) SDL_DestroyTexture(h.texture);
    // RGB888 is 0x00RRGGBB in a native 32-bit word: the back buffer's own format.
    h.texture =
        SDL_CreateTexture(h.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, surface.W, surface.H);
    h.texW = h.texture ? surface.W : 0;
    h.texH = h.texture ? surface.H : 0;
    return h.texture != nullptr;
}

// Every logical pixel becomes a surface.scale x surface.scale block; the buffer is rounded
// up, so the image may overhang the right and bottom edges, which clip it.
void Present(SdlHost& h) {
    if (!EnsureTexture(h)) return;
    SDL_UpdateTexture(h.texture, nullptr, surface.px, surface.W * static_cast<int>(sizeof(uint32_t)));
    const SDL_Rect dst{0, 0, surface.W * surface.scale, surface.H * surface.scale};
    SDL_RenderCopy(h.renderer, h.texture, nullptr, &dst);
    SDL_RenderPresent(h.renderer);
}

// ---- keyboard

// Letters follow the keyboard layout (keysym.sym), with or without Shift.
int32_t KeyFromSym(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    switch (sym) {
        case SDLK_SPACE: return kKeySpace;
        case SDLK_LEFT: return kKeyLeft;
        case SDLK_RIGHT: return kKeyRight;
        case SDLK_UP: return kKeyUp;
        case SDLK_DOWN: return kKeyDown;
        case SDLK_F10: return kKeyF10;
        case SDLK_DELETE: return kKeyDelete;
        case SDLK_ESCAPE: return kKeyEscape;
        case SDLK_F11: return kKeyF11;
        case SDLK_BACKSPACE: return kKeyBackspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return kKeyReturn;
        default: return kKeyNone;
    }
}

// These three keys type a control character but SDL sends them as key events only.
wchar_t ControlCharFor(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_ESCAPE: return 27;
        default: return 0;
    }
}

void HandleKeyDown(SdlHost& h, const SDL_KeyboardEvent& e) {
    h.dropNextText = false;
    // Alt and the logo key belong to the window manager's shortcuts.
    if (e.keysym.mod & (KMOD_ALT | KMOD_GUI)) return;
    const SDL_Keycode sym = e.keysym.sym;
    const int32_t key = KeyFromSym(sym);
    const bool usedUp = key != kKeyNone && OnKeyDown(key);
    if (usedUp) {
        h.dropNextText = true;
        return;
    }
    if (wchar_t ch = ControlCharFor(sym)) OnChar(ch);
}

void HandleText(SdlHost& h, const char* utf8) {
    if (h.dropNextText) {
        h.dropNextText = false;
        return;
    }
    for (wchar_t ch : WidenUtf8(utf8)) OnChar(ch);
}

// ---- mouse

std::optional<MouseButton> ButtonFor(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return kButtonLeft;
        case SDL_BUTTON_RIGHT: return kButtonRight;
        case SDL_BUTTON_MIDDLE: return kButtonMiddle;
        default: return std::nullopt;
    }
}

void HandleButton(const SDL_MouseButtonEvent& e) {
    const std::optional<MouseButton> b = ButtonFor(e.button);
    if (!b) return;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // Clicks counted 2, 4, ... are the second press of a double-click.
        OnMouseDown(*b, e.x, e.y, *b == kButtonLeft && e.clicks >= 2 && e.clicks % 2 == 0);
        SDL_CaptureMouse(SDL_TRUE);
    } else {
        OnMouseUp(*b, e.x, e.y);
        if (!MouseCaptureWanted()) SDL_CaptureMouse(SDL_FALSE);
    }
}

void HandleWheel(const SDL_MouseWheelEvent& e) {
    int32_t notches = e.y;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches != 0) OnWheel(notches * kWheelNotch);
}

// ---- window

void HandleWindowEvent(SdlHost& h, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: OnClientResize(e.data1, e.data2); break;
        case SDL_WINDOWEVENT_EXPOSED: Present(h); break;
        case SDL_WINDOWEVENT_CLOSE: OnCloseRequest(); break;
        default: break;
    }
}

void DrainEvents(SdlHost& h) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // With the window's close no longer a quit (OpenHostWindow), SDL_QUIT comes from SIGINT
            // and SIGTERM: the session ending (logout, shutdown) or the terminal. No question then.
            case SDL_QUIT:
            case SDL_APP_TERMINATING: hostState.quitFlag = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(h, e.window); break;
            case SDL_KEYDOWN: HandleKeyDown(h, e.key); break;
            case SDL_TEXTINPUT: HandleText(h, e.text.text); break;
            case SDL_MOUSEMOTION: OnMouseMove(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: HandleButton(e.button); break;
            case SDL_MOUSEWHEEL: HandleWheel(e.wheel); break;
            case SDL_DROPBEGIN:
            case SDL_DROPFILE:
            case SDL_DROPTEXT:
            case SDL_DROPCOMPLETE: HandleDropEvent(e.drop); break;
            default: break;
        }
    }
}

// ---- start-up

// The program's own icon, the picture the desktop shows for it in menus and file managers.
void SetIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<uint32_t> px = ProgramIcon(kSize);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The display's horizontal density, or the default when SDL cannot tell (Xvfb).
int32_t MeasureDpiScale(SDL_Window* window) {
    float hdpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, nullptr, &hdpi, nullptr) != 0) hdpi = 0;
    return DpiScaleForDensity(std::isfinite(hdpi) ? hdpi : 0);
}

// Without a display SDL falls back to drivers that draw nowhere, and the
// program would run unseen until killed. Someone who asked for such a driver
// by name (SDL_VIDEODRIVER) gets it.
constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy"};
constexpr const char* kNoDisplayMessage =
    "gravilune : aucun affichage graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY ne désignent "
    "aucun écran).\n"
    "Lancez Gravilune dans une session graphique, ou utilisez le mode sans fenêtre : gravilune --headless "
    "(voir gravilune --help).\n";

bool IsInvisibleFallback(const char* driver) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!driver || (chosen && chosen[0])) return false;
    return std::any_of(std::begin(kInvisibleDrivers), std::end(kInvisibleDrivers),
                       [&](const char* d) { return std::strcmp(driver, d) == 0; });
}

bool OpenHostWindow(SdlHost& h) {
    // Teachers project the program for whole lessons: the screensaver and the
    // compositor keep working as for any other desktop program.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window manager's close request (close button, Alt+F4, taskbar) arrives as the window's
    // own close event and asks first; SDL would otherwise also turn it into a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gravilune : impossible d'ouvrir l'affichage : %s\n", SDL_GetError());
        return false;
    }
    if (IsInvisibleFallback(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "%s", kNoDisplayMessage);
        return false;
    }
    h.window = SDL_CreateWindow(kHostTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kHostW, kHostH,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_MAXIMIZED);
    if (h.window) h.renderer = SDL_CreateRenderer(h.window, -1, 0);
    if (!h.window || !h.renderer) {
        std::fprintf(stderr, "gravilune : impossible de créer la fenêtre : %s\n", SDL_GetError());
        return false;
    }
    SetIcon(h.window);
    SDL_EnableScreenSaver();
    SDL_StartTextInput();
    return true;
}

void CloseHostWindow(SdlHost& h) {
    if (h.texture) SDL_DestroyTexture(h.texture);
    if (h.renderer) SDL_DestroyRenderer(h.renderer);
    if (h.window) SDL_DestroyWindow(h.window);
    SDL_Quit();
}

// ---- main loop

// Drains the events, then runs at most one frame per 16 ms, sleeping 1 ms between polls.
void MainLoop(SdlHost& h) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!hostState.quitFlag) {
        DrainEvents(h);
        if (hostState.quitFlag) break;
        Desktop().PollHandOvers(OpenSceneFromPath);
        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / freq;
        if (!FrameDue(dt)) {
            SDL_Delay(1);
            continue;
        }
        last = now;
        NoteFrameTime(dt);
        RunFrame();
        Present(h);
        ReapAssociationHelpers();
    }
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args) {
    StartOptions start;
    start.checkAssociation = true;
    if (!ParseWindowedArgs(args, start, std::cerr)) return 1;
    // A copy already on this display opens the file instead; this one ends before showing anything.
    if (Desktop().HandOver(start.scenePath, true)) return 0;
    SdlHost h;
    if (!OpenHostWindow(h)) {
        CloseHostWindow(h);
        Desktop().Release();
        return 1;
    }
    SdlPlatform platform(h.window);
    SetPlatform(&platform);

    start.dpiScale = MeasureDpiScale(h.window);
    SDL_GetWindowSize(h.window, &start.clientW, &start.clientH);
    StartUp(start);
    // Shown maximised: the size event that follows re-lays the desktop.
    SDL_ShowWindow(h.window);

    MainLoop(h);

    Desktop().Release();
    SetPlatform(nullptr);
    CloseHostWindow(h);
    return 0;
}
