// Drawing one typical window into a desktop-sized buffer: title bar, a dozen
// buttons and sliders, and a scroll area with 30 rows of text. Target: at most
// 0.5 ms, so ten windows and the viewport fit well inside a 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "kit/kit.h"
#include "kit/reset.h"

namespace {

void DrawTypicalWindow(Scroll& scroll, double* values) {
    const Rect frame{200, 100, 700, 620};
    const Rect client = Inset(frame, 4, 23, 4, 4);
    Fill(frame, kFace);
    Bevel(frame, 0);
    for (int32_t k = 0; k < 246; ++k)
        Fill({frame.l + 4 + 2 * k, frame.t + 4, frame.l + 6 + 2 * k, frame.t + 22}, Rgb(0, k / 2, 128 + k / 4));
    T(frame.l + 8, frame.t + 6, L"Propriétés de la simulation", kWhite, fonts.fB);

    drawing.winClip = client;
    ui.base = 1000;
    ui.next = 0;
    ui.hover = true;
    ApplyUiClip();
    for (int32_t i = 0; i < 6; ++i)
        Button({client.l + 8 + 80 * i, client.t + 6, client.l + 84 + 80 * i, client.t + 30}, L"Démarrer");
    for (int32_t i = 0; i < 6; ++i)
        Slider(client.l + 8, client.t + 40 + 24 * i, 460, L"Constante G", values[i], 0.05, 10, i % 2 == 0, L"%.3g");

    const Rect area{client.l + 4, client.t + 190, client.r - 4, client.b - 4};
    ScrollBegin(area, scroll);
    int32_t y = area.t - scroll.pos;
    wchar_t row[64];
    for (int32_t i = 0; i < 30; ++i, y += 16) {
        std::swprintf(row, 64, L"Corps %d   m = %.3g   r = %.2f", i, 1000.0 + i, 2.5 * i);
        T(area.l + 4, y, row, kBlack);
    }
    ScrollEnd(area, scroll, y);
}

void BM_TypicalWindow(benchmark::State& state) {
    ResetKit();
    surface.cw = 1280;
    surface.ch = 772;
    MakeBackbuffer();
    InitFonts();
    Scroll scroll;
    double values[6] = {1, 2, 3, 4, 5, 6};
    DrawTypicalWindow(scroll, values);  // warm the glyph cache
    for (auto _ : state) {
        DrawTypicalWindow(scroll, values);
        benchmark::DoNotOptimize(surface.px[surface.W * 300 + 300]);
    }
}
BENCHMARK(BM_TypicalWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
