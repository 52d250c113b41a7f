// The command table: one row per action, with its identifier, its label, its
// shortcut key and the window that key belongs to, when it can act and what it
// does. Menu items, the Start menu, the desktop icons, the toolbars, the keys and
// the headless `cmd` all name a command and run it here; the application fills
// the rows with its actions at start-up (app/commands.h), so the menus read
// labels, ticks and greying from below without reaching up.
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
    kCmdRecordMeasures = 32,  // starts (asking the interval) or stops the recording into "Mesures"
    kCmdLogDrift = 33,        // the drift on a logarithmic scale or a linear one
    kCmdFollowedTrails = 34,  // trails drawn in the followed body's frame
    kCmdOrbitReference = 36,  // the orbit's reference: the next body by pull, then the automatic one
    kCmdFinerStep = 37,       // the time step: sub-steps per frame doubled, up to 8 times the rule's
    kCmdCoarserStep = 38,     // halved, down to an eighth (one step a frame at least)
    kCmdDefaultStep = 39,     // back to the rule
    kCmdOpenFile = 40,        // "Ouvrir un fichier .gvl…": the platform's file picker, where it has one (a page)
    kCmdCopySceneLink = 41,   // "Copier le lien de la scène", where the platform shares scenes (a page)
    kCmdPowderRun = 42,       // the powder window's sandbox: runs or pauses
    kCmdPowderStep = 43,      // one step, leaving the sandbox paused
    kCmdPowderClear = 44,     // every cell emptied
    kCmdScene = 100,          // + n: built-in scene n
};

// Where a shortcut acts: the keys of a window that keeps the keyboard while it has the focus
// (the calculator, the powder window) have that window's id as their scope.
constexpr int32_t kScopeGlobal = -1;  // wherever no window keeps the keyboard
constexpr int32_t kScopeAll = -2;     // there and in every window that keeps it (full screen)

struct Command {
    int32_t id = kCmdNone;
    const wchar_t* label = L"";            // as the menus show it, without the shortcut
    int32_t key = kKeyNone;                // shortcut key
    void (*action)(int32_t id) = nullptr;  // what it does, given its own id
    bool* toggle = nullptr;                // a switch: the action inverts it, and menus tick it while on
    bool (*ticked)() = nullptr;            // menus tick the item while this returns true
    bool (*enabled)() = nullptr;           // while this returns false the command does nothing and is greyed
    int32_t scope = kScopeGlobal;          // where its key acts: kScopeGlobal, kScopeAll or a window id
    const wchar_t* hint = L"";             // the help text's name for it after its key: "grille"
};

// Replaces the table, unless two rows share an id or two rows share a key where both keys act
// (one scope, or one row of kScopeAll): then false, and the table stays as it was.
bool SetCommands(std::vector<Command> rows);
// The rows, in the order they were given.
const std::vector<Command>& CommandTable();
// The row of command `id`, or nullptr.
const Command* FindCommand(int32_t id);
// The row whose shortcut is `key` in `scope` (a row of kScopeAll answers in every scope), or nullptr.
const Command* CommandForKey(int32_t key, int32_t scope);
// Command `id` has a row and can act now.
bool CommandEnabled(int32_t id);
// Runs command `id`; an id without a row (0, a number no row takes, negative, past the last
// scene) and a disabled command do nothing.
void RunCmd(int32_t id);
// How a shortcut is written: "Espace", "←", "Suppr", "F11", the letter.
std::wstring KeyName(int32_t key);
// The shortcuts of commands `ids` as the help text lists them, keys then hints each joined by
// " / ": "← / → : pas en arrière / pas en avant". Ids without a row or a key add nothing.
std::wstring ShortcutText(const std::vector<int32_t>& ids);
// The label followed by its shortcut, as the pull-down menus show it:
// "Lecture / Pause   (Espace)".
std::wstring MenuLabel(const Command& c);
