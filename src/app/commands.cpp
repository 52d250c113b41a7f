#include "app/commands.h"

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
#include "documents/open_path.h"
#include "documents/scene_io.h"
#include "documents/scene_view.h"
#include "kit/keys.h"
#include "lab/monitor_window.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/platform.h"
#include "session/bodies.h"
#include "session/state.h"

const wchar_t* const kHelpText =
    L"Flèches ← / → : pas en arrière / pas en avant     Scènes : bouton « Scènes » (menu Fichier)\n"
    L"Outil Corps : cliquer-glisser pour lancer un corps (lance-pierre)\n"
    L"Outil Sélection : cliquer un corps, le glisser pour le lancer\n"
    L"Clic droit / molette cliquée + glisser : déplacer la caméra\n"
    L"Molette : zoom        Espace : lecture / pause\n"
    L"Suppr : supprimer le corps sélectionné\n"
    L"En pause : la fenêtre « Propriétés du corps » permet de modifier le corps sélectionné\n"
    L"Menu Modes : Calculatrice, Tableau des corps, Outils supplémentaires (catalogue), "
    L"Poudre (bac à sable inspiré de Sablotin)\n"
    L"G : grille    L : lentille    T : traînées    F11 : plein écran";

namespace {

// "Enregistrer la scène..." and "Ouvrir une scène enregistrée..." both show the saved-scenes window.
void OpenScenesWindow(int32_t) { OpenWindowCommand(kWinSpecs[kWinScenes].openCmd); }

// A current scene file is read again and a built-in scene rebuilt from code. A
// file that can no longer be read leaves the world alone: a built-in scene in
// its place would pass for the pupil's own.
void RestartScene(int32_t) {
    if (sceneFile.empty()) {
        LoadScene(curScene);
        return;
    }
    if (ReloadSceneFile(sceneFile)) running = true;
}

void ClearTrails(int32_t) {
    for (Body& b : world.bodies) b.trailCount = b.trailHead = 0;
}

void PlayPause(int32_t) { running = !running; }

void Step(int32_t) {
    running = false;
    stepOnce = true;
}

void StepBack(int32_t) {
    running = stepOnce = false;
    HistBack();
}

// A selection whose body is already gone is dropped all the same.
void DeleteSelectedBody(int32_t) {
    if (selId == 0) return;
    RemoveBody(selId, History::Record);
    selId = 0;
}

bool FollowingSelection() { return follow == kFollowSelection; }
bool FollowingCentre() { return follow == kFollowCentre; }
bool ShowingDrift() { return monitorGraph == kGraphDrift; }
bool ShowingLogDrift() { return graphLog; }

std::vector<Command> CommandRows() {
    std::vector<Command> rows = {
        {kCmdPlayPause, L"Lecture / Pause", kKeySpace, PlayPause},
        {kCmdStep, L"Pas en avant", kKeyRight, Step},
        {kCmdStepBack, L"Pas en arrière", kKeyLeft, StepBack},
        {kCmdRestart, L"Recommencer la scène", kKeyNone, RestartScene},
        {kCmdClearTrails, L"Effacer les traînées", kKeyNone, ClearTrails},
        {kCmdFitCamera, L"Recentrer la caméra", kKeyNone, [](int32_t) { FitCamera(); }},
        {kCmdFullScreen, L"Plein écran", kKeyF11, [](int32_t) { Plat().ToggleFullScreen(); }},
        {kCmdAbout, L"À propos de...", kKeyNone, [](int32_t) { ShowMsg(L"À propos de Gravilune", AboutText(), 0); }},
        {kCmdHelp, L"Commandes et raccourcis", kKeyNone, [](int32_t) { ShowMsg(L"Commandes", kHelpText, 0); }},
        {kCmdQuit, L"Quitter", kKeyNone, [](int32_t) { AskQuit(); }},
        {kCmdExportMeasures, L"Exporter les mesures", kKeyNone, [](int32_t) { ExportMeasures(); }},
        {kCmdFollowSelection, L"Suivre la sélection", kKeyNone, [](int32_t) { ToggleFollow(kFollowSelection); },
         nullptr, FollowingSelection},
        {kCmdFollowCentre, L"Suivre le centre de masse", kKeyNone, [](int32_t) { ToggleFollow(kFollowCentre); },
         nullptr, FollowingCentre},
        {kCmdDriftGraph, L"Dérive de l'énergie", kKeyNone, [](int32_t) { ToggleMonitorGraph(); }, nullptr,
         ShowingDrift},
        {kCmdLogDrift, L"Dérive en échelle logarithmique", kKeyNone, [](int32_t) { ToggleGraphLog(); }, nullptr,
         ShowingLogDrift},
        {kCmdOrbitReference, L"Changer la référence de l'orbite", kKeyNone, [](int32_t) { CycleOrbitReference(); }},
        {kCmdSaveScene, L"Enregistrer la scène...", kKeyNone, OpenScenesWindow},
        {kCmdOpenScene, L"Ouvrir une scène enregistrée...", kKeyNone, OpenScenesWindow},
        {kCmdDeleteBody, L"Supprimer le corps sélectionné", kKeyDelete, DeleteSelectedBody},
        {kCmdGrid, L"Grille espace-temps", 'G', nullptr, &show.grid},
        {kCmdLens, L"Lentille gravitationnelle", 'L', nullptr, &show.lens},
        {kCmdStars, L"Étoiles de fond", kKeyNone, nullptr, &show.stars},
        {kCmdTrails, L"Traînées", 'T', nullptr, &show.trails},
        {kCmdVectors, L"Vecteurs vitesse", kKeyNone, nullptr, &show.vectors},
    };
    // Only a platform that picks files has the row, so the desktop's menus stay as they are.
    if (Plat().PicksFiles())
        rows.push_back({kCmdOpenFile, L"Ouvrir un fichier .gvl…", kKeyNone, [](int32_t) { Plat().PickFile(); }});
    if (Plat().SharesScenes())
        rows.push_back({kCmdCopySceneLink, L"Copier le lien de la scène", kKeyNone,
                        [](int32_t) { Plat().ShareScene(SceneLabel(), SceneFileText()); }});
    for (const WinSpec& s : kWinSpecs)
        if (s.openCmd != kCmdNone) rows.push_back({s.openCmd, s.openLabel, kKeyNone, OpenWindowCommand});
    const auto loadScene = [](int32_t id) { LoadScene(id - kCmdScene); };
    rows.push_back({kCmdScene, L"Nouvelle scène vide", kKeyNone, loadScene});
    for (int32_t n = 1; n < kSceneCount; ++n) rows.push_back({kCmdScene + n, sceneNames[n], kKeyNone, loadScene});
    rows.push_back({kCmdScene + kKeplerScene, keplerSceneName, kKeyNone, loadScene});
    return rows;
}

}  // namespace

std::wstring AboutText() {
    return L"Gravilune, version " GRAVILUNE_VERSION
           "\n"
           L"Laboratoire de physique : simulateur à N corps en deux dimensions.\n"
           L"Logiciel libre distribué sous licence MIT.\n"
           L"Scènes enregistrées dans :\n" +
           SceneDir();
}

void InstallCommands() { SetCommands(CommandRows()); }
