/*
 * Answers folder queries with the documents folder set by a test, or the user's own when unset.
 */
#include "platform/headless_platform.h"

#include "platform/posix_env.h"

std::wstring HeadlessPlatform::DocumentsDir() { return documentsDir.empty() ? UserDocumentsDir() : documentsDir; }

std::wstring HeadlessPlatform::ExecutableDir() { return RunningExecutableDir(); }
