/*
 * Runs the program without a window under a script. BeginHeadless parses the headless options and
 * the script, may hand the scene to another running copy instead, installs a ScriptPlatform and
 * starts up. Each StepHeadless call then does one unit of work (one frame of a `frames` command,
 * or one other command), with its progress kept in the file-level `run`. FinishHeadless releases
 * the desktop and the platform and returns the exit code; RunHeadless chains the three calls.
 * Runner turns script commands into calls to the input handlers, command runner, PNG writer and
 * scene loaders.
 */
#include "app/headless_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/host_state.h"
#include "app/input_events.h"
#include "app/script.h"
#include "app/startup.h"
#include "app/state_dump.h"
#include "desktop/commands.h"
#include "documents/dropped_file.h"
#include "documents/open_path.h"
#include "documents/scene_io.h"
#include "kit/dump.h"
#include "kit/surface.h"
#include "kit/widgets.h"
#include "platform/desktop_session.h"
#include "platform/headless_platform.h"
#include "platform/png_file.h"
#include "platform/posix_env.h"

namespace {

// Each headless frame advances the clock by a fixed 1/60 s, so simulated time depends on the frame
// count rather than on machine speed.
constexpr double kHeadlessFrameDt = 1.0 / 60;
// Upper limit, in pixels, on each side given by --size.
constexpr int32_t kMaxHeadlessSide = 16384;
constexpr std::chrono::milliseconds kRealFrame{16};  // `wait` runs frames at the windowed program's pace

// Shows the real local time in the taskbar unless the run fixed it with --clock.
class ScriptPlatform : public HeadlessPlatform {
public:
    // Set when --clock was given; LocalTime then returns the inherited `clock` field instead of
    // the real time.
    bool clockFixed = false;
    LocalClock LocalTime() override { return clockFixed ? clock : CurrentLocalTime(); }
};

struct HeadlessOptions {
    int32_t w = 1280, h = 772;  // the desktop of a 1280 x 800 screen
    std::string script;         // empty: standard input
    std::optional<LocalClock> clock;
    // Left empty, the seed comes from MonotonicMs at start-up.
    std::optional<uint32_t> seed;
    std::string scene;
};

void Complain(const std::string& message) { std::fprintf(stderr, "gravilune : %s\n", message.c_str()); }

// %n records how many characters were consumed, so trailing text fails: "800x600px" is rejected,
// and "0x600" fails the range check.
bool ParseSize(const std::string& s, int32_t& w, int32_t& h) {
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 || consumed != static_cast<int>(s.size()))
        return false;
    return w > 0 && h > 0 && w <= kMaxHeadlessSide && h <= kMaxHeadlessSide;
}

// Single digits are accepted: "7:5" reads as 07:05, while "24:00" and "12:60" are out of range.
bool ParseClock(const std::string& s, LocalClock& c) {
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%d:%d%n", &c.hour, &c.minute, &consumed) != 2 || consumed != static_cast<int>(s.size()))
        return false;
    return c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59;
}

// The leading minus is refused explicitly because %llu accepts a negative number and wraps it to a
// huge value.
bool ParseSeed(const std::string& s, uint32_t& seed) {
    int consumed = 0;
    unsigned long long v = 0;
    if (s.empty() || s[0] == '-') return false;
    if (std::sscanf(s.c_str(), "%llu%n", &v, &consumed) != 1 || consumed != static_cast<int>(s.size())) return false;
    if (v > 0xFFFFFFFFull) return false;
    seed = static_cast<uint32_t>(v);
    return true;
}

// Options may come in any order and a repeated option's last value wins. --headless itself is
// skipped, and exactly one non-"--" argument may be the scene.
bool ParseOptions(const std::vector<std::string>& args, HeadlessOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") continue;
        // Unlike AnswerStandardOptions, a value option at the very end is an error here.
        const bool hasValue = i + 1 < args.size();
        if (a == "--size" || a == "--script" || a == "--clock" || a == "--seed") {
            if (!hasValue) {
                Complain("l'option " + a + " attend une valeur");
                return false;
            }
            const std::string& v = args[++i];
            LocalClock clock;
            uint32_t seed = 0;
            // ParseSize writes into o.w and o.h directly, but a failure ends the whole parse, so
            // partial values are never used.
            if (a == "--size" && !ParseSize(v, o.w, o.h)) {
                Complain("taille invalide (LARGEURxHAUTEUR attendu) : " + v);
                return false;
            }
            if (a == "--clock") {
                if (!ParseClock(v, clock)) {
                    Complain("heure invalide (HH:MM attendu) : " + v);
                    return false;
                }
                o.clock = clock;
            }
            if (a == "--seed") {
                if (!ParseSeed(v, seed)) {
                    Complain("graine invalide (entier de 0 à 4294967295 attendu) : " + v);
                    return false;
                }
                o.seed = seed;
            }
            if (a == "--script") o.script = v;
            continue;
        }
        // Any unknown "--" word, or a second scene path, stops the run.
        if (a.rfind("--", 0) == 0 || !o.scene.empty()) {
            Complain("argument inattendu : " + a);
            return false;
        }
        o.scene = a;
    }
    return true;
}

class Runner {
public:
    // Holds only the platform reference, so StepHeadless can build a fresh Runner for each call.
    explicit Runner(ScriptPlatform& plat) : plat_(plat) {}

    // False, with `problem` set, when the command could not be carried out.
    bool Execute(const ScriptCommand& c, std::string& problem) {
        switch (c.op) {
            case ScriptOp::Frames: return true;  // StepHeadless runs its frames one step each
            case ScriptOp::Move: OnMouseMove(c.a, c.b); return true;
            // Down and Up press at the current pointer position, so a preceding `move` decides
            // where.
            case ScriptOp::Down: OnMouseDown(c.button, in.mx, in.my); return true;
            case ScriptOp::Up: OnMouseUp(c.button, in.mx, in.my); return true;
            case ScriptOp::Click:
                // The pointer is moved first so that the press is routed to whatever lies under
                // the click point.
                OnMouseMove(c.a, c.b);
                OnMouseDown(kButtonLeft, c.a, c.b);
                OnMouseUp(kButtonLeft, c.a, c.b);
                return true;
            case ScriptOp::DblClick:
                // What the platform reports for a double-click: down, up, down marked double, up.
                OnMouseMove(c.a, c.b);
                OnMouseDown(kButtonLeft, c.a, c.b);
                OnMouseUp(kButtonLeft, c.a, c.b);
                OnMouseDown(kButtonLeft, c.a, c.b, true);
                OnMouseUp(kButtonLeft, c.a, c.b);
                return true;
            case ScriptOp::Wheel: OnWheel(c.a); return true;
            // Sends the command's key code and its typed character to PressKey.
            case ScriptOp::Key: PressKey(c.a, c.typed); return true;
            case ScriptOp::Type:
                for (wchar_t ch : c.text) OnChar(ch);
                return true;
            // RunCommand also turns a quit request raised by the command into the host's quit
            // flag.
            case ScriptOp::Cmd: RunCommand(c.a); return true;
            case ScriptOp::Screenshot:
                // Writes the surface's current pixels; no frame is drawn for the capture.
                if (WritePng(c.path, surface.px, surface.W, surface.H)) return true;
                problem = "impossible d'écrire la capture " + c.path;
                return false;
            case ScriptOp::Dump: return WriteDump(c.path, problem);
            case ScriptOp::Save:
                if (SaveSceneFile(WidenPath(c.path))) return true;
                problem = "impossible d'enregistrer la scène dans " + c.path;
                return false;
            // Open and Drop report nothing back to the script, so a bad path does not stop it.
            case ScriptOp::Open: OpenSceneFromPath(WidenPath(c.path)); return true;
            case ScriptOp::Drop: OpenDroppedFile(WidenPath(c.path)); return true;
            case ScriptOp::Wait: WaitRealTime(c.a); return true;
            // The quit flag makes the next StepHeadless return false.
            case ScriptOp::Quit: hostState.quitFlag = true; return true;
        }
        return true;
    }

    void RunOneFrame() {
        // Files handed over by other copies are opened before the frame, so the frame already
        // shows them.
        Desktop().PollHandOvers(OpenSceneFromPath);
        NoteFrameTime(kHeadlessFrameDt);
        // The tick count follows the frame count at 60 per second: frame 90 gives 1500 ms, frame 1
        // gives 16 ms.
        plat_.tickMs = static_cast<uint32_t>(hostState.frames * 1000 / 60);
        RunFrame();
        if (plat_.quitRequested) hostState.quitFlag = true;
    }

private:
    ScriptPlatform& plat_;

    // Frames at the windowed pace while other copies may hand files over.
    void WaitRealTime(int32_t ms) {
        using Clock = std::chrono::steady_clock;
        // Polls for hand-overs about every millisecond and runs a frame each kRealFrame until the
        // wait ends or a quit is requested. `wait 100` runs about six frames.
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
        Clock::time_point next = Clock::now() + kRealFrame;
        while (!hostState.quitFlag && Clock::now() < end) {
            Desktop().PollHandOvers(OpenSceneFromPath);
            if (Clock::now() < next) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            // Advancing from the previous deadline rather than from now keeps the pace: frames
            // that fall behind run back to back until they catch up.
            next += kRealFrame;
            RunOneFrame();
        }
    }

    void RunCommand(int32_t id) {
        RunCmd(id);
        if (plat_.quitRequested) hostState.quitFlag = true;
    }

    static bool WriteDump(const std::string& path, std::string& problem) {
        std::ofstream out(StreamPath(path), std::ios::binary);
        out << DumpState();
        // The stream state is checked after closing, so a failure to open, to write or to flush
        // all lead to the complaint.
        out.close();
        if (out) return true;
        problem = "impossible d'écrire l'état dans " + path;
        return false;
    }
};

bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands) {
    ScriptError error;
    bool ok = false;
    // An empty path or "-" reads the script from standard input.
    if (path.empty() || path == "-") {
        ok = ParseScript(std::cin, commands, error);
    } else {
        // A folder opens like a file on this system and reads as an empty script.
        std::error_code ignored;
        std::ifstream file(StreamPath(path));
        if (!file || std::filesystem::is_directory(StreamPath(path), ignored)) {
            Complain("impossible de lire le script " + path);
            return false;
        }
        ok = ParseScript(file, commands, error);
    }
    // The line number and message come from ParseScript's error.
    if (!ok) Complain("ligne " + std::to_string(error.line) + " : " + error.message);
    return ok;
}

// A begun run: its platform, its script and how far it got.
struct HeadlessRun {
    std::unique_ptr<ScriptPlatform> plat;
    std::vector<ScriptCommand> commands;
    size_t next = 0;         // the command under way
    int32_t framesDone = 0;  // of the `frames` command under way
    // A nonzero code stops further steps and is the code FinishHeadless returns.
    int code = 0;
};

// There is one run at a time: BeginHeadless starts it afresh and FinishHeadless clears it.
HeadlessRun run;

}  // namespace

// False means no frames are to run, and `code` says why: the script-error code for a bad command
// line or script, and 0 when the scene was handed to another copy.
bool BeginHeadless(const std::vector<std::string>& args, int& code) {
    run = HeadlessRun{};
    HeadlessOptions options;
    code = kExitScriptError;
    if (!ParseOptions(args, options) || !ReadScript(options.script, run.commands)) return false;

    // Only a script that waits gives other copies the time to hand anything over.
    const bool waits = std::any_of(run.commands.begin(), run.commands.end(),
                                   [](const ScriptCommand& c) { return c.op == ScriptOp::Wait; });
    // From here on a false return is a success: the scene was handed to another copy.
    code = 0;
    if (Desktop().HandOver(WidenPath(options.scene), waits)) return false;

    // The run owns the platform. FinishHeadless unregisters it with SetPlatform(nullptr) before
    // resetting the run, which destroys it.
    run.plat = std::make_unique<ScriptPlatform>();
    run.plat->clockFixed = options.clock.has_value();
    if (options.clock) run.plat->clock = *options.clock;
    SetPlatform(run.plat.get());

    StartOptions start;
    start.clientW = options.w;
    start.clientH = options.h;
    start.seed = options.seed ? *options.seed : MonotonicMs();
    start.scenePath = WidenPath(options.scene);
    StartUp(start);
    return true;
}

// Returns false once there is nothing left to do: no run, quit requested, an error recorded, or
// the script exhausted. `frames 3` takes three calls of one frame each, and a fourth call moves on
// to the next command; `frames 0` moves on at once.
bool StepHeadless() {
    if (!run.plat || hostState.quitFlag || run.code != 0 || run.next >= run.commands.size()) return false;
    const ScriptCommand& c = run.commands[run.next];
    Runner runner(*run.plat);
    if (c.op == ScriptOp::Frames && run.framesDone < c.a) {
        runner.RunOneFrame();
        ++run.framesDone;
        return true;
    }
    std::string problem;
    // Frames commands are never passed to Execute; reaching this point with one means its frames
    // are all done.
    if (c.op != ScriptOp::Frames && !runner.Execute(c, problem)) {
        Complain("ligne " + std::to_string(c.line) + " : " + problem);
        run.code = kExitScriptError;
        return false;
    }
    // The frame counter is reset for the next `frames` command.
    run.framesDone = 0;
    ++run.next;
    return true;
}

int FinishHeadless() {
    // Without a platform, BeginHeadless never got as far as starting up, so there is nothing to
    // release.
    if (!run.plat) return run.code;
    Desktop().Release();
    // The platform is unregistered before the reset below destroys it.
    SetPlatform(nullptr);
    const int code = run.code;
    run = HeadlessRun{};
    return code;
}

int RunHeadless(const std::vector<std::string>& args) {
    int code = 0;
    if (!BeginHeadless(args, code)) return code;
    // Each call does one frame or one command until StepHeadless reports there is nothing left.
    while (StepHeadless()) {}
    return FinishHeadless();
}
