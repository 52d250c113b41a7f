// The page's files: the scene folder kept in the browser's IndexedDB, files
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
// Whether the browser keeps the folder between visits (MountDocuments could open its store).
bool DocumentsKept();
// Writes the file at `path` alone to IndexedDB, or deletes its record when the file is gone;
// only scenes are kept (an export is downloaded). A change the browser refuses is undone in
// memory and reported in the Scenes window.
void StoreDocument(const std::wstring& path);
// Hands the file's bytes to the browser as a download named after the file; false when
// the file cannot be read or the page cannot download.
bool DownloadFile(const std::wstring& path);
// Opens the page's file picker; the browser allows it shortly after a click or key press.
void PickUserFile();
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
    void DocumentsChanged(const std::wstring& path) override { StoreDocument(path); }
    bool KeepsDocuments() const override { return DocumentsKept(); }
    bool PicksFiles() const override { return true; }
    void PickFile() override { PickUserFile(); }
};
