// The ".gvl" scene file as text: a small line-oriented format holding the laws,
// the camera, the display switches, the time and the bodies. Numbers are always
// written and read with a decimal point, whatever the locale. Nothing here
// touches a file or the program's state: the text and the record come and go
// as values (documents/scene_io.h reads and writes the files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "physics/world.h"
#include "session/camera.h"
#include "session/show.h"

// Everything a scene file holds.
struct SceneRecord {
    Laws laws;
    Camera cam;
    Show show;
    double t = 0;              // simulated time, s
    int32_t nextId = 1;        // identifier the next new body takes
    int32_t scene = 1;         // built-in scene that a restart rebuilds
    std::vector<Body> bodies;  // without trails
};

// The scene in the file format, one line per setting group and one "B " line
// per body; everything but the time and the three display doubles is written
// with 17 significant digits and reads back bit for bit.
std::string FormatScene(const SceneRecord& scene);

// What reading a scene's text gave: the scene, or why there is none.
struct SceneParse {
    bool ok = false;
    std::string failure;         // empty when ok
    bool tooManyBodies = false;  // the text holds more than kMaxBodies bodies
    SceneRecord scene;
};

// Reads the text of a scene file. It must start with the "GVLSCENE" signature.
// Malformed lines and lines holding values that are not finite are skipped, and a
// text with more than kMaxBodies bodies is refused (reading stops at the first one too many);
// whatever the text does not set keeps the value it has in `base`; the bodies
// come from the text alone, and the next identifier is above the largest of theirs.
// A body whose identifier is taken by an earlier one, not positive or above kMaxBodyId
// gets a free one (TakeFreeId); the file still loads. A camera zoom, time speed, mode or
// box size the interface could never set is held to its range (kZoomMin..kZoomMax,
// WithinInterfaceRanges), never a reason to refuse the text.
// Lines are cut as a 2048-byte line buffer cuts them: longer ones continue as lines
// of their own, and a zero byte ends what is read of a line.
SceneParse ParseScene(std::string_view text, const SceneRecord& base);

// What a list of scenes shows of a file without loading it: its "INFO " line.
struct SceneInfo {
    bool hasCount = false;
    int32_t count = 0;  // bodies
    bool hasTime = false;
    double t = 0;  // simulated time, s, finite
};
constexpr size_t kSceneInfoBytes = 510;  // the most of a file PeekSceneInfo reads

// The "INFO " line, when it is the second line as a 256-byte line buffer cuts
// the text; `head` is the start of the text (kSceneInfoBytes are enough). A time
// is only read after a count, and one that is not a number is left out, as loading leaves it.
SceneInfo PeekSceneInfo(std::string_view head);

// The file name without folder and without a ".gvl" ending (any case): the scene's name in titles.
std::wstring BaseName(const std::wstring& path);
