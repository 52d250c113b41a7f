// The ".gvl" scene file: a small line-oriented text file holding the laws of
// `world`, the camera, the display switches, the time and the bodies.
// Numbers are always written and read with a decimal point, whatever the locale.
#pragma once

#include <string>

// The current scene (world, cam, show, curScene) in the file format, one line
// per setting group and one "B " line per body; everything but the time and the
// three display doubles is written with 17 significant digits and reads back bit for bit.
std::string SceneFileText();

// Saves the current scene at path without ever destroying the previous copy,
// even when the disk fills up or the folder disappears mid-way. On success it
// becomes the current scene file (`sceneFile`, window titles) and the file-type
// association is renewed (AssociateGvl writes under XDG_DATA_HOME and XDG_CONFIG_HOME).
// The one entry for every caller that saves: the Scenes window and the headless `save`.
bool SaveSceneFile(const std::wstring& path);

// Replaces the world, camera, display switches and time by the scene in the file,
// pauses the simulation and empties the history. False, with nothing changed,
// when the file cannot be read or does not start with the "GVLSCENE" signature.
// Malformed lines and lines holding values that are not finite are skipped.
bool LoadSceneFile(const std::wstring& path);

// The file name without folder and without a ".gvl" ending (any case): the scene's name in titles.
std::wstring BaseName(const std::wstring& path);
