#include "web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/host_state.h"
#include "app/input_events.h"
#include "app/startup.h"
#include "desktop/commands.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "platform/posix_env.h"
#include "web/web_files.h"
#include "web/web_keys.h"
#include "web/web_page.h"
#include "web/web_platform.h"

namespace {

constexpr double kCssDpi = 96;  // a CSS pixel is 1/96 inch: devicePixelRatio 1 means 96 dots per inch
// A ratio this close above a whole number is that number (a ratio of 2.0000001 is 2).
constexpr double kRatioSlack = 0.05;
// Animation frames come at the display's rate with some jitter: a 60 Hz frame that
// arrives a little early must not wait a whole further frame, while a 120 Hz
// display still runs the program every other frame.
constexpr double kDisplayJitter = 0.004;

WebPlatform platform;
bool textEntryShown = false;  // the page's hidden text entry has the focus
std::vector<uint32_t> rgba;   // the back buffer in the canvas's byte order
double lastFrameMs = 0;
std::string linkedScene;  // the file the page wrote from a scene link, empty for none

// The back buffer is 0x00RRGGBB words, blue first in memory; the canvas wants red first and opaque.
void Present() {
    const size_t n = static_cast<size_t>(surface.W) * static_cast<size_t>(surface.H);
    rgba.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = surface.px[i];
        rgba[i] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
    gvl_page_present(rgba.data(), surface.W, surface.H, surface.scale);
}

void FollowTextFocus() {
    const bool typing = ui.textFocus >= 0;
    if (typing == textEntryShown) return;
    textEntryShown = typing;
    gvl_page_text_entry(typing ? 1 : 0);
}

void EndPage() {
    emscripten_cancel_main_loop();
    gvl_page_show_ended();
}

// One animation frame: about one program frame per kFrameInterval, as the SDL2 loop.
void Tick() {
    const double now = emscripten_get_now();
    const double elapsed = (now - lastFrameMs) / 1000;
    if (!FrameDue(elapsed + kDisplayJitter)) return;
    lastFrameMs = now;
    NoteFrameTime(elapsed);
    RunFrame();
    if (hostState.quitFlag) {
        EndPage();
        return;
    }
    FollowTextFocus();
    Present();
}

// A buffer pixel never smaller than a CSS pixel, so a tablet shows the page's text size
// and the browser's zoom (which changes the ratio) enlarges the desktop.
void FollowPixelRatio() {
    const double ratio = gvl_page_pixel_ratio();
    surface.scaleFloor = std::max(1, static_cast<int32_t>(std::ceil(ratio - kRatioSlack)));
    surface.dpiScale = std::max(DpiScaleForDensity(kCssDpi * ratio), surface.scaleFloor);
}

void Start() {
    SetPlatform(&platform);
    StartOptions start;
    FollowPixelRatio();
    start.dpiScale = surface.dpiScale;
    start.scaleFloor = surface.scaleFloor;
    start.clientW = gvl_page_client_width();
    start.clientH = gvl_page_client_height();
    start.scenePath = WidenPath(linkedScene);
    StartUp(start);
    InstallFileInputs();
    gvl_page_listen();
    lastFrameMs = emscripten_get_now();
    RunFrame();
    Present();
    emscripten_set_main_loop(Tick, 0, false);
}

std::optional<MouseButton> ButtonFor(int32_t domButton) {
    switch (domButton) {
        case 0: return kButtonLeft;
        case 1: return kButtonMiddle;
        case 2: return kButtonRight;
        default: return std::nullopt;
    }
}

}  // namespace

void RunPage(const std::string& scenePath) {
    linkedScene = scenePath;
    MountDocuments(Start);
}

// ---- entry points for the page's event listeners (web/host.js); positions in device pixels

extern "C" {

EMSCRIPTEN_KEEPALIVE void gvl_on_mouse_move(int32_t x, int32_t y) { OnMouseMove(x, y); }

// `clicks` counts quick presses at one place; the second, fourth... is a double-click, as in the SDL2 backend.
EMSCRIPTEN_KEEPALIVE void gvl_on_mouse_down(int32_t domButton, int32_t x, int32_t y, int32_t clicks) {
    if (const std::optional<MouseButton> b = ButtonFor(domButton))
        OnMouseDown(*b, x, y, *b == kButtonLeft && clicks >= 2 && clicks % 2 == 0);
}

EMSCRIPTEN_KEEPALIVE void gvl_on_mouse_up(int32_t domButton, int32_t x, int32_t y) {
    if (const std::optional<MouseButton> b = ButtonFor(domButton)) OnMouseUp(*b, x, y);
}

// Whether the page keeps the pointer captured after a button went up.
EMSCRIPTEN_KEEPALIVE int32_t gvl_capture_wanted() { return MouseCaptureWanted() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void gvl_on_wheel(int32_t delta) { OnWheel(delta); }

// A character from the page's text entry: a touch keyboard's or an input method's.
EMSCRIPTEN_KEEPALIVE void gvl_on_typed(int32_t ch) { OnChar(static_cast<wchar_t>(ch)); }

// Where the page writes a key's name for gvl_on_key: the longest names ("ArrowRight") fit easily.
char keyName[64];
EMSCRIPTEN_KEEPALIVE char* gvl_key_name_buffer() { return keyName; }
EMSCRIPTEN_KEEPALIVE int32_t gvl_key_name_capacity() { return sizeof keyName; }

// True when the program took the key, so the browser must not act on it too.
EMSCRIPTEN_KEEPALIVE int32_t gvl_on_key(const char* name, int32_t shortcutModifier) {
    const WebKeyPress press = ReadKeyPress(name, shortcutModifier != 0);
    if (press.key == kKeyNone && press.typed == 0) return 0;
    PressKey(press.key, press.typed);
    return 1;
}

// Whether leaving the page would lose work: the page then asks the browser's own question.
EMSCRIPTEN_KEEPALIVE int32_t gvl_world_changed() { return !hostState.quitFlag && platform.WorldChanged() ? 1 : 0; }

// Runs command `id` as its menu item would: the page's tests drive the program through it.
EMSCRIPTEN_KEEPALIVE void gvl_run_command(int32_t id) { RunCmd(id); }

// The next frame draws and shows the new buffer; the canvas keeps the old picture until then.
EMSCRIPTEN_KEEPALIVE void gvl_on_resize(int32_t w, int32_t h) {
    FollowPixelRatio();
    OnClientResize(w, h);
}
}
