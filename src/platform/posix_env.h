// Facts about the user's session read from the environment and /proc; the
// Windows program implements the same declarations in win_env.cpp, where
// wchar_t holds UTF-16 and paths travel as WTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/utf8.h"

// XDG_DOCUMENTS_DIR (from the environment, then user-dirs.dirs), else $HOME/Documents,
// else the executable's folder.
std::wstring UserDocumentsDir();
std::wstring RunningExecutableDir();

// Paths, which the system gives as bytes: UTF-8 is decoded, and each byte that is
// not part of valid UTF-8 is kept as the code U+DC00 + byte (a lone surrogate, never
// a character), so NarrowPath(WidenPath(b)) == b for any bytes b. Text output shows
// those codes as U+FFFD (NarrowUtf8, the fonts).
std::wstring WidenPath(const std::string& bytes);
std::string NarrowPath(const std::wstring& path);
// A path held as bytes (NarrowPath's form) for the standard library's file streams:
// the bytes themselves here; on Windows the wide path, which the narrow functions
// would read in the ANSI code page instead.
std::filesystem::path StreamPath(const std::string& bytes);

// Milliseconds of the system's monotonic clock (since boot, wrapping at 2^32).
uint32_t MonotonicMs();
// The wall clock's local hour and minute.
LocalClock CurrentLocalTime();
