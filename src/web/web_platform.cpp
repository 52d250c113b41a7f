#include "web/web_platform.h"

#include <emscripten.h>

#include "app/host_state.h"
#include "documents/scene_io.h"
#include "platform/posix_env.h"
#include "web/web_page.h"

namespace {
constexpr wchar_t kExecutableDir[] = L"/";  // the program's files are the page's, not the file system's
std::string settledScene;                   // the scene file's text when a scene was last loaded or saved
}  // namespace

void ForgetSettledScene() { settledScene.clear(); }

// The title names the scene exactly when one is loaded or saved: the world as it is then
// is what leaving the page compares with.
void WebPlatform::SetWindowTitle(const std::wstring& title) {
    gvl_page_set_title(NarrowUtf8(title).c_str());
    settledScene = SceneFileText();
}

bool WebPlatform::WorldChanged() const { return SceneFileText() != settledScene; }

void WebPlatform::ToggleFullScreen() { gvl_page_toggle_full_screen(); }

bool WebPlatform::IsFullScreen() const { return gvl_page_is_full_screen() != 0; }

void WebPlatform::RequestQuit() { hostState.quitFlag = true; }

uint32_t WebPlatform::TickMs() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }

// The C library's local time follows the browser's time zone.
LocalClock WebPlatform::LocalTime() { return CurrentLocalTime(); }

std::wstring WebPlatform::ExecutableDir() { return kExecutableDir; }

void WebPlatform::ShareScene(const std::wstring& name, const std::string& text) {
    gvl_page_share_scene(NarrowUtf8(name).c_str(), text.data(), static_cast<int32_t>(text.size()));
}
