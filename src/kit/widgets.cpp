#include "kit/widgets.h"

Input in;
UiContext ui;
int32_t textFocus = -1;

int32_t TakeId() { return ui.base + ui.next++; }
bool Hover(const Rect& rc) {
    return ui.hover && rc.Contains(in.mx, in.my) && (!ui.clip || ui.clipRect.Contains(in.mx, in.my));
}
bool Button(const Rect&, std::wstring_view, bool, bool) { TakeId(); return false; }
bool Check(int32_t, int32_t, std::wstring_view, bool&) { TakeId(); return false; }
bool Radio(int32_t, int32_t, std::wstring_view, int32_t&, int32_t) { TakeId(); return false; }
bool Slider(int32_t, int32_t, int32_t, std::wstring_view, double&, double, double, bool, const wchar_t*) { TakeId(); return false; }
bool Swatch(const Rect&, uint32_t, bool, const wchar_t*) { TakeId(); return false; }
bool TextBox(const Rect&, wchar_t*, int32_t, bool) { TakeId(); return false; }
bool NumBox(const Rect&, double&, wchar_t*) { TakeId(); return false; }

void EndFrameInput() {
    in.wheel = 0;
    in.rPress = in.dblClick = in.lPress = in.lRelease = false;
    in.chars.clear();
    if (!in.lDown) ui.active = -1;
}

void ResetWidgets() {
    in = Input{};
    ui = UiContext{};
    textFocus = -1;
}
