#include "host/headless_platform.h"

#include "host/posix_env.h"

std::wstring HeadlessPlatform::DocumentsDir() {
    return documentsDir.empty() ? UserDocumentsDir() : documentsDir;
}

std::wstring HeadlessPlatform::ExecutableDir() { return RunningExecutableDir(); }
