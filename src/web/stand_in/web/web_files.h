// Stand-in for the scene-folder unit of the page (src/web/web_files.h) while it
// is not in the tree: the same declarations, with a folder kept in memory only.
#pragma once

#include <string>

extern const wchar_t* const kWebDocumentsDir;
void MountDocuments(void (*ready)());
void PersistDocuments();
bool DownloadFile(const std::wstring& path);
void InstallFileInputs();
