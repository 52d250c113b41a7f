// Input state and immediate-mode widgets. A widget is identified by the order
// in which its window calls it (id = ui.base + ui.next); it draws itself and,
// in the same call, reacts to this frame's input.
//
// Press-capture rule (Button, Check, Radio, Slider, Swatch): a press over the
// widget makes it `ui.active`; it stays held while the button is down, even
// outside its window; it acts on the release edge only when the mouse is back
// inside its rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/rect.h"

// Written by the host between frames; edges are cleared by EndFrameInput.
// Any routine may consume an edge by clearing it.
struct Input {
    int32_t mx = 0, my = 0;  // mouse in back-buffer pixels
    bool lDown = false;      // left button held
    bool lPress = false;     // left button went down since the last frame
    bool lRelease = false;   // left button went up since the last frame
    bool rDown = false;      // right or middle button held
    bool rPress = false;     // right or middle button went down since the last frame
    bool dblClick = false;   // a left double-click arrived since the last frame
    int32_t wheel = 0;       // sum of wheel deltas, 120 per notch, positive away from the user
    std::wstring chars;      // characters typed since the last frame, control characters included
};
extern Input in;

struct UiContext {
    bool hover = false;   // widgets being drawn may react to the mouse
    int32_t active = -1;  // id of the widget holding the mouse, -1 none
    int32_t next = 0;     // ids used so far in the current window
    int32_t base = 0;     // id base of the current window or desktop part (the k...IdBase below)
    bool clip = false;    // a scroll area is open
    Rect clipRect;        // its visible rectangle
    uint32_t nowMs = 0;   // the platform clock at this frame, ms, set by the application: carets blink by it
    // The frame's timing as the application hands it down before each frame (its home is the
    // application's host record): the real duration of the last frame, s, and the smoothed rate.
    double frameDt = 1.0 / 60;
    double fps = 60;
    // Id of the text field with the keyboard focus, -1 none. A left press anywhere
    // but on that field ends it (see EndFrameInput).
    int32_t textFocus = -1;
};
extern UiContext ui;

// Id bases. The contents of window n take ids from kWindowIdBase x n upwards.
// The desktop's own widgets take negative ids, which no window's contents can
// produce whatever the number of windows, so a press on one and a release on
// the other never pair up (-1 stays "none").
constexpr int32_t kWindowIdBase = 1000;
constexpr int32_t kTaskbarIdBase = -3'000'000;
constexpr int32_t kModalIdBase = -2'000'000;

constexpr int32_t kNumBoxLen = 24;  // NumBox buffers hold 23 characters and the terminating zero
constexpr int32_t kCaretBlinkMs = 450;

// Takes the next widget id.
int32_t TakeId();
// The mouse may act on rc: ui.hover, inside rc and inside the open scroll area.
bool Hover(const Rect& rc);

bool Button(const Rect& rc, std::wstring_view label, bool enabled = true, bool pressed = false);
// Toggles value on click (box or label); returns whether it did.
bool Check(int32_t x, int32_t y, std::wstring_view label, bool& value);
// Sets variable = value on click; returns whether it did.
bool Radio(int32_t x, int32_t y, std::wstring_view label, int32_t& variable, int32_t value);
// Label on the left, track from x + 108, value printed with format (one double) right-aligned
// at x + width. Logarithmic sliders need minimum and maximum above zero. A whole slider
// stores the value truncated to an integer, for a setting its user truncates anyway,
// so that the text and the thumb show what is used.
bool Slider(int32_t x, int32_t y, int32_t width, std::wstring_view label, double& value, double minimum, double maximum,
            bool logarithmic, const wchar_t* format, bool whole = false);
// colour is 0x00BBGGRR; label may be null.
bool Swatch(const Rect& rc, uint32_t colour, bool selected, const wchar_t* label = nullptr);
// Edits a zero-terminated buffer of capacity characters (terminator included) at its end.
bool TextBox(const Rect& rc, wchar_t* buffer, int32_t capacity, bool numeric);
// Whether Return was typed into the text box drawn last (its focus then ended).
bool TextBoxReturned();
// A numeric field over a caller-owned buffer of kNumBoxLen characters; stores only
// complete finite numbers into value.
bool NumBox(const Rect& rc, double& value, wchar_t* buffer);

// Start of frame: notes the press edge and the focused text field before anything consumes the press.
void BeginFrameInput();
// End of frame: a press noted by BeginFrameInput that no text field took ends the
// focus; then clears the edges, the wheel and the typed characters and releases
// the held widget once the button is up.
void EndFrameInput();
// Start-up values of in and ui.
void ResetWidgets();
