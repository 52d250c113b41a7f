#include "web/web_files.h"

#include <cstdlib>

#include "documents/dropped_file.h"
#include "documents/scene_io.h"
#include "platform/posix_env.h"

// web/files.js
extern "C" {
void gvl_mount_documents(const char* dir, void (*ready)());
void gvl_persist_documents();
int gvl_download_file(const char* path);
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

}  // namespace

void MountDocuments(void (*ready)()) { gvl_mount_documents(NarrowPath(kWebDocumentsDir).c_str(), ready); }

void PersistDocuments() { gvl_persist_documents(); }

bool DownloadFile(const std::wstring& path) { return gvl_download_file(NarrowPath(path).c_str()) != 0; }

void InstallFileInputs() { gvl_install_file_inputs(kDropDir, kDropCopyBytes, OpenCopiedFile); }

bool WebFilesPlatform::OpenFolder(const std::wstring&, const std::wstring& selected) {
    return !selected.empty() && DownloadFile(selected);
}
