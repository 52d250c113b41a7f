/*
 * Builds the text state dump. A fixed table of section writers goes to FormatDump, and each writer
 * appends keyed values to the shared DumpOut in turn. The desktop, laboratory, world and body
 * sections are written here; the other writers come from their own windows' code. Records
 * described by field tables are written through DumpFields, so a field added to such a table shows
 * up in the dump with no change here.
 */
#include "app/state_dump.h"

#include <cwchar>
#include <string>

#include "app/host_state.h"
#include "desktop/menu.h"
#include "desktop/modal.h"
#include "desktop/windows.h"
#include "documents/follow.h"
#include "documents/measures_export.h"
#include "documents/measures_recorder.h"
#include "kit/dump.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "lab/monitor_window.h"
#include "physics/body_fields.h"
#include "physics/history.h"
#include "physics/world.h"
#include "platform/platform.h"
#include "sandbox/powder_window.h"
#include "session/show_fields.h"
#include "session/state.h"
#include "session/time_step.h"
#include "tools/calc_window.h"
#include "tools/editor_window.h"
#include "tools/extra_window.h"
#include "tools/props_window.h"
#include "tools/scenes_window.h"
#include "tools/table_window.h"

namespace {

// A table's fields as the dump writes them.
struct FieldDump {
    // The visitor VisitField calls with each field's value. The overload picked by the value's
    // type chooses flag, integer or number output.
    DumpOut& o;
    void operator()(bool v) const { o.Flag(v); }
    void operator()(int32_t v) const { o.Int(v); }
    void operator()(double v) const { o.Num(v); }
};

template <class Record, size_t N, class Object>
void DumpFields(DumpOut& o, const Field<Record> (&table)[N], const Object& record) {
    // Writes the values in table order, without field names, after whatever key the caller wrote.
    for (const Field<Record>& f : table) VisitField(f, record, FieldDump{o});
}

void DumpDesktop(DumpOut& o) {
    o.Key("frame").Int(hostState.frames);
    o.Key("size").Int(surface.W).Int(surface.H);
    o.Key("full").Flag(Plat().IsFullScreen());
    o.Key("hoverWin").Int(windowTable.hoverWin);
    o.Key("focusWin").Int(windowTable.focusWin);
    o.Key("zord");
    // All window ids go on the one key, in z-order.
    for (int32_t id : windowTable.zord) o.Int(id);
    for (int32_t id = 0; id < kWinCount; ++id) {
        const Win& w = windowTable.wins[id];
        // One win entry per window id, open or not: its three flags, then its rectangle's left,
        // top, right and bottom.
        o.Key("win").Int(id).Flag(w.open).Flag(w.minimized).Flag(w.maximized);
        o.Int(w.rect.l).Int(w.rect.t).Int(w.rect.r).Int(w.rect.b);
    }
    o.Key("menu").Flag(menuState.pop.open).Int(menuState.pop.kind).Int(menuState.pop.menu);
    o.Key("modal").Flag(modal.open).Int(modal.kind).Text(modal.title);
    o.Key("textFocus").Int(ui.textFocus);
}

void DumpLab(DumpOut& o) {
    o.Key("running").Flag(lab.running);
    o.Key("stepOnce").Flag(lab.stepOnce);
    o.Key("selId").Int(lab.selId);
    o.Key("tool").Int(lab.tool);
    o.Key("armed").Flag(lab.armed);
    // Only the history's length is written, not its snapshots.
    o.Key("hist").Int(static_cast<int64_t>(snapHistory.hist.size()));
    o.Key("cam").Num(lab.cam.x).Num(lab.cam.y).Num(lab.cam.zoom);
    o.Key("show");
    DumpFields(o, kShowFields, lab.show);
    o.Key("curScene").Int(lab.curScene);
    o.Key("sceneFile").Text(lab.sceneFile);
    o.Key("title").Text(windowTable.wins[kWinLab].title);
}

void DumpWorld(DumpOut& o) {
    const World& w = world;
    o.Key("laws");
    DumpFields(o, kLawFields, w);
    o.Key("t").Num(w.t);
    o.Key("nextId").Int(w.nextId);
    // The shift, then the sub-step count and the step time, both derived from the time scale.
    o.Key("timeStep").Int(timeStep.shift).Int(SubSteps(w.timeScale)).Num(StepTime(w.timeScale));
}

void DumpBodies(DumpOut& o) {
    for (const Body& b : world.bodies) {
        o.Key("body");
        DumpFields(o, kBodyFields, b);
        // The name is a fixed array. wcsnlen stops at kBodyNameLen, so a name filling the array
        // with no terminator is still read within its bounds.
        o.Text(std::wstring(b.name, wcsnlen(b.name, kBodyNameLen)));
    }
}

// Every section of the dump, in the order written: the desktop, the laboratory,
// the laws and the bodies, then the windows, the following mode, the Scenes
// window with the export it reports, and the powder sandbox last.
constexpr DumpSectionFn kDumpSections[] = {
    DumpDesktop, DumpLab,     DumpWorld,  DumpBodies, DumpProps,  DumpEditor,    DumpTable,  DumpCatalog,
    DumpCalc,    DumpMonitor, DumpFollow, DumpScenes, DumpExport, DumpRecording, DumpPowder,
};

}  // namespace

// Sections are written in array order, so reordering kDumpSections reorders the dump.
std::string DumpState() { return FormatDump(kDumpSections); }
