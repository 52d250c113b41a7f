// "Enregistrer les mesures": while time runs, one row every chosen interval of
// simulated time, streamed to a CSV file in the folder "Mesures", for as long as
// the lesson lasts, up to a size limit. The frame driver tells the recorder of each
// step; everything else (starting, stopping, the file) happens here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "physics/laws.h"
#include "scenes/measures_csv.h"

struct DumpOut;

constexpr double kRecordIntervalMin = 0.01, kRecordIntervalMax = 10;  // s of simulated time between rows
constexpr double kRecordIntervalDefault = 0.1;
constexpr uint64_t kRecordMaxBytes = 100ull << 20;  // a file stops growing at 100 Mio: a page holds it in memory

struct Recorder {
    bool on = false;
    double interval = kRecordIntervalDefault;  // the one last chosen, proposed next time
    std::wstring path;                         // the file being written, or the last one
    int64_t rows = 0;                          // instants written to it
    uint64_t bytes = 0;                        // bytes written to it
    uint64_t capBytes = kRecordMaxBytes;

    // The time of a step from a whole count of steps, so that rows stay on the step grid.
    double baseT = 0;       // the time counted from
    int64_t steps = 0;      // steps of `dt` since baseT
    double dt = 0;          // the step of the current frame
    double lastWorldT = 0;  // the world's time when the recorder last looked: another value means a jump
    double startT = 0;      // the first row's time
    int64_t nextRow = 0;    // k of the next row due, at k·interval
    double e0 = 0;          // the drift's reference energy
    Laws refLaws;           // the energy laws it was measured under

    MeasuresColumns cols;
    std::vector<const BodyState*> cells;
    std::string pending;  // rows of this frame, written at its end
};
extern Recorder recorder;

// Command 32: stops a running recording, or asks for the interval and starts one.
void ToggleRecording();
// Starts recording every `interval` seconds (held to the allowed range): writes the header and
// the current instant to a new file. A file that cannot be made opens a message box. True when started.
bool StartRecording(double interval);
// Writes what is pending, closes the file, offers it to the platform (a page downloads it)
// and says so in the viewport. Does nothing when not recording.
void StopRecording();

// The frame driver's calls around its steps of `dt`: before the first, after each, and after the last.
void RecordFrameStart(double dt);
void RecordStep();
void RecordFrameEnd();

// A new scene replaces the bodies the columns name: the recording ends before it comes.
void EndRecordingForNewScene();

void ResetRecorder();

// Dump line "recording ON ROWS PATH".
void DumpRecording(DumpOut& out);
