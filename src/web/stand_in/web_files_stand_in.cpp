// Stand-in for src/web/web_files.cpp (see stand_in/web/web_files.h): nothing is
// kept across reloads, nothing is downloaded, no file can be picked.
#include <sys/stat.h>

#include "platform/posix_env.h"
#include "web/web_files.h"

const wchar_t* const kWebDocumentsDir = L"/home/web_user/Documents";

void MountDocuments(void (*ready)()) {
    mkdir(NarrowUtf8(kWebDocumentsDir).c_str(), 0777);
    ready();
}

void PersistDocuments() {}

bool DownloadFile(const std::wstring&) { return false; }

void InstallFileInputs() {}
