// What the Scenes window's buttons do to the scene folder: save under a typed
// name, delete a listed scene, load a listed scene. Each reports to the
// window's message line (scenesWindow.scMsg, scenesWindow.scOk) or, for a load, to the laboratory.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kScMsgLen = 200;  // the save messages are cut to this many characters
constexpr wchar_t kSaveFailedMsg[] = L"Échec de l'enregistrement dans ";  // followed by the scene folder

// Saves the current scene as the scene folder's "<cleaned name>.gvl", reports
// "enregistrée" or "remplacée" (or the failure), and selects the saved entry in
// the rescanned list. True when the file was written.
bool SaveNamedScene(const std::wstring& typed);
// Whether saving under `name` would replace a file that was neither saved by
// SaveNamedScene nor picked in the list (NoteKnownScene) since start-up: a
// scene from an earlier day, which the window asks about before replacing.
bool ReplacesUnknownScene(const std::wstring& name);
// The scene at `path` was picked in the list: saving over it needs no question.
void NoteKnownScene(const std::wstring& path);
// Forgets every saved and picked scene, as at start-up.
void ForgetKnownScenes();

// Deletes the file of library.scList[index], but only when it is a file directly inside
// the scene folder; rescans the list either way. True when the file is gone (the
// platform then hears that the documents folder changed).
bool DeleteListedScene(int32_t index);

// The platform could not keep the change to `path` (a save or a deletion the browser's
// storage refused, heard after the fact) and put the kept version back: rescans the list
// and says so in red, naming the scene.
void ReportSceneNotKept(const std::wstring& path);

// Says on the message line that the file manager could not be started (on a POSIX
// desktop, xdg-open from xdg-utils is missing); the folder's path stays shown below.
void ReportFolderNotOpened();

// Loads library.scList[index]: on success the laboratory shows the scene's name for
// 6 seconds, this window closes and the laboratory comes to the top; on
// failure the window says "Fichier illisible." (or, for a file with too many
// bodies or too many bytes, LoadProblemText). True on success.
bool LoadListedScene(int32_t index);
