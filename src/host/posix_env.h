// Facts about the user's session read from the environment and /proc.
#pragma once

#include <string>

// XDG_DOCUMENTS_DIR (from the environment, then user-dirs.dirs), else $HOME/Documents,
// else the executable's folder.
std::wstring UserDocumentsDir();
std::wstring RunningExecutableDir();

std::wstring WidenUtf8(const std::string& s);
std::string NarrowUtf8(const std::wstring& s);
