// A helper of the Windows tests, run under wine beside a running Gravilune:
//   gravilune_win_send title      prints the running copy's window title (UTF-8)
//   gravilune_win_send malformed  sends it every kind of malformed hand-over message
//   gravilune_win_send end        tells it that the session ends (WM_ENDSESSION)
// Exit code 0 when the running copy was found and, for malformed, still runs afterwards.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kWindowClass[] = L"Gravilune";
constexpr ULONG_PTR kTag = 0x47564C4F;  // the program's hand-over tag
constexpr UINT kTimeoutMs = 10000;
constexpr int kEndWaitSteps = 100, kEndWaitStepMs = 100;

std::string Utf8(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

struct Malformed {
    const char* what;
    ULONG_PTR tag;
    std::vector<char> bytes;  // empty: no data at all
    DWORD claimed;            // the size field
};

std::vector<char> Bytes(const std::wstring& text, bool terminated) {
    std::vector<char> b((text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t), '\0');
    std::memcpy(b.data(), text.c_str(), text.size() * sizeof(wchar_t));
    return b;
}

std::vector<Malformed> Cases() {
    const std::wstring scene = L"C:\\malformed.gvl";
    std::vector<Malformed> cases;
    auto add = [&](const char* what, ULONG_PTR tag, std::vector<char> bytes) {
        const DWORD size = static_cast<DWORD>(bytes.size());
        cases.push_back({what, tag, std::move(bytes), size});
    };
    add("another tag", kTag + 1, Bytes(scene, true));
    add("no data", kTag, {});
    std::vector<char> odd = Bytes(scene, true);
    odd.push_back('x');
    add("odd byte count", kTag, odd);
    add("no terminating zero", kTag, Bytes(scene, false));
    std::wstring inner = scene;
    inner[3] = L'\0';
    add("zero inside", kTag, Bytes(inner, true));
    add("empty path", kTag, Bytes(L"", true));
    add("longer than any path", kTag, Bytes(std::wstring(40000, L'a'), true));
    return cases;
}

int SendMalformed(HWND window) {
    for (Malformed& m : Cases()) {
        COPYDATASTRUCT data{m.tag, m.claimed, m.bytes.empty() ? nullptr : m.bytes.data()};
        DWORD_PTR answer = 0;
        const bool delivered = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                                   SMTO_ABORTIFHUNG, kTimeoutMs, &answer) != 0;
        std::printf("sent %s: %s\n", m.what, delivered ? "delivered" : "NOT delivered");
        if (!delivered || !IsWindow(window)) return 1;
    }
    return 0;
}

int End(HWND window) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &answer);
    for (int i = 0; i < kEndWaitSteps && IsWindow(window); ++i) Sleep(kEndWaitStepMs);
    return IsWindow(window) ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    HWND window = FindWindowW(kWindowClass, nullptr);
    if (!window) {
        std::fprintf(stderr, "no window of class Gravilune\n");
        return 1;
    }
    if (mode == L"title") {
        wchar_t title[512] = {};
        GetWindowTextW(window, title, 512);
        std::printf("%s\n", Utf8(title).c_str());
        return 0;
    }
    if (mode == L"malformed") return SendMalformed(window);
    if (mode == L"end") return End(window);
    std::printf("usage: gravilune_win_send title|malformed|end\n");
    return 2;
}
