/*
 * Streams measurement rows to a CSV file while the simulation runs. StartRecording fixes the
 * columns and the reference energy, then writes the header and the first row through
 * WriteMeasuresFile. After that the frame driver calls RecordFrameStart, RecordStep after each
 * step, and RecordFrameEnd; rows gather in recorder.pending and Flush appends them at the end of
 * the frame. Step times are counted as baseT plus steps times dt, and rows fall due at whole
 * multiples of the interval. A recording ends through StopRecording, a new scene, a failed write,
 * a body appearing, or the size cap.
 */
#include "documents/measures_recorder.h"

#include <algorithm>
#include <cmath>

#include "desktop/modal.h"
#include "documents/measures_export.h"
#include "kit/dump.h"
#include "physics/world.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "session/state.h"
#include "session/time_step.h"

Recorder recorder;

namespace {

constexpr wchar_t kTitle[] = L"Enregistrer les mesures";
constexpr double kShownSeconds = 6;
constexpr double kPercent = 100;

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'/') + 1); }

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Time comes from multiplying a whole step count: baseT 2, steps 3, dt 0,01 gives 2,03, so each
// row lands on a step.
double GridTime() { return recorder.baseT + double(recorder.steps) * recorder.dt; }

// Rows fall on the multiples of the interval, so that a 0,1 s recording reads 0,1, 0,2, …
double RowTime(int64_t k) { return double(k) * recorder.interval; }

// The first row due strictly after time t (half a step counts as reached).
int64_t RowAfter(double t) { return int64_t(std::floor((t + recorder.dt / 2) / recorder.interval)) + 1; }

MeasuresRow RowNow(double t) {
    MeasuresRow row;
    row.t = t;
    double L, px, py, mass;
    world.energy(row.ek, row.ep, L, px, py, mass);
    // The drift is in percent of the reference energy: e0 = -10 and ek + ep = -9,9 give 0,1 / 10 ×
    // 100 = 1 %.
    row.drift = (row.ek + row.ep - recorder.e0) / std::abs(recorder.e0) * kPercent;
    return row;
}

// RecordFrameStart calls this again when the energy laws change, so the drift is then measured
// against an energy taken under the new laws.
void TakeReference() {
    double ek, ep, L, px, py, mass;
    world.energy(ek, ep, L, px, py, mass);
    recorder.e0 = ek + ep;
    recorder.refLaws = EnergyLaws(world.laws());
}

std::wstring RowsText() { return std::to_wstring(recorder.rows) + (recorder.rows == 1 ? L" instant" : L" instants"); }

// Writes the pending rows; a refusal ends the recording with a message, the rows already
// in the file staying there.
bool Flush() {
    Recorder& r = recorder;
    if (r.pending.empty()) return true;
    // On a refusal the pending rows are dropped and bytes keeps counting only what reached the
    // file.
    if (!AppendToFile(r.path, r.pending)) {
        r.pending.clear();
        r.on = false;
        ShowMsg(kTitle,
                L"Impossible d'écrire dans le fichier :\n" + r.path + L"\nL'enregistrement est arrêté ; les " +
                    RowsText() + L" déjà écrits y restent.",
                kModalInfo);
        return false;
    }
    r.bytes += r.pending.size();
    r.pending.clear();
    return true;
}

// Ends the recording: what is pending goes to the file, which is offered to the user.
bool Finish() {
    // The file is offered even when the last flush failed, since the rows written earlier stay in
    // it.
    const bool ok = Flush();
    recorder.on = false;
    Plat().DocumentsChanged(recorder.path);
    Plat().OfferFile(recorder.path);
    return ok;
}

void FinishBecause(const std::wstring& why) {
    // A failed Flush has already shown its own box, so only one message appears.
    if (!Finish()) return;
    ShowMsg(kTitle, why + L"\n" + RowsText() + L" dans le fichier :\n" + recorder.path, kModalInfo);
}

// Appends the row(s) of time t; false when the recording had to end instead.
bool WriteRow(double t) {
    Recorder& r = recorder;
    // Place refuses when the bodies no longer fit the columns fixed at the start.
    if (!r.cols.Place(world.bodies, r.cells)) {
        FinishBecause(
            L"L'enregistrement est terminé : un corps est apparu après son début,\n"
            L"et ses colonnes étaient fixées. Relancez-le pour l'inclure.");
        return false;
    }
    const size_t before = r.pending.size();
    AppendMeasuresRow(r.pending, r.cols, RowNow(t), r.cells);
    if (r.bytes + r.pending.size() > r.capBytes) {
        // The row that would pass capBytes is taken back out, so the file stays under the cap; the
        // rows pending before it still go to the file through Finish. 100 << 20 bytes reads as 100
        // Mio.
        r.pending.resize(before);
        FinishBecause(L"L'enregistrement est terminé : le fichier a atteint sa taille maximale (" +
                      std::to_wstring(r.capBytes >> 20) + L" Mio).");
        return false;
    }
    ++r.rows;
    return true;
}

// Lets StartRecording serve as AskNumber's callback, its result dropped.
void StartWithChosenInterval(double interval) { StartRecording(interval); }

}  // namespace

void ToggleRecording() {
    if (recorder.on) {
        StopRecording();
        return;
    }
    AskNumber(kTitle,
              L"Une ligne de mesures toutes les combien de secondes\n"
              L"de temps simulé ? (de 0,01 à 10 s)",
              recorder.interval, kRecordIntervalMin, kRecordIntervalMax, StartWithChosenInterval);
}

bool StartRecording(double interval) {
    // Starting while on finishes the current file first.
    if (recorder.on) StopRecording();
    Recorder& r = recorder;
    r.interval = std::clamp(interval, kRecordIntervalMin, kRecordIntervalMax);
    r.cols = MeasuresColumns{};
    r.cols.withDrift = true;
    r.cols.Meet(world.bodies);
    r.cols.Settle();
    r.startT = r.baseT = r.lastWorldT = world.t;
    r.steps = 0;
    r.dt = StepTime(world.timeScale);
    // Interval 0,1, dt 0,01, start at 0,23: floor(0,235 / 0,1) + 1 = 3, so the next row is due at
    // 0,3.
    r.nextRow = RowAfter(r.startT);
    TakeReference();
    MeasuresInfo info = MeasuresInfoNow();
    info.interval = r.interval;
    info.title = L"Enregistrement des mesures depuis t = " + Wide(CsvTime(r.startT)) + L" s, un instant toutes les " +
                 Wide(CsvNumber(r.interval)) + L" s de temps simulé";
    // The columns were just built from these bodies, so this Place is not checked.
    r.cols.Place(world.bodies, r.cells);
    std::string text = MeasuresHead(info, r.cols);
    AppendMeasuresRow(text, r.cols, RowNow(r.startT), r.cells);
    std::wstring why;
    // On failure the recorder stays off and r.path names the file that could not be made.
    if (!WriteMeasuresFile(text, r.path, why)) {
        ShowMsg(kTitle, L"Impossible de créer le fichier :\n" + r.path + why, kModalInfo);
        return false;
    }
    r.on = true;
    r.rows = 1;
    // The header and first row count toward the cap from the start.
    r.bytes = text.size();
    r.pending.clear();
    lab.hudMsg = L"Enregistrement des mesures : " + FileNameOf(r.path);
    lab.hudT = kShownSeconds;
    return true;
}

void StopRecording() {
    if (!recorder.on || !Finish()) return;
    lab.hudMsg = L"Mesures enregistrées (" + RowsText() + L") : " + FileNameOf(recorder.path);
    lab.hudT = kShownSeconds;
}

void RecordFrameStart(double dt) {
    Recorder& r = recorder;
    if (!r.on) return;
    // Any other time than the one left at the last frame's end is a jump: the grid restarts at
    // world.t.
    if (world.t != r.lastWorldT) {  // a step back: rows go on from the instant the world went back to
        r.baseT = world.t;
        r.steps = 0;
        r.nextRow = RowAfter(world.t);
    }
    if (dt != r.dt) {
        // Steps already taken keep their old length: baseT 0, 10 steps of 0,01 give baseT 0,1 and
        // steps 0, then the new dt.
        r.baseT = GridTime();
        r.steps = 0;
        r.dt = dt;
    }
    if (EnergyLaws(world.laws()) != r.refLaws) TakeReference();
}

void RecordStep() {
    Recorder& r = recorder;
    if (!r.on) return;
    ++r.steps;
    const double t = GridTime();
    // Half a step early still counts: with dt 0,01 a row due at 0,3 is taken from t ≥ 0,295, so a
    // grid time of 0,29999… is not missed.
    if (t < RowTime(r.nextRow) - r.dt / 2) return;
    // At most one row per step: with interval 0,01 and dt 0,05, a row at 0,05 sets nextRow to
    // floor(0,075 / 0,01) + 1 = 8, and the rows in between are skipped.
    if (WriteRow(t)) r.nextRow = RowAfter(t);
}

void RecordFrameEnd() {
    if (!recorder.on) return;
    // Kept so that the next RecordFrameStart can tell a jump in time.
    recorder.lastWorldT = world.t;
    Flush();
}

void EndRecordingForNewScene() {
    if (!recorder.on) return;
    FinishBecause(L"L'enregistrement est terminé : une autre scène remplace les corps enregistrés.");
}

void ResetRecorder() { recorder = Recorder{}; }

void DumpRecording(DumpOut& out) { out.Key("recording").Flag(recorder.on).Int(recorder.rows).Text(recorder.path); }
