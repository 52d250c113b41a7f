// Facts about the user's session read from the environment and /proc.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// XDG_DOCUMENTS_DIR (from the environment, then user-dirs.dirs), else $HOME/Documents,
// else the executable's folder.
std::wstring UserDocumentsDir();
std::wstring RunningExecutableDir();

std::wstring WidenUtf8(const std::string& s);
std::string NarrowUtf8(const std::wstring& s);

// Milliseconds of the system's monotonic clock (since boot, wrapping at 2^32).
uint32_t MonotonicMs();
// The wall clock's local hour and minute.
LocalClock CurrentLocalTime();
// Starts the desktop's file manager on a folder without waiting for it; false when it could not start.
bool LaunchFileManager(const std::wstring& folder);
