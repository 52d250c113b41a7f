// Which desktop entry opens a MIME type, looked up the way freedesktop.org
// desktops do (the mime-apps rules): the [Default Applications] of the
// mimeapps.list files, the user's before the system's and a desktop's own list
// before the common one; then the [Added Associations]; then the entries that
// list the type, in the order of the data folders.
#pragma once

#include <string>
#include <vector>

// The user's folders: XDG_DATA_HOME (else ~/.local/share) and XDG_CONFIG_HOME
// (else ~/.config) when absolute; empty when neither they nor HOME are.
std::string DataHome();
std::string ConfigHome();

// The folders the rules read: the user's first, then XDG_CONFIG_DIRS and
// XDG_DATA_DIRS (absolute entries only), with their defaults.
std::vector<std::string> ConfigFolders();
std::vector<std::string> DataFolders();

// The path of the entry file that opens `mimeType`; empty when none does.
std::string DefaultHandlerEntry(const std::string& mimeType);

// The entry file for a desktop id: the first DATA/applications/ID of the data
// folders; empty when absent or marked Hidden (deleted).
std::string FindDesktopEntry(const std::string& desktopId);

// The value of `key` in the [Desktop Entry] group of an entry's text, with the
// string escapes undone; empty when absent.
std::string DesktopEntryValue(const std::string& text, const std::string& key);

// The program an Exec value starts (its first argument, unquoted), as an
// absolute path: a bare name is looked up in PATH. Empty when it cannot be found.
std::string ExecProgram(const std::string& execValue);

// A whole file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// `s` without the blanks (spaces, tabs, a carriage return) at either end.
std::string TrimBlanks(const std::string& s);
