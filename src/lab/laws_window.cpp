#include "lab/laws_window.h"

#include "desktop/windows.h"
#include "kit/kit.h"
#include "lab/laws_text.h"

namespace {
constexpr int32_t kTextInset = 8;  // the text's left and first top from the client corner
constexpr uint32_t kNavy = Rgb(0, 0, 128);
}  // namespace

void DrawLaws(Win& w) {
    const Rect c = ClientRect(w);
    Fill(c, kWhite);
    Bevel(c, 1);
    // Lines that do not fit are left out; enlarging the window shows them.
    const int n = LawLinesThatFit(c.H());
    for (int i = 0; i < n; ++i) {
        const int32_t y = c.t + kTextInset + kLawLineH * i;
        if (LawIsHeading(i))
            T(c.l + kTextInset, y, LawShownText(i), kNavy, fonts.fB);
        else
            T(c.l + kTextInset, y, LawShownText(i), kBlack, fonts.fM);
    }
}
