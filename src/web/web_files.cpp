#include "web/web_files.h"

#include <cstdlib>

#include "documents/dropped_file.h"
#include "documents/library.h"
#include "documents/scene_io.h"
#include "platform/posix_env.h"
#include "tools/scene_actions.h"
#include "web/web_platform.h"

// web/files.js
extern "C" {
void gvl_mount_documents(const char* dir, void (*ready)());
int gvl_documents_kept();
void gvl_store_document(const char* path, void (*refused)(char* path));
int gvl_download_file(const char* path);
void gvl_pick_file();
void gvl_install_file_inputs(const char* dropDir, double maxBytes, void (*opened)(char* path));
}

const wchar_t* const kWebDocumentsDir = L"/home/web_user/Documents";

namespace {

// Files from the user's disk are copied here, outside the stored folder: opening
// one does not add it to the saved scenes, as on the desktop.
constexpr char kDropDir[] = "/tmp/ouverts";
// The reader never looks further than this, so a huge file need not be copied whole
// to be refused the way the desktop refuses it.
constexpr double kDropCopyBytes = double(kMaxSceneFileBytes + 1);

// `path` was allocated by the JavaScript side for this call.
void OpenCopiedFile(char* path) {
    const std::wstring copied = WidenPath(path);
    std::free(path);
    OpenDroppedFile(copied);
}

// `path` was allocated by the JavaScript side for this call.
void ReportNotKept(char* path) {
    const std::wstring refused = WidenPath(path);
    std::free(path);
    ForgetSettledScene();
    ReportSceneNotKept(refused);
}

// A file directly in the scene folder.
bool InSceneFolder(const std::wstring& path) {
    const std::wstring folder = SceneDir() + L"/";
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path.find(L'/', folder.size()) == std::wstring::npos;
}

}  // namespace

void MountDocuments(void (*ready)()) { gvl_mount_documents(NarrowPath(kWebDocumentsDir).c_str(), ready); }

bool DocumentsKept() { return gvl_documents_kept() != 0; }

void StoreDocument(const std::wstring& path) {
    if (InSceneFolder(path)) gvl_store_document(NarrowPath(path).c_str(), ReportNotKept);
}

bool DownloadFile(const std::wstring& path) { return gvl_download_file(NarrowPath(path).c_str()) != 0; }

void PickUserFile() { gvl_pick_file(); }

void InstallFileInputs() { gvl_install_file_inputs(kDropDir, kDropCopyBytes, OpenCopiedFile); }

bool WebFilesPlatform::OpenFolder(const std::wstring&, const std::wstring& selected) {
    return !selected.empty() && DownloadFile(selected);
}
