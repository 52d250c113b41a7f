// src/web/web_files.cpp and web/files.js under node, on the page of fake_page.js:
// the documents folder is loaded once before the program starts, each scene is
// stored alone (an export never), a refused write is undone and reported, a file
// downloads under its own name with its
// bytes, and Ctrl+O and drops copy the first file into memory and hand it to the
// drop rule (here a stand-in that records the path and the bytes it finds there).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "documents/dropped_file.h"
#include "documents/library.h"
#include "documents/scene_io.h"
#include "platform/posix_env.h"
#include "tools/scene_actions.h"
#include "web/web_files.h"
#include "web/web_platform.h"

namespace {

// Each failed Check adds one, and Finish makes the process exit with 1 when this is not zero.
int failures = 0;
// main expects 0 right after MountDocuments returns and OnMounted expects 1, so the ready callback
// must come later and only once.
int mountsReady = 0;
std::wstring droppedPath;
std::string droppedBytes;
int dropsSeen = 0;
std::wstring notKept;  // what ReportSceneNotKept heard
int settledForgotten = 0;

// A failed check is printed and counted but does not stop the run, so one run reports every
// failure before Finish.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "ÉCHEC : %s\n", what);
    ++failures;
}

// Reads in binary so the bytes compare exactly with what the page wrote; a file that cannot be
// opened gives an empty string.
std::string ReadAll(const std::wstring& path) {
    std::ifstream f(NarrowPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Takes a void* so it can serve as an emscripten_async_call callback; AfterSecondDrop also calls
// it directly with nullptr.
void Finish(void*) {
    std::printf("%s\n", failures ? "web_files: échecs" : "web_files: ok");
    std::fflush(stdout);
    emscripten_force_exit(failures ? 1 : 0);  // the page's timers (the downloads' clean-up) would keep node waiting
}

// The web platform's file calls alone; the rest belongs to the page's host.
class FilesOnlyPlatform : public WebFilesPlatform {
public:
    // These overrides are empty or return fixed values; only the file calls inherited from
    // WebFilesPlatform are under test.
    void SetWindowTitle(const std::wstring&) override {}
    void ToggleFullScreen() override {}
    bool IsFullScreen() const override { return false; }
    void RequestQuit() override {}
    uint32_t TickMs() override { return 0; }
    LocalClock LocalTime() override { return {}; }
    std::wstring ExecutableDir() override { return L"/"; }
};

// --- steps, each run once the previous one's asynchronous part is over ---

void AfterSecondDrop(void*) {
    // The fake file claims 30000000 bytes, yet the reader should slice it at one byte past
    // kMaxSceneFileBytes, and the drop should still reach the drop rule.
    Check(dropsSeen == 2, "the oversized drop reached the drop rule");
    Check(EM_ASM_INT({ return fakePage.lastFile.sliced; }) == int(kMaxSceneFileBytes + 1),
          "a huge file is copied only as far as the reader looks");
    Check(droppedBytes.size() == kMaxSceneFileBytes + 1, "the copied head has the reader's size");
    Finish(nullptr);
}

// A count of 1 also shows that the drop with no files did nothing and that only the first of the
// two dropped files was opened.
void AfterFirstDrop(void*) {
    Check(dropsSeen == 1, "a drop reaches the drop rule once");
    Check(droppedPath == L"/tmp/ouverts/a_b.gvl", "the copy is named after the file, a slash made harmless");
    Check(droppedBytes == "GVLSCENE 1\n", "the copy holds the file's bytes");
    Check(EM_ASM_INT({ return fakePage.lastFile.sliced; }) == -1, "a small file is copied whole");
    EM_ASM({
        fakePage.lastFile = fakePage.file('énorme.gvl', 'GVLSCENE 1\n', 30000000);
        fakePage.fire('drop', {dataTransfer : {files : [fakePage.lastFile]}});
    });
    // Each step schedules the next after a delay, so the browser's asynchronous file reading has
    // finished before its results are checked.
    emscripten_async_call(AfterSecondDrop, nullptr, 50);
}

// A fire result of 1 is checked for a key taken from the browser, and 0 for a key left to the
// program.
void InputsStep() {
    InstallFileInputs();
    Check(EM_ASM_INT({ return fakePage.fire('keydown', {key : 'o', ctrlKey : true}); }) == 1,
          "Ctrl+O is taken from the browser");
    Check(EM_ASM_INT({ return fakePage.fire('keydown', {key : 'O', metaKey : true}); }) == 1, "so is Cmd+O");
    Check(EM_ASM_INT({ return fakePage.fire('keydown', {key : 'o'}); }) == 0, "a plain o is left to the program");
    // Ctrl together with Alt is how AltGr arrives, so this press must not open the picker.
    Check(EM_ASM_INT({ return fakePage.fire('keydown', {key : 'o', ctrlKey : true, altKey : true}); }) == 0,
          "AltGr+O is left to the program");
    // Two clicks means only the Ctrl+O and Cmd+O presses opened the picker, not the plain o or the
    // AltGr press.
    Check(EM_ASM_INT({ return fakePage.pickerClicks; }) == 2, "Ctrl+O and Cmd+O open the picker");
    Check(EM_ASM_INT({ return fakePage.picker.accept == '.gvl'; }) == 1, "the picker proposes scenes");
    Check(EM_ASM_INT({ return fakePage.fire('dragover', {dataTransfer : {}}); }) == 1, "the page accepts drops");
    EM_ASM({ fakePage.fire('drop', {dataTransfer : {files : []}}); });  // dragged text: nothing to open
    EM_ASM({
        fakePage.lastFile = fakePage.file('a/b.gvl', 'GVLSCENE 1\n');
        var second = fakePage.file('autre.gvl', 'autre');
        fakePage.fire('drop', {dataTransfer : {files : [ fakePage.lastFile, second ]}});
    });
    emscripten_async_call(AfterFirstDrop, nullptr, 50);
}

// Relies on the scene that OnMounted stored, which is still in the in-memory folder.
void DownloadStep() {
    const std::wstring scenes = std::wstring(kWebDocumentsDir) + L"/Gravilune/Scenes";
    Check(DownloadFile(scenes + L"/Orbite é.gvl"), "a stored scene downloads");
    Check(EM_ASM_INT({
              var d = fakePage.downloads[0];
              return fakePage.downloads.length == 1 && d.name == 'Orbite é.gvl' &&
                     d.blob.type == 'application/octet-stream' && fakePage.text(d.blob.parts[0]) == 'GVLSCENE 1\n';
          }) == 1,
          "the download carries the file's name and bytes");
    Check(!DownloadFile(scenes + L"/absente.gvl"), "a missing file does not download");
    FilesOnlyPlatform platform;
    Check(!platform.HasFileManager() && platform.DocumentsDir() == kWebDocumentsDir, "a page has no file manager");
    // With an empty selection the call returns false.
    Check(!platform.OpenFolder(scenes, L""), "with no scene selected the page has nothing to download");
    Check(platform.OpenFolder(scenes, scenes + L"/Orbite é.gvl"), "the selected scene downloads");
    // The CSV lands in the Gravilune folder, one level above Scenes; its download name is the last
    // path component.
    std::ofstream(NarrowPath(scenes + L"/../mesures.csv")) << "t (s);Ec\r\n";
    platform.OfferFile(scenes + L"/../mesures.csv");
    // Three downloads in all: DownloadFile, then OpenFolder with a selection, then OfferFile. The
    // failed calls add none.
    Check(EM_ASM_INT({
              var d = fakePage.downloads[fakePage.downloads.length - 1];
              return fakePage.downloads.length == 3 && d.name == 'mesures.csv' && d.blob.type.indexOf('text/csv') == 0;
          }) == 1,
          "an offered CSV downloads as such");
    InputsStep();
}

const std::wstring& Scenes() {
    static const std::wstring scenes = std::wstring(kWebDocumentsDir) + L"/Gravilune/Scenes";
    return scenes;
}

// Looks the record up by the path's narrowed form and compares its contents, decoded as text, with
// bytes; gives 0 when there is no record or it has no contents.
int RecordHolds(const std::wstring& path, const char* bytes) {
    return EM_ASM_INT(
        {
            var r = fakePage.records[UTF8ToString($0)];
            return r && r.contents && new TextDecoder().decode(r.contents) == UTF8ToString($1) ? 1 : 0;
        },
        NarrowPath(path).c_str(), bytes);
}

// Only checks that a key exists, so folder records count even though they hold no contents.
int RecordExists(const std::wstring& path) {
    return EM_ASM_INT({ return UTF8ToString($0) in fakePage.records ? 1 : 0; }, NarrowPath(path).c_str());
}

// The fake store refused this write because AfterStores set refuseNext just before storing.
void AfterRefusal(void*) {
    Check(notKept == Scenes() + L"/refusée.gvl", "a refused save is reported with its scene");
    Check(settledForgotten == 1, "after a refused save, leaving asks again");
    Check(!RecordExists(Scenes() + L"/refusée.gvl"), "the store keeps nothing of a refused save");
    Check(EM_ASM_INT({ return FS.analyzePath(UTF8ToString($0)).exists ? 1 : 0; },
                     NarrowPath(Scenes() + L"/refusée.gvl").c_str()) == 0,
          "the refused scene leaves the folder, as the store has it");
    DownloadStep();
}

// Runs 100 ms after OnMounted's stores. A sync count still at 1 means only the mount's loading
// sync ever ran.
void AfterStores(void*) {
    Check(RecordHolds(Scenes() + L"/Orbite é.gvl", "GVLSCENE 1\n") == 1, "a saved scene is stored with its bytes");
    Check(RecordExists(Scenes()) == 1 && RecordExists(std::wstring(kWebDocumentsDir) + L"/Gravilune") == 1,
          "with its folders, so loading finds them");
    Check(!RecordExists(std::wstring(kWebDocumentsDir) + L"/Gravilune/Mesures/m.csv"),
          "an export is downloaded, never stored");
    Check(!RecordExists(Scenes() + L"/supprimée.gvl"), "a deleted scene's record goes");
    Check(EM_ASM_INT({ return fakePage.syncs.length; }) == 1, "nothing writes the whole folder over the store");
    // The file has to exist in the in-memory folder before StoreDocument is asked to keep it.
    std::ofstream(NarrowPath(Scenes() + L"/refusée.gvl"), std::ios::binary) << "GVLSCENE 1\n";
    EM_ASM({ fakePage.refuseNext = true; });
    StoreDocument(Scenes() + L"/refusée.gvl");
    emscripten_async_call(AfterRefusal, nullptr, 50);
}

// The store starts empty, so the folders are created here before any scene is written.
void OnMounted() {
    ++mountsReady;
    Check(mountsReady == 1, "ready is called once");
    Check(EM_ASM_INT(
              {
                  return fakePage.syncs.length == 1 && fakePage.syncs[0].populate &&
                         fakePage.syncs[0].dir == UTF8ToString($0);
              },
              NarrowPath(kWebDocumentsDir).c_str()) == 1,
          "the documents folder is loaded from IndexedDB before the program starts");
    Check(DocumentsKept(), "the browser keeps the folder");
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); },
           NarrowPath(std::wstring(kWebDocumentsDir) + L"/Gravilune/Mesures").c_str());
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, NarrowPath(Scenes()).c_str());
    std::ofstream(NarrowPath(Scenes() + L"/Orbite é.gvl"), std::ios::binary) << "GVLSCENE 1\n";
    StoreDocument(Scenes() + L"/Orbite é.gvl");
    std::ofstream(NarrowPath(std::wstring(kWebDocumentsDir) + L"/Gravilune/Mesures/m.csv"), std::ios::binary)
        << "t\r\n";
    StoreDocument(std::wstring(kWebDocumentsDir) + L"/Gravilune/Mesures/m.csv");
    std::ofstream(NarrowPath(Scenes() + L"/supprimée.gvl"), std::ios::binary) << "GVLSCENE 1\n";
    StoreDocument(Scenes() + L"/supprimée.gvl");
    std::remove(NarrowPath(Scenes() + L"/supprimée.gvl").c_str());
    // Storing a path whose file was just removed is expected to delete its record.
    StoreDocument(Scenes() + L"/supprimée.gvl");
    emscripten_async_call(AfterStores, nullptr, 100);
}

}  // namespace

// Stand-ins for what the real program provides above the page's files.
std::wstring SceneDir() { return Scenes(); }
void ReportSceneNotKept(const std::wstring& path) { notKept = path; }
void ForgetSettledScene() { ++settledForgotten; }

// The drop rule's stand-in: the real one lives in the documents layer.
bool OpenDroppedFile(const std::wstring& path) {
    // The copy is read at once, while it is sure to be at the path passed in.
    ++dropsSeen;
    droppedPath = path;
    droppedBytes = ReadAll(path);
    return true;
}

// MountDocuments only starts the load, so the mount counter must still be 0 here.
int main() {
    MountDocuments(OnMounted);
    Check(mountsReady == 0, "ready waits for IndexedDB");
    // Keeps the runtime alive for the chained callbacks; Finish ends the process.
    emscripten_exit_with_live_runtime();
}
