#include "tools/scenes_window.h"

#include <cwchar>

#include "desktop/windows.h"
#include "documents/library.h"
#include "kit/dump.h"
#include "kit/kit.h"
#include "platform/platform.h"
#include "tools/scene_actions.h"

ScenesWindowState scenesWindow;

namespace {

// Geometry, relative to the window's outer rectangle (L, T, R, B).
constexpr int32_t kLeft = 12;  // text, box, list and buttons
constexpr int32_t kNameLabelY = 31, kNameBoxT = 49, kNameBoxB = 71, kNameBoxRight = 116;
constexpr int32_t kSaveL = 108, kSaveT = 48, kSaveB = 72, kSaveR = 12;
constexpr int32_t kMsgY = 77, kListLabelY = 97;
constexpr int32_t kListT = 115, kListBottom = 82, kListInset = 2;
constexpr int32_t kRowH = 38, kRowTextX = 8, kRowNameY = 4, kRowInfoY = 20;
constexpr int32_t kEmptyX = 8, kEmptyY = 10;
constexpr int32_t kButtonsT = 74, kButtonsB = 48, kButtonGap = 4, kButtonsSpare = 32;
constexpr int32_t kFolderY = 40, kFolderX = 64, kFolderSpare = 87, kFolderMinChars = 8;
constexpr int32_t kHintY = 24;
constexpr int32_t kPickW = 150, kPickT = 44, kPickB = 26;  // "Ouvrir un fichier .gvl…", on the folder line
constexpr int32_t kRowInfoLen = 200;                       // the row's second line: 199 characters at most

constexpr uint32_t kGreen = Rgb(0, 120, 0);
constexpr uint32_t kRed = Rgb(200, 0, 0);
constexpr uint32_t kGrey = Rgb(128, 128, 128);
constexpr uint32_t kNavy = Rgb(0, 0, 128);
constexpr uint32_t kRowHover = Rgb(205, 222, 255);
constexpr uint32_t kSelInfo = Rgb(210, 220, 255);
constexpr uint32_t kRowRule = Rgb(220, 220, 220);

// Where the browser gives the page no lasting storage, until a save's own message replaces it.
constexpr wchar_t kNotKeptMsg[] = L"Ce navigateur ne garde pas les scènes : utilisez « Télécharger ».";
constexpr wchar_t kHint[] = L"Double-clic sur un fichier .gvl (ou glisser-déposer sur la fenêtre) : il s'ouvre ici.";
// A page has no folder to show and opens the user's files through its picker.
constexpr wchar_t kPageFolder[] = L"Scènes conservées dans ce navigateur";
constexpr wchar_t kPickLabel[] = L"Ouvrir un fichier .gvl…";
constexpr wchar_t kPageHint[] = L"« Ouvrir un fichier .gvl… » ou glisser-déposer sur la page : il s'ouvre ici.";

bool ValidSelection() { return scenesWindow.scSel >= 0 && size_t(scenesWindow.scSel) < library.scList.size(); }

void SetNameBox(const std::wstring& name) {
    std::wcsncpy(scenesWindow.scName, name.c_str(), kScNameLen - 1);
    scenesWindow.scName[kScNameLen - 1] = L'\0';
}

std::wstring RowInfo(const SceneFile& e) {
    return FormatText(kRowInfoLen, L"%ls   -   %d corps   -   t = %.1f s", e.date.c_str(), e.count, e.t);
}

// --- steps of DrawScenes ---

// A scene that this run neither saved, picked nor named by typing is one from
// an earlier day: the first press asks "Remplacer ?", the second replaces it.
void Save() {
    if (!scenesWindow.scReplace && !scenesWindow.scTyped && ReplacesUnknownScene(scenesWindow.scName)) {
        scenesWindow.scReplace = true;
        return;
    }
    scenesWindow.scReplace = false;
    SaveNamedScene(scenesWindow.scName);
}

void NameAndSave(const Rect& r) {
    T(r.l + kLeft, r.t + kNameLabelY, L"Nom de la scène :", kBlack, fonts.fB);
    const int32_t boxId = ui.base + ui.next;
    const bool typed = TextBox({r.l + kLeft, r.t + kNameBoxT, r.r - kNameBoxRight, r.t + kNameBoxB},
                               scenesWindow.scName, kScNameLen, false);
    const bool returned = TextBoxReturned();
    const Rect save{r.r - kSaveL, r.t + kSaveT, r.r - kSaveR, r.t + kSaveB};
    // Anything but a second press of the button takes the question back.
    if (typed || (in.lPress && !Hover(save)) || windowTable.focusWin != kWinScenes) scenesWindow.scReplace = false;
    scenesWindow.scTyped = scenesWindow.scTyped || typed;
    const bool pressed =
        scenesWindow.scReplace ? Button(save, L"Remplacer ?", true, true) : Button(save, L"Enregistrer");
    if (pressed || returned) Save();
    // Return asked "Remplacer ?": the box keeps the keyboard, so that Return again confirms.
    if (returned && scenesWindow.scReplace) ui.textFocus = boxId;
    if (!scenesWindow.scMsg.empty())
        T(r.l + kLeft, r.t + kMsgY, FittedMessage(scenesWindow.scMsg, r.r - r.l - 2 * kLeft),
          scenesWindow.scOk ? kGreen : kRed, fonts.fB);
    else if (!Plat().KeepsDocuments())
        T(r.l + kLeft, r.t + kMsgY, kNotKeptMsg, kRed, fonts.fB);
}

// Draws and handles one row; returns whether a double-click asked to load it.
bool Row(const Rect& row, int32_t i) {
    const SceneFile& e = library.scList[size_t(i)];
    const bool selected = i == scenesWindow.scSel;
    const bool hover = Hover(row);
    Fill(row, selected ? kNavy : hover ? kRowHover : kWhite);
    T(row.l + kRowTextX, row.t + kRowNameY, e.name, selected ? kWhite : kBlack, fonts.fB);
    T(row.l + kRowTextX, row.t + kRowInfoY, RowInfo(e), selected ? kSelInfo : kGrey);
    Line(row.l, row.b - 1, row.r, row.b - 1, Pen{kRowRule, 1, false});
    if (!(in.lPress && hover)) return false;
    scenesWindow.scSel = i;
    scenesWindow.scConfirm = -1;
    SetNameBox(e.name);
    NoteKnownScene(e.path);
    return in.dblClick;
}

// Returns the entry a double-click marked for loading, -1 none.
int32_t SceneList(const Rect& r) {
    T(r.l + kLeft, r.t + kListLabelY, L"Scènes enregistrées (la plus récente en premier) :", kBlack, fonts.fB);
    const Rect panel{r.l + kLeft, r.t + kListT, r.r - kLeft, r.b - kListBottom};
    Fill(panel, kWhite);
    Bevel(panel, 1);
    const Rect area = Inset(panel, kListInset, kListInset, kListInset, kListInset);
    const Rect view = ScrollBegin(area, scenesWindow.scScroll);
    const int32_t n = int32_t(library.scList.size());
    if (n == 0) T(view.l + kEmptyX, view.t + kEmptyY, L"Aucune scène enregistrée pour l'instant.", kGrey);
    int32_t toLoad = -1;
    const int32_t top = view.t - scenesWindow.scScroll.pos;
    for (int32_t i = 0; i < n; ++i) {
        const Rect row{view.l, top + kRowH * i, view.r, top + kRowH * (i + 1)};
        if (row.b <= view.t || row.t >= view.b) continue;
        if (Row(row, i)) toLoad = i;
    }
    ScrollEnd(area, scenesWindow.scScroll, top + kRowH * n);
    return toLoad;
}

// Shows the scene folder with the selected scene; where the platform has no file
// manager (a page), the button downloads that scene and needs one selected. A file
// manager that cannot start is said on the message line instead of nothing happening.
void FolderButton(const Rect& button, bool valid) {
    const bool manager = Plat().HasFileManager();
    if (!Button(button, manager ? L"Ouvrir le dossier" : L"Télécharger", manager || valid)) return;
    const bool shown =
        Plat().OpenFolder(SceneDir(), valid ? library.scList[size_t(scenesWindow.scSel)].path : std::wstring());
    if (!shown && manager) ReportFolderNotOpened();
}

// Returns the entry "Charger" marked for loading, -1 none.
int32_t ListButtons(const Rect& r) {
    const int32_t w = (r.r - r.l - kButtonsSpare) / 3;
    const int32_t t = r.b - kButtonsT, b = r.b - kButtonsB;
    const int32_t x0 = r.l + kLeft, x1 = x0 + w + kButtonGap, x2 = x1 + w + kButtonGap;
    const bool valid = ValidSelection();
    int32_t toLoad = -1;
    if (Button({x0, t, x0 + w, b}, L"Charger", valid)) toLoad = scenesWindow.scSel;
    const bool confirming = valid && scenesWindow.scConfirm == scenesWindow.scSel;
    if (confirming) {
        if (Button({x1, t, x1 + w, b}, L"Confirmer ?", true, true)) DeleteListedScene(scenesWindow.scSel);
    } else if (Button({x1, t, x1 + w, b}, L"Supprimer", valid)) {
        scenesWindow.scConfirm = scenesWindow.scSel;
    }
    FolderButton({x2, t, x2 + w, b}, valid);
    return toLoad;
}

// The page's last lines: where the scenes are kept, and the picker's button.
void PageFolderAndHint(const Rect& r) {
    T(r.l + kLeft, r.b - kFolderY, kPageFolder, kGrey);
    if (Button({r.r - kLeft - kPickW, r.b - kPickT, r.r - kLeft, r.b - kPickB}, kPickLabel)) Plat().PickFile();
    T(r.l + kLeft, r.b - kHintY, kPageHint, kNavy);
}

void FolderAndHint(const Rect& r) {
    if (Plat().PicksFiles()) {
        PageFolderAndHint(r);
        return;
    }
    T(r.l + kLeft, r.b - kFolderY, L"Dossier :", kGrey);
    T(r.l + kFolderX, r.b - kFolderY, ShortenedFolder(SceneDir(), r.r - r.l - kFolderSpare), kGrey);
    T(r.l + kLeft, r.b - kHintY, kHint, kNavy);
}

}  // namespace

std::wstring ShortenedFolder(std::wstring text, int32_t maxW, const Font* font) {
    bool cut = false;
    while (text.size() > size_t(kFolderMinChars) && TextWidth(text, font) >= maxW) {
        text.erase(0, 1);
        cut = true;
    }
    return cut ? L"..." + text : text;
}

std::wstring FittedMessage(const std::wstring& msg, int32_t maxW) {
    const std::wstring_view prefix = kSaveFailedMsg;
    if (msg.compare(0, prefix.size(), prefix) != 0) return msg;
    // The rule leaves the "..." it puts in front out of its count: keep room for it.
    const int32_t folderW = maxW - TextWidth(prefix, fonts.fB) - TextWidth(L"...", fonts.fB);
    return std::wstring(prefix) + ShortenedFolder(msg.substr(prefix.size()), folderW, fonts.fB);
}

void DrawScenes(Win& w) {
    const Rect r = w.rect;
    NameAndSave(r);
    int32_t toLoad = SceneList(r);
    const int32_t pressed = ListButtons(r);
    if (pressed >= 0) toLoad = pressed;
    FolderAndHint(r);
    // After everything is drawn: a load closes this window.
    if (toLoad >= 0) LoadListedScene(toLoad);
}

void PrepareScenesWindow() {
    RefreshScenes();
    scenesWindow.scReplace = false;
}

void ResetScenesWindow() {
    scenesWindow = ScenesWindowState{};
    ForgetKnownScenes();
}

void DumpScenes(DumpOut& out) {
    out.Key("scName").Text(scenesWindow.scName);
    out.Key("scSel").Int(scenesWindow.scSel);
    out.Key("scConfirm").Int(scenesWindow.scConfirm);
    out.Key("scMsg").Flag(scenesWindow.scOk).Text(scenesWindow.scMsg);
    for (const SceneFile& e : library.scList) out.Key("scene").Text(e.name).Int(e.count).Num(e.t);
}
