// The page's files: the documents folder kept in the browser's IndexedDB, files
// handed to the user as downloads, and scenes opened from the user's disk by the
// file picker (Ctrl+O) or by a drop on the page. The JavaScript half is web/files.js.
#pragma once

#include <string>

#include "platform/platform.h"

// The folder the web platform reports as DocumentsDir(); the scene folder lies below it.
extern const wchar_t* const kWebDocumentsDir;

// Mounts the documents folder on IndexedDB and loads what it holds, then calls `ready`
// (once, also when the browser keeps no storage: the folder then lives in memory only).
void MountDocuments(void (*ready)());
// Writes the documents folder back to IndexedDB; called after anything saved or deleted there.
void PersistDocuments();
// Hands the file's bytes to the browser as a download named after the file; false when
// the file cannot be read or the page cannot download.
bool DownloadFile(const std::wstring& path);
// Wires the page's file picker (Ctrl+O) and drops on the page to the program's drop rule
// (OpenDroppedFile): the first file is copied into the page's memory and opened from there.
// Call once, after MountDocuments' `ready`.
void InstallFileInputs();

// The file calls of the web platform: a page has no file manager, keeps its documents in
// IndexedDB and gives the user files as downloads. The web backend's platform derives from it.
class WebFilesPlatform : public Platform {
public:
    std::wstring DocumentsDir() override { return kWebDocumentsDir; }
    // Downloads the selected file; with none selected there is nothing to hand over.
    bool OpenFolder(const std::wstring& folder, const std::wstring& selected) override;
    bool HasFileManager() const override { return false; }
    void OfferFile(const std::wstring& path) override { DownloadFile(path); }
    void DocumentsChanged() override { PersistDocuments(); }
};
