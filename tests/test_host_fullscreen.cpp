// F11 on the real windowed program, under a private X server with a window
// manager: the window starts maximised, F11 fills the whole screen without
// decorations, and F11 again puts it back in the same place, maximised.
// Skipped where the X server, the window manager or the X libraries are missing.
#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status...) must come after gtest's templates.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The private X server's screen size; the test expects a full-screen window to cover exactly these
// pixels, and a maximised framed window to be shorter than kScreenH.
constexpr int kScreenW = 1280, kScreenH = 1024;
// FindWindow compares the window's UTF-8 name with this string byte for byte, so the program's
// window must carry exactly this title.
constexpr const char* kTitle = "Gravilune - Laboratoire de simulation";

// The few Xlib and XTest calls the test needs, loaded at run time so that the
// test program links nothing beyond the core.
struct X11 {
    // Library handles that each dlsym lookup below resolves against; if either cannot be opened,
    // Open returns false and SetUp skips the test.
    void* xlib = nullptr;
    void* xtst = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    Status (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Bool (*TranslateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    KeyCode (*KeysymToKeycode)(Display*, KeySym) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;

    template <typename F>
    bool Load(void* lib, const char* name, F& fn) {
        // dlsym returns a data pointer that is cast to the exact function-pointer type; a missing
        // symbol leaves the pointer null and returns false.
        fn = reinterpret_cast<F>(dlsym(lib, name));
        return fn != nullptr;
    }
    bool Open() {
        xlib = dlopen("libX11.so.6", RTLD_NOW);
        xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!xlib || !xtst) return false;
        // The && chain stops at the first missing symbol and leaves the later pointers null, so
        // callers use them only after Open returned true.
        return Load(xlib, "XOpenDisplay", OpenDisplay) && Load(xlib, "XCloseDisplay", CloseDisplay) &&
               Load(xlib, "XInternAtom", InternAtom) && Load(xlib, "XGetWindowProperty", GetWindowProperty) &&
               Load(xlib, "XGetWindowAttributes", GetWindowAttributes) &&
               Load(xlib, "XTranslateCoordinates", TranslateCoordinates) &&
               Load(xlib, "XKeysymToKeycode", KeysymToKeycode) && Load(xlib, "XSync", Sync) &&
               Load(xlib, "XFree", Free) && Load(xtst, "XTestFakeKeyEvent", FakeKeyEvent) &&
               Load(xlib, "XSendEvent", SendEvent);
    }
};

// The window's client-area position in root coordinates, its size, and whether the window manager
// set the vertical maximised state; the defaulted == compares all five fields, which the restore
// check relies on.
struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
    bool maximized = false;
    bool operator==(const Placement&) const = default;
};

// Formats width, height, x and y; e.g. {x=0, y=24, w=1280, h=1000, maximized} prints
// "1280x1000+0+24 maximised".
std::string Describe(const Placement& p) {
    return std::to_string(p.w) + "x" + std::to_string(p.h) + "+" + std::to_string(p.x) + "+" + std::to_string(p.y) +
           (p.maximized ? " maximised" : "");
}

// Runs the shell's `command -v`, whose exit status is 0 only when the program is found on PATH.
bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Forks a child that adds `env` on top of the inherited environment, sends stdout and stderr to
// `log`, and execs `argv`; the parent gets the child's pid, or -1 when fork fails.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log) {
    pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer it is given rather than copying it, so each entry is duplicated
        // to outlive the temporary string.
        for (const std::string& kv : env) putenv(strdup(kv.c_str()));
        FILE* out = std::fopen(log.c_str(), "w");
        if (out) {
            dup2(fileno(out), STDOUT_FILENO);
            dup2(fileno(out), STDERR_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit skips the forked copy of the test process's exit
        // handlers, and 127 is the shell's usual status for a command that cannot run.
        _exit(127);
    }
    return pid;
}

// Polls every 50 ms until done() is true or the limit passes, then checks once more, so a
// condition met during the last sleep still counts.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

class FullScreen : public ::testing::Test {
protected:
    X11 x;
    fs::path dir;
    // Each pid stays -1 until its process is spawned; TearDown signals only positive pids, and
    // ExitWithin resets app once it is reaped.
    pid_t xvfb = -1, wm = -1, app = -1;
    Display* dpy = nullptr;
    Window win = 0;

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("openbox")) GTEST_SKIP() << "Xvfb or openbox is not installed";
        if (!x.Open()) GTEST_SKIP() << "libX11 or libXtst cannot be loaded";
        // mkdtemp replaces the X's in place with a unique name, so tmpl then holds the created
        // directory.
        char tmpl[] = "/tmp/gravilune-full-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // This directory becomes HOME for openbox and the program, so anything they write there is
        // removed with the temporary directory.
        fs::create_directories(dir / "home");
        StartServer();
    }

    void TearDown() override {
        if (dpy) x.CloseDisplay(dpy);
        // The program goes first, then the window manager, then the server, so no client loses its
        // display while it still runs; waitpid reaps each one.
        for (pid_t* p : {&app, &wm, &xvfb}) {
            if (*p > 0) {
                kill(*p, SIGTERM);
                waitpid(*p, nullptr, 0);
            }
        }
        if (!dir.empty()) fs::remove_all(dir);
    }

    // -displayfd makes the server pick a free display and write its number.
    void StartServer() {
        const std::string numberFile = (dir / "display").string();
        // The shell's exec replaces sh with Xvfb, so xvfb is the server's own pid and SIGTERM
        // reaches it; descriptor 3, which -displayfd writes to, is redirected into the number
        // file.
        const std::string cmd = "exec Xvfb -displayfd 3 -screen 0 " + std::to_string(kScreenW) + "x" +
                                std::to_string(kScreenH) + "x24 -nolisten tcp 3>'" + numberFile + "'";
        xvfb = Spawn({"sh", "-c", cmd}, {}, (dir / "xvfb.log").string());
        std::string number;
        // The server writes its display number once it accepts connections; e.g. reading 99 gives
        // the display ":99".
        ASSERT_TRUE(WaitFor(
            [&] {
                std::ifstream f(numberFile);
                return static_cast<bool>(std::getline(f, number)) && !number.empty();
            },
            10s));
        const std::string display = ":" + number;
        // Retried because the server may still be starting; dpy keeps the first connection that
        // succeeds.
        ASSERT_TRUE(WaitFor([&] { return (dpy = x.OpenDisplay(display.c_str())) != nullptr; }, 5s));
        const std::vector<std::string> env = {"DISPLAY=" + display, "HOME=" + (dir / "home").string()};
        wm = Spawn({"openbox", "--sm-disable"}, env, (dir / "openbox.log").string());
        // The root's _NET_SUPPORTING_WM_CHECK appears once openbox manages the screen, so the
        // program starts only after that and is framed and placed by it.
        ASSERT_TRUE(WaitFor([&] { return RootProperty("_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() > 0; }, 10s));
        // Under the sanitizers, D-Bus (which SDL opens for input methods) keeps a few
        // blocks to the end of the process; the leak check is left to the headless tests.
        std::vector<std::string> appEnv = env;
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Keeps any sanitizer options already set and appends detect_leaks=0; e.g.
        // "halt_on_error=1" becomes "halt_on_error=1:detect_leaks=0".
        appEnv.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
        app = Spawn({GRAVILUNE_EXE, "--seed", "3"}, appEnv, (dir / "gravilune.log").string());
    }

    // Reads up to 1024 32-bit units of a property of the requested type; format-32 items arrive as
    // longs and format-8 items are widened to one value per byte, while a failed read or any other
    // format gives an empty vector.
    std::vector<unsigned long> Property(Window w, const char* name, Atom type) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (x.GetWindowProperty(dpy, w, x.InternAtom(dpy, name, False), 0, 1024, False, type, &actual, &format, &count,
                                &after, &data) == Success &&
            data) {
            // Xlib hands format-32 data back as an array of long even where long is 64 bits, hence
            // the unsigned long pointer.
            if (format == 32)
                values.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
            if (format == 8) values.assign(data, data + count);
            x.Free(data);
        }
        return values;
    }
    std::vector<unsigned long> RootProperty(const char* name, Atom type) {
        return Property(DefaultRootWindow(dpy), name, type);
    }

    // Scans the window manager's client list for the window whose UTF-8 name equals kTitle;
    // returns 0 while no such window is listed.
    Window FindWindow() {
        const Atom utf8 = x.InternAtom(dpy, "UTF8_STRING", False);
        for (unsigned long w : RootProperty("_NET_CLIENT_LIST", XA_WINDOW)) {
            std::vector<unsigned long> name = Property(w, "_NET_WM_NAME", utf8);
            // Property gives one value per byte for format-8 data, so building a string from the
            // values rebuilds the UTF-8 bytes.
            if (std::string(name.begin(), name.end()) == kTitle) return w;
        }
        return 0;
    }

    // Syncs first so that earlier requests and faked keys have reached the server; a failed
    // attribute query returns the all-zero, unmaximised placement.
    Placement Where() {
        x.Sync(dpy, False);
        Placement p;
        XWindowAttributes a{};
        if (!x.GetWindowAttributes(dpy, win, &a)) return p;
        Window child = 0;
        // Translating the client's origin to root coordinates gives its position inside the frame,
        // so a decorated window's y is below the title bar.
        x.TranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &p.x, &p.y, &child);
        p.w = a.width;
        p.h = a.height;
        // Only the vertical flag is checked: maximised here means that atom appears in
        // _NET_WM_STATE.
        const Atom maxV = x.InternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        for (unsigned long s : Property(win, "_NET_WM_STATE", XA_ATOM))
            if (s == maxV) p.maximized = true;
        return p;
    }

    // Waits for the placement to stop changing for a moment.
    Placement Settled() {
        // Takes up to 40 samples 150 ms apart, about 6 s; returns as soon as two samples in a row
        // match, otherwise the last one seen.
        Placement last = Where();
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(150ms);
            Placement now = Where();
            if (now == last) return now;
            last = now;
        }
        return last;
    }

    void Press(KeySym key) {
        // Maps the keysym through the server's current keymap, then sends a press and a release
        // through XTest with no delay; the final sync makes sure both reach the server before the
        // caller goes on.
        const KeyCode code = x.KeysymToKeycode(dpy, key);
        x.FakeKeyEvent(dpy, code, True, 0);
        x.FakeKeyEvent(dpy, code, False, 0);
        x.Sync(dpy, False);
    }
    void PressF11() { Press(XK_F11); }

    // What a taskbar's close item does: asks the window manager to close the
    // window, which sends it WM_DELETE_WINDOW as its close button and Alt+F4 do.
    void AskTheWindowManagerToClose() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = win;
        e.xclient.message_type = x.InternAtom(dpy, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        // In the EWMH spec, source indication 2 marks a pager or taskbar, so the window manager
        // treats the request as a direct user action.
        e.xclient.data.l[1] = 2;  // from a pager or taskbar
        // EWMH requests are sent to the root with the substructure masks so the window manager,
        // which redirects the root, receives them.
        x.SendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        x.Sync(dpy, False);
    }

    // The program's exit status once it ended within the limit, -1 while it still runs.
    int ExitWithin(std::chrono::milliseconds limit) {
        int status = 0;
        // WNOHANG polls without blocking; once waitpid returns app the child is reaped, so app is
        // cleared to keep TearDown from signalling it.
        if (!WaitFor([&] { return waitpid(app, &status, WNOHANG) == app; }, limit)) return -1;
        app = -1;
        // A death by signal maps to 128 plus its number, as a shell reports it; e.g. SIGTERM (15)
        // gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(FullScreen, F11FillsTheScreenAndTheSecondPressRestoresThePlacement) {
    // The lambda stores the found window in win, which every later call to Where reads.
    ASSERT_TRUE(WaitFor([&] { return (win = FindWindow()) != 0; }, 15s)) << "the host window never appeared";
    ASSERT_TRUE(WaitFor([&] { return Where().maximized; }, 10s)) << "the host window did not start maximised";
    // The stable maximised placement that the second F11 must restore exactly.
    const Placement before = Settled();
    // A framed maximised window's client area loses the title bar's height, so a full-height
    // window here would mean it was never decorated.
    EXPECT_LT(before.h, kScreenH) << "a maximised framed window keeps its title bar";

    PressF11();
    auto coversScreen = [&] {
        const Placement p = Where();
        // Full screen means the client area starts at the root's origin and spans all kScreenW by
        // kScreenH pixels, so no frame is left.
        return p.x == 0 && p.y == 0 && p.w == kScreenW && p.h == kScreenH;
    };
    EXPECT_TRUE(WaitFor(coversScreen, 10s)) << "after F11: " << Describe(Where());

    PressF11();
    // Position, size and the maximised flag must all match the placement from before the first
    // F11.
    EXPECT_TRUE(WaitFor([&] { return Where() == before; }, 10s))
        << "before: " << Describe(before) << ", after: " << Describe(Where());

    // The program is expected to end normally with status 0 on SIGTERM rather than die by the
    // signal.
    kill(app, SIGTERM);
    int status = 0;
    waitpid(app, &status, 0);
    app = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// The window manager's close request asks "Voulez-vous vraiment quitter le
// laboratoire ?" instead of ending the program; Return answers "Oui".
TEST_F(FullScreen, TheWindowManagersCloseAsksBeforeQuitting) {
    ASSERT_TRUE(WaitFor([&] { return (win = FindWindow()) != 0; }, 15s)) << "the host window never appeared";
    ASSERT_TRUE(WaitFor([&] { return Where().maximized; }, 10s));
    Settled();
    AskTheWindowManagerToClose();
    // Still running after 2 s shows that the close request opened a question instead of quitting;
    // -1 means the program has not ended.
    EXPECT_EQ(ExitWithin(2s), -1) << "the program ended without asking";
    // If the program did end, it is already reaped and app is cleared, so the answer is not sent.
    if (app < 0) return;
    Press(XK_Return);
    EXPECT_EQ(ExitWithin(10s), 0) << "Return did not answer \"Oui\"";
}

}  // namespace
