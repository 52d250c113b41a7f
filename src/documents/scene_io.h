// The current scene and its file: saving it, opening one, and the name it then carries.
#pragma once

#include <cstddef>
#include <string>

#include "scenes/scene_file.h"

// The current scene (world, cam, show, curScene) as a record, and in the file format.
SceneRecord CurrentScene();
std::string SceneFileText();

// Makes the file at path the current scene file: `sceneFile` and the window titles.
void NameCurrentScene(const std::wstring& path);

// kMaxBodies body lines of the longest length a line can have, and as much again for
// the rest: a larger file is never read whole, so a huge one cannot fill the memory.
constexpr size_t kMaxSceneFileBytes = size_t{2} * kMaxBodies * 2048;

// Saves the current scene at path without ever destroying the previous copy,
// even when the disk fills up or the folder disappears mid-way. On success it
// becomes the current scene file (NameCurrentScene), the desktop session renews
// the file-type association (on a POSIX desktop AssociateGvl writes under
// XDG_DATA_HOME and XDG_CONFIG_HOME) and the platform hears that the documents
// folder changed (a page stores it again).
// The one entry for every caller that saves: the Scenes window and the headless `save`.
bool SaveSceneFile(const std::wstring& path);

// Why LoadSceneFile left the world as it was.
enum class LoadProblem { None, Unreadable, TooManyBodies, TooLarge };

// What the user is told of a problem beyond "the file could not be opened": the body
// limit, or the size limit with its number of bytes; empty when there is nothing more to say.
std::wstring LoadProblemText(LoadProblem problem);

// Replaces the world, camera, display switches and time by the scene in the file,
// pauses the simulation and empties the history. False, with nothing changed,
// when the file cannot be read, is larger than kMaxSceneFileBytes, its text is refused
// (ParseScene) or it holds more than kMaxBodies bodies; `problem` says which.
bool LoadSceneFile(const std::wstring& path, LoadProblem* problem = nullptr);
