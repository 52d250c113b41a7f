#include "app/commands.h"

#include "desktop/commands.h"
#include "desktop/modal.h"
#include "desktop/wm.h"
#include "documents/builtin.h"
#include "documents/library.h"
#include "documents/measures_export.h"
#include "documents/scene_io.h"
#include "documents/scene_view.h"
#include "documents/follow.h"
#include "lab/monitor_window.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/platform.h"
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

// The window each "open" command shows, indexed from kCmdLab.
constexpr int32_t kOpenTargets[] = {kWinLab, kWinProps, kWinMonitor, kWinLaws,
                                    kWinCalc, kWinTable, kWinExtra, kWinPowder};

void OpenScenesWindow() {
    RefreshScenes();
    OpenWin(kWinScenes);
}

// A current scene file is read again; a built-in scene, or a file that can no
// longer be read, is rebuilt from code.
void RestartScene() {
    if (!sceneFile.empty() && LoadSceneFile(sceneFile)) {
        running = true;
        return;
    }
    LoadScene(curScene);
}

void ClearTrails() {
    for (Body& b : world.bodies) b.trailCount = b.trailHead = 0;
}

}  // namespace

std::wstring AboutText() {
    return L"Gravilune, version " GRAVILUNE_VERSION "\n"
           L"Laboratoire de physique : simulateur à N corps en deux dimensions.\n"
           L"Logiciel libre distribué sous licence MIT.\n"
           L"Scènes enregistrées dans :\n" +
           SceneDir();
}

void RunAppCmd(int32_t id) {
    if (id >= kCmdScene) {
        LoadScene(id - kCmdScene);
        return;
    }
    if (id >= kCmdLab && id <= kCmdPowder) {
        OpenWin(kOpenTargets[id - kCmdLab]);
        return;
    }
    switch (id) {
    case kCmdPlayPause: running = !running; break;
    case kCmdStep:
        running = false;
        stepOnce = true;
        break;
    case kCmdStepBack:
        running = stepOnce = false;
        HistBack();
        break;
    case kCmdScenes: OpenScenesWindow(); break;
    case kCmdRestart: RestartScene(); break;
    case kCmdClearTrails: ClearTrails(); break;
    case kCmdFitCamera: FitCamera(); break;
    case kCmdFullScreen: Plat().ToggleFullScreen(); break;
    case kCmdAbout: ShowMsg(L"À propos de Gravilune", AboutText(), 0); break;
    case kCmdHelp: ShowMsg(L"Commandes", kHelpText, 0); break;
    case kCmdQuit: AskQuit(); break;
    case kCmdExportMeasures: ExportMeasures(); break;
    case kCmdFollowSelection: ToggleFollow(kFollowSelection); break;
    case kCmdFollowCentre: ToggleFollow(kFollowCentre); break;
    case kCmdDriftGraph: ToggleMonitorGraph(); break;
    default: break;
    }
}

void InstallCommands() { cmdRunner = RunAppCmd; }
