#include "desktop/modal.h"

Modal modal;

void ShowMsg(std::wstring_view title, std::wstring_view text, int32_t kind) {
    modal.title = title;
    modal.text = text;
    modal.kind = kind;
    modal.open = true;
}
void DrawModal() {}
Rect ModalRect() { return {}; }
void ResetModal() { modal = Modal{}; }
