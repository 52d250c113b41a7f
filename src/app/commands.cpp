/*
 * Builds the command table: each row ties a command id to a label, an optional shortcut key and
 * either an action or a lab flag to toggle. Some rows also carry an enabled test, a predicate, a
 * scope and a hint. The actions act on the shared globals lab, world, timeStep and snapHistory.
 * Rows that depend on the platform, one row per openable window and one row per scene are appended
 * after the fixed list. InstallCommands hands the rows to SetCommands, and HelpText reads the
 * installed table back through CommandTable to list any keyed global command not already written
 * into its fixed lines.
 */
#include "app/commands.h"

#include <algorithm>
#include <vector>

#include "app/window_contents.h"
#include "desktop/commands.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "desktop/wm.h"
#include "documents/builtin.h"
#include "documents/follow.h"
#include "documents/library.h"
#include "documents/measures_export.h"
#include "documents/measures_recorder.h"
#include "documents/open_path.h"
#include "documents/scene_io.h"
#include "documents/scene_view.h"
#include "kit/keys.h"
#include "lab/monitor_window.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/platform.h"
#include "powder/step.h"
#include "sandbox/powder_window.h"
#include "session/bodies.h"
#include "session/state.h"
#include "session/time_step.h"

namespace {

// Seconds the time-step message stays up; lab.hudT counts it down frame by frame.
constexpr double kTimeStepMsgSeconds = 4;
// The gap between shortcuts on one help line.
constexpr const wchar_t* kHelpGap = L"    ";  // between the shortcuts of one help line

// "Enregistrer la scène..." and "Ouvrir une scène enregistrée..." both show the saved-scenes window.
void OpenScenesWindow(int32_t) { OpenWindowCommand(kWinSpecs[kWinScenes].openCmd); }

// A current scene file is read again and a built-in scene rebuilt from code. A
// file that can no longer be read leaves the world alone: a built-in scene in
// its place would pass for the pupil's own.
void RestartScene(int32_t) {
    // An empty sceneFile means the current scene is a built-in one, rebuilt from its index.
    if (lab.sceneFile.empty()) {
        LoadScene(lab.curScene);
        return;
    }
    // Only a successful reload resumes the simulation; on failure both the world and the paused or
    // running state are left as they were.
    if (ReloadSceneFile(lab.sceneFile)) lab.running = true;
}

void ClearTrails(int32_t) {
    // Setting the count and head of each trail's ring buffer to zero hides its old points; new
    // samples overwrite them from slot 0.
    for (Body& b : world.bodies) b.trailCount = b.trailHead = 0;
}

void PlayPause(int32_t) { lab.running = !lab.running; }

void Step(int32_t) {
    // Pauses and asks for exactly one advance; the frame advances while running or stepOnce is
    // set, and AdvanceTime clears stepOnce again.
    lab.running = false;
    lab.stepOnce = true;
}

void StepBack(int32_t) {
    // Both flags are cleared so that the next frame does not step forward again right over the
    // restored snapshot.
    lab.running = lab.stepOnce = false;
    HistBack();
}

// A step back can act while there is a past to return to, or time to stop.
bool CanStepBack() { return !snapHistory.hist.empty() || lab.running || lab.stepOnce; }

// A selection whose body is already gone is dropped all the same.
void DeleteSelectedBody(int32_t) {
    // The selection is cleared whether or not a body with that id was found.
    RemoveBody(lab.selId, History::Record);
    // 0 is the "nothing selected" value that HasSelection tests.
    lab.selId = 0;
}

bool HasSelection() { return lab.selId != 0; }

// Commands 37 to 39. The viewport says the step now in use, or that the choice is at its end.
void ChangeTimeStep(int32_t id) {
    // The shift is remembered so that a request that leaves it unchanged can be recognised as
    // hitting a limit. For example, asking for a finer step while already at dt/8 keeps the shift
    // and shows the "le plus fin" message.
    const int32_t before = timeStep.shift;
    if (id == kCmdDefaultStep)
        timeStep.shift = 0;
    else
        ShiftTimeStep(id == kCmdFinerStep ? 1 : -1);
    // The default row always reports the resulting step, even when the step was already the
    // default.
    if (timeStep.shift == before && id != kCmdDefaultStep)
        lab.hudMsg =
            id == kCmdFinerStep ? L"Le pas de temps le plus fin est dt/8." : L"Le pas de temps le plus grand est 8 dt.";
    else
        lab.hudMsg =
            L"Pas de temps : " + TimeStepFactorText(timeStep.shift) + L" (" + TimeStepText(world.timeScale) + L")";
    // Shows the message for kTimeStepMsgSeconds.
    lab.hudT = kTimeStepMsgSeconds;
}

// Reports whether the default step is in use, for the default-step row.
bool DefaultTimeStep() { return timeStep.shift == 0; }

// These tests report the current state of the follow and graph commands that each row toggles.
bool FollowingSelection() { return lab.follow == kFollowSelection; }
bool FollowingCentre() { return lab.follow == kFollowCentre; }
bool ShowingDrift() { return lab.monitorGraph == kGraphDrift; }
bool ShowingLogDrift() { return lab.graphLog; }

// Positional rows give id, label, key and action in that order. A row with a null action and a lab
// flag pointer works like the designated rows' .toggle. Several rows share one action, which is
// told the row's id: ChangeTimeStep relies on this to tell its three rows apart.
std::vector<Command> CommandRows() {
    std::vector<Command> rows = {
        {.id = kCmdPlayPause,
         .label = L"Lecture / Pause",
         .key = kKeySpace,
         .action = PlayPause,
         .hint = L"lecture / pause"},
        {.id = kCmdStep, .label = L"Pas en avant", .key = kKeyRight, .action = Step, .hint = L"pas en avant"},
        {.id = kCmdStepBack,
         .label = L"Pas en arrière",
         .key = kKeyLeft,
         .action = StepBack,
         .enabled = CanStepBack,
         .hint = L"pas en arrière"},
        {kCmdRestart, L"Recommencer la scène", kKeyNone, RestartScene},
        {kCmdClearTrails, L"Effacer les traînées", kKeyNone, ClearTrails},
        {kCmdFitCamera, L"Recentrer la caméra", kKeyNone, [](int32_t) { FitCamera(); }},
        {.id = kCmdFullScreen,
         .label = L"Plein écran",
         .key = kKeyF11,
         .action = [](int32_t) { Plat().ToggleFullScreen(); },
         .scope = kScopeAll,
         .hint = L"plein écran"},
        {kCmdAbout, L"À propos de...", kKeyNone, [](int32_t) { ShowMsg(L"À propos de Gravilune", AboutText(), 0); }},
        {kCmdHelp, L"Commandes et raccourcis", kKeyNone, [](int32_t) { ShowMsg(L"Commandes", HelpText(), 0); }},
        {kCmdQuit, L"Quitter", kKeyNone, [](int32_t) { AskQuit(); }},
        {kCmdExportMeasures, L"Exporter les mesures", kKeyNone, [](int32_t) { ExportMeasures(); }},
        {kCmdRecordMeasures, L"Enregistrer les mesures", kKeyNone, [](int32_t) { ToggleRecording(); }, nullptr,
         [] { return recorder.on; }},
        {kCmdFollowSelection, L"Suivre la sélection", kKeyNone, [](int32_t) { ToggleFollow(kFollowSelection); },
         nullptr, FollowingSelection},
        {kCmdFollowCentre, L"Suivre le centre de masse", kKeyNone, [](int32_t) { ToggleFollow(kFollowCentre); },
         nullptr, FollowingCentre},
        {kCmdDriftGraph, L"Dérive de l'énergie", kKeyNone, [](int32_t) { ToggleMonitorGraph(); }, nullptr,
         ShowingDrift},
        {kCmdLogDrift, L"Dérive en échelle logarithmique", kKeyNone, [](int32_t) { ToggleGraphLog(); }, nullptr,
         ShowingLogDrift},
        {kCmdFollowedTrails, L"Traînées vues depuis le corps suivi", kKeyNone, nullptr, &lab.followedTrails},
        {kCmdFinerStep, L"Pas de temps plus fin (dt/2)", kKeyNone, ChangeTimeStep},
        {kCmdCoarserStep, L"Pas de temps plus grand (2 dt)", kKeyNone, ChangeTimeStep},
        {kCmdDefaultStep, L"Pas de temps par défaut", kKeyNone, ChangeTimeStep, nullptr, DefaultTimeStep},
        {kCmdOrbitReference, L"Changer la référence de l'orbite", kKeyNone, [](int32_t) { CycleOrbitReference(); }},
        {kCmdSaveScene, L"Enregistrer la scène...", kKeyNone, OpenScenesWindow},
        {kCmdOpenScene, L"Ouvrir une scène enregistrée...", kKeyNone, OpenScenesWindow},
        {.id = kCmdDeleteBody,
         .label = L"Supprimer le corps sélectionné",
         .key = kKeyDelete,
         .action = DeleteSelectedBody,
         .enabled = HasSelection,
         .hint = L"supprimer le corps sélectionné"},
        {.id = kCmdGrid, .label = L"Grille espace-temps", .key = 'G', .toggle = &lab.show.grid, .hint = L"grille"},
        {.id = kCmdLens,
         .label = L"Lentille gravitationnelle",
         .key = 'L',
         .toggle = &lab.show.lens,
         .hint = L"lentille"},
        {kCmdStars, L"Étoiles de fond", kKeyNone, nullptr, &lab.show.stars},
        {.id = kCmdTrails, .label = L"Traînées", .key = 'T', .toggle = &lab.show.trails, .hint = L"traînées"},
        {kCmdVectors, L"Vecteurs vitesse", kKeyNone, nullptr, &lab.show.vectors},
        // The powder window's keys, while it has the keyboard; its buttons run the same rows.
        {.id = kCmdPowderRun,
         .label = L"Lecture / Pause",
         .key = kKeySpace,
         .action = [](int32_t) { TogglePowderRun(); },
         .scope = kWinPowder,
         .hint = L"lecture / pause"},
        {.id = kCmdPowderStep,
         .label = L"Pas",
         .key = 'F',
         .action = [](int32_t) { StepPowderOnce(); },
         .scope = kWinPowder,
         .hint = L"un pas"},
        {.id = kCmdPowderClear,
         .label = L"Tout effacer",
         .key = 'C',
         .action = [](int32_t) { PwClear(); },
         .scope = kWinPowder,
         .hint = L"tout effacer"},
    };
    // Only a platform that picks files has the row, so the desktop's menus stay as they are.
    if (Plat().PicksFiles())
        rows.push_back({kCmdOpenFile, L"Ouvrir un fichier .gvl…", kKeyNone, [](int32_t) { Plat().PickFile(); }});
    // The share row only exists on a platform that can share scenes, and it passes the scene's
    // label and file text as they are when the row is chosen.
    if (Plat().SharesScenes())
        rows.push_back({kCmdCopySceneLink, L"Copier le lien de la scène", kKeyNone,
                        [](int32_t) { Plat().ShareScene(SceneLabel(), SceneFileText()); }});
    // Adds one "open" row for each window whose spec has an open command; windows with kCmdNone
    // get none.
    for (int32_t id = 0; id < kWinCount; ++id)
        if (kWinSpecs[id].openCmd != kCmdNone)
            rows.push_back({kWinSpecs[id].openCmd, OpenLabel(id), kKeyNone, OpenWindowCommand});
    // Scene rows are numbered from kCmdScene, so the id minus kCmdScene gives back the scene
    // index: kCmdScene + 3 loads scene 3.
    const auto loadScene = [](int32_t id) { LoadScene(id - kCmdScene); };
    // Index 0 is the empty scene, named here rather than taken from sceneNames.
    rows.push_back({kCmdScene, L"Nouvelle scène vide", kKeyNone, loadScene});
    for (int32_t n = 1; n < kSceneCount; ++n) rows.push_back({kCmdScene + n, sceneNames[n], kKeyNone, loadScene});
    // The Kepler scene gets its own row at kCmdScene + kKeplerScene, apart from the loop.
    rows.push_back({kCmdScene + kKeplerScene, keplerSceneName, kKeyNone, loadScene});
    return rows;
}

}  // namespace

// The fixed lines record every id they place through `keys`. The loop below then lists only the
// keyed global commands still missing, so a new shortcut shows up without this text being edited.
std::wstring HelpText() {
    std::vector<int32_t> placed;
    // Records the ids it formats, then returns their shortcut text.
    const auto keys = [&placed](std::vector<int32_t> ids) {
        placed.insert(placed.end(), ids.begin(), ids.end());
        return ShortcutText(ids);
    };
    std::wstring text = L"Flèches " + keys({kCmdStepBack, kCmdStep}) +
                        L"     Scènes : bouton « Scènes » (menu Fichier)\n" +
                        L"Outil Corps : cliquer-glisser pour lancer un corps (lance-pierre)\n"
                        L"Outil Sélection : cliquer un corps, le glisser pour le lancer\n"
                        L"Clic droit / molette cliquée + glisser : déplacer la caméra\n"
                        L"Molette : zoom        " +
                        keys({kCmdPlayPause}) + L"\n" + keys({kCmdDeleteBody}) + L"\n" +
                        L"En pause : la fenêtre « Propriétés du corps » permet de modifier le corps sélectionné\n"
                        L"Menu Modes : Calculatrice, Tableau des corps, Outils supplémentaires (catalogue), "
                        L"Poudre (bac à sable inspiré de Sablotin)\n" +
                        keys({kCmdGrid}) + kHelpGap + keys({kCmdLens}) + kHelpGap + keys({kCmdTrails}) + kHelpGap +
                        keys({kCmdFullScreen});
    // A shortcut the lines above do not place yet still shows, on a last line.
    std::wstring rest;
    for (const Command& c : CommandTable()) {
        // Only global-scope and all-scope keys belong here, so window-scoped keys such as the
        // powder window's are never listed.
        const bool global = c.scope == kScopeGlobal || c.scope == kScopeAll;
        if (c.key == kKeyNone || !global || std::find(placed.begin(), placed.end(), c.id) != placed.end()) continue;
        rest += (rest.empty() ? L"" : kHelpGap) + ShortcutText({c.id});
    }
    // The last line is added only when at least one shortcut was left over.
    return rest.empty() ? text : text + L"\n" + rest;
}

std::wstring AboutText() {
    // Adjacent literals where one is wide concatenate into one wide literal, so the narrow version
    // macro and "\n" join the wide text.
    return L"Gravilune, version " GRAVILUNE_VERSION
           "\n"
           L"Laboratoire de physique : simulateur à N corps en deux dimensions.\n"
           L"Logiciel libre distribué sous licence MIT.\n"
           L"Scènes enregistrées dans :\n" +
           SceneDir();
}

// Rebuilds every row on each call, so the platform checks for the optional rows are made at
// install time.
void InstallCommands() { SetCommands(CommandRows()); }
