#include "web/web_platform.h"

#include <emscripten.h>

#include "app/host_state.h"
#include "platform/posix_env.h"
#include "web/web_files.h"
#include "web/web_page.h"

namespace {
constexpr wchar_t kExecutableDir[] = L"/";  // the program's files are the page's, not the file system's
}  // namespace

void WebPlatform::SetWindowTitle(const std::wstring& title) { gvl_page_set_title(NarrowUtf8(title).c_str()); }

void WebPlatform::ToggleFullScreen() { gvl_page_toggle_full_screen(); }

bool WebPlatform::IsFullScreen() const { return gvl_page_is_full_screen() != 0; }

void WebPlatform::RequestQuit() { quitFlag = true; }

uint32_t WebPlatform::TickMs() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }

// The C library's local time follows the browser's time zone.
LocalClock WebPlatform::LocalTime() { return CurrentLocalTime(); }

std::wstring WebPlatform::DocumentsDir() { return kWebDocumentsDir; }

std::wstring WebPlatform::ExecutableDir() { return kExecutableDir; }

bool WebPlatform::OpenFolder(const std::wstring&) { return false; }
