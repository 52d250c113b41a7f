// The command table: one row per action, with its identifier, its label, its
// shortcut key and what it does. Menu items, the Start menu, the desktop icons,
// the Laboratory window's buttons, the keys and the headless `cmd` all name a
// command and run it here; the application fills the rows with its actions at
// start-up (app/commands.h), so the menus read labels from below without
// reaching up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/keys.h"

enum Cmd : int32_t {
    kCmdNone = 0,
    kCmdPlayPause = 1,
    kCmdStep = 2,
    kCmdStepBack = 3,
    kCmdScenes = 4,  // the saved-scenes window, rescanned
    kCmdRestart = 5,
    kCmdClearTrails = 6,
    kCmdFitCamera = 7,
    kCmdFullScreen = 8,
    kCmdLab = 9,
    kCmdProps = 10,
    kCmdMonitor = 11,
    kCmdLaws = 12,
    kCmdCalc = 13,
    kCmdTable = 14,
    kCmdExtra = 15,
    kCmdPowder = 16,
    kCmdAbout = 17,
    kCmdHelp = 18,
    kCmdQuit = 19,
    kCmdExportMeasures = 20,   // the history as a CSV file in "Mesures"
    kCmdFollowSelection = 21,  // toggles following the selected body
    kCmdFollowCentre = 22,     // toggles following the centre of mass
    kCmdDriftGraph = 23,       // the Monitor's graph: energies or relative drift
    kCmdSaveScene = 24,        // "Enregistrer la scène...": the saved-scenes window
    kCmdOpenScene = 25,        // "Ouvrir une scène enregistrée...": the saved-scenes window
    kCmdDeleteBody = 26,       // deletes the selected body, recorded in the history
    kCmdGrid = 27,             // display switches
    kCmdLens = 28,
    kCmdStars = 29,
    kCmdTrails = 30,
    kCmdVectors = 31,
    kCmdLogDrift = 33,        // the drift on a logarithmic scale or a linear one
    kCmdOrbitReference = 36,  // the orbit's reference: the next body by pull, then the automatic one
    kCmdOpenFile = 40,        // "Ouvrir un fichier .gvl…": the platform's file picker, where it has one (a page)
    kCmdCopySceneLink = 41,   // "Copier le lien de la scène", where the platform shares scenes (a page)
    kCmdScene = 100,          // + n: built-in scene n
};

struct Command {
    int32_t id = kCmdNone;
    const wchar_t* label = L"";            // as the menus show it, without the shortcut
    int32_t key = kKeyNone;                // shortcut key
    void (*action)(int32_t id) = nullptr;  // what it does, given its own id
    bool* toggle = nullptr;                // a switch: the action inverts it, and menus tick it while on
    bool (*ticked)() = nullptr;            // menus tick the item while this returns true
};

// Replaces the table; ids are unique, and keys are unique among the rows that have one.
void SetCommands(std::vector<Command> rows);
// The row of command `id`, or nullptr.
const Command* FindCommand(int32_t id);
// The row whose shortcut is `key`, or nullptr.
const Command* CommandForKey(int32_t key);
// Runs command `id`; an id without a row (0, 32 to 99, negative, past the last
// scene) does nothing.
void RunCmd(int32_t id);
// The label followed by its shortcut, as the pull-down menus show it:
// "Lecture / Pause   (Espace)".
std::wstring MenuLabel(const Command& c);
