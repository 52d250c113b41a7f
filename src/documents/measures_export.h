// "Exporter les mesures": the recorded history and the current world written
// as a CSV file into the folder "Mesures" beside the scene folder.
#pragma once

#include <cstdint>
#include <string>

#include "scenes/measures_csv.h"

struct DumpOut;

// The outcome of the last export.
struct MeasuresExportState {
    bool lastExportOk = false;    // the last export wrote its file
    std::wstring lastExportPath;  // the file of the last export (written or not), empty before any
};
extern MeasuresExportState measuresExport;

// The scene folder's sibling ".../Gravilune/Mesures", created on demand (a
// failure is left for the write to report); without a trailing slash.
std::wstring MeasuresDir();
// The current scene's name: its file's, else the built-in scene's ("" for none).
std::wstring SceneLabel();

// "<scene> <local stamp>.csv", the scene's name made safe as a file name: the
// current scene file's name, else the built-in scene's, cut (whole characters) so
// that the name with " (100)" still fits what WriteNewFile can write.
std::wstring MeasuresFileName(uint64_t time);

// The header lines' facts for a file made now: the scene, the date, the laws and time step in force.
MeasuresInfo MeasuresInfoNow();

// Writes `text` as a new file in MeasuresDir under the first free name of
// MeasuresFileName(now), then " (2)" to " (100)"; an existing file is never replaced.
// `path` names the file written, or the one that could not be; `why` then holds a French
// sentence to add to the failure message (empty when the write itself failed).
bool WriteMeasuresFile(const std::string& text, std::wstring& path, std::wstring& why);

// Writes the history, oldest first, and the world as it is now, as a new file in
// MeasuresDir, after clearing the temporaries killed exports left there; the
// laboratory itself is left as it was. The name taken is the first free one of
// MeasuresFileName, then " (2)" to " (100)"; an existing file is never replaced.
// Success shows the file name in the viewport and offers the file to the platform
// (a page downloads it); failure, also when no name is left, opens a message box.
// True when the file was written.
bool ExportMeasures();

void ResetMeasuresExport();

// Dump line "lastExport": whether the last export wrote its file, and its path.
void DumpExport(DumpOut& out);
