/*
 * Tests the desktop integration of .gvl scenes: the quoting of DesktopExecLine, the files
 * AssociateGvl writes (MIME package, desktop entry, mimeapps.list default, icons at every size),
 * how CheckGvlAssociation renews or removes them at start-up, the default-handler lookup, how
 * ExecProgram finds an Exec line's program, and silent failure. The fixture points HOME and the
 * XDG variables into a fresh temporary folder and PATH at a folder that does not exist, restoring
 * PATH afterwards, so each test sees only files it wrote itself.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/association.h"
#include "platform/mime_handler.h"
#include "test_helpers.h"

namespace fs = std::filesystem;

namespace {

std::string ThisExecutable() {
    char buf[PATH_MAX];
    // readlink writes no terminating null, so the string takes exactly the n bytes it returned.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(n));
}

// Quoted only when a reserved character requires it: simple launchers (xdg-open
// under a bare window manager) take the Exec value's first word as the program.
TEST(DesktopExecLine, QuotesAndEscapesOnlyWhatTheDesktopEntryRulesRequire) {
    // From the expected lines: a percent sign is always doubled; '=', '+', ',' and accented
    // letters need no quotes; a space, quote, backslash, dollar, backtick or newline makes the
    // whole path quoted, and inside quotes each quote, backslash, dollar and backtick gets a
    // backslash that is itself doubled, so /opt/a"b gives "/opt/a\\"b" %f and a newline becomes
    // the two characters \n.
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/gravilune", R"(/usr/bin/gravilune %f)"},
        {"/home/élève/build/gravilune", R"(/home/élève/build/gravilune %f)"},
        {"/opt/x=y+z,w/gravilune", R"(/opt/x=y+z,w/gravilune %f)"},
        {"/opt/100%/g", R"(/opt/100%%/g %f)"},
        {"/opt/Mon labo/gravilune", R"("/opt/Mon labo/gravilune" %f)"},
        {"/opt/l'atelier/g", R"("/opt/l'atelier/g" %f)"},
        {"/opt/a\"b", R"("/opt/a\\"b" %f)"},
        {"/opt/a\\b", R"("/opt/a\\\\b" %f)"},
        {"/opt/$HOME`x`", R"("/opt/\\$HOME\\`x\\`" %f)"},
        {"/opt/a b%/g", R"("/opt/a b%%/g" %f)"},
        {"/opt/a\nb", R"("/opt/a\nb" %f)"},
    };
    for (const auto& [exe, line] : cases) EXPECT_EQ(DesktopExecLine(exe), line) << exe;
}

// Every test writes into a throwaway home; the cache tools are kept out of reach.
class Association : public ::testing::Test {
protected:
    fs::path home;
    std::string savedPath;
    void SetUp() override {
        char tmpl[] = "/tmp/gvl-assoc-XXXXXX";
        // mkdtemp replaces the XXXXXX in place and returns tmpl, which home copies before tmpl
        // goes out of scope.
        home = mkdtemp(tmpl);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CURRENT_DESKTOP");
        // The machine's own entries stay out of the look-up; "system" stands for /usr/share.
        setenv("XDG_DATA_DIRS", (home / "system").c_str(), 1);
        // The config directories also point into the home, so etc/mimeapps.list there plays the
        // system-wide list.
        setenv("XDG_CONFIG_DIRS", (home / "etc").c_str(), 1);
        // setenv changes PATH for the whole test process, hence the saved value for TearDown; an
        // unset PATH comes back as empty.
        savedPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    // These default XDG locations hold only while XDG_DATA_HOME and XDG_CONFIG_HOME stay unset, as
    // SetUp leaves them.
    fs::path DesktopFile() { return home / ".local/share/applications/gravilune.desktop"; }
    fs::path MimeApps() { return home / ".config/mimeapps.list"; }
    fs::path SystemEntry() { return home / "system/applications/gravilune.desktop"; }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // What an installed package puts in the system's data folder, for the given program.
    void InstallSystemEntry(const std::string& exe) {
        // Written with the program's own builders, as a Menu entry, into the first XDG_DATA_DIRS
        // folder.
        Write(SystemEntry(), DesktopEntryText(DesktopExecLine(exe), EntryKind::Menu));
    }
};

// PNG dimensions from the header, 0 x 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& p) {
    const std::string bytes = ReadFile(p);
    // A PNG starts with one signature byte and then the letters PNG; the header's width and height
    // are big-endian at bytes 16 and 20, so fewer than 24 bytes cannot hold them.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Folds four bytes high byte first: 00 00 01 00 gives 256.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(Association, WritesTheMimeTypeTheDesktopEntryAndTheDefault) {
    AssociateGvl();
    std::string mime = ReadFile(home / ".local/share/mime/packages/gravilune.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-gravilune-scene\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.gvl\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<comment>Scène Gravilune</comment>"), std::string::npos);
    std::string entry = ReadFile(DesktopFile());
    EXPECT_NE(entry.find("\nExec=" + DesktopExecLine(ThisExecutable()) + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-gravilune-scene;\n"), std::string::npos);
    // With no earlier list the file holds exactly one section and one default.
    EXPECT_EQ(ReadFile(MimeApps()), "[Default Applications]\napplication/x-gravilune-scene=gravilune.desktop;\n");
}

TEST_F(Association, KeepsTheOtherLinesOfMimeappsList) {
    fs::create_directories(MimeApps().parent_path());
    const std::string before =
        "[Added Associations]\n"
        "application/x-gravilune-scene=other.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/plain=editor.desktop;\n"
        "application/x-gravilune-scene = old-gravilune.desktop;\n"
        "image/png=viewer.desktop;\n";
    // The section keeps its place and its other lines; the old default, written with spaces round
    // '=', is replaced in place, and the same type under Added Associations is left alone.
    std::ofstream(MimeApps()) << before;
    AssociateGvl();
    EXPECT_EQ(ReadFile(MimeApps()),
              "[Added Associations]\n"
              "application/x-gravilune-scene=other.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "text/plain=editor.desktop;\n"
              "application/x-gravilune-scene=gravilune.desktop;\n"
              "image/png=viewer.desktop;\n");
    // A file lacking the section and a final newline gains the newline, a blank line, then the new
    // section at the end.
    std::ofstream(MimeApps()) << "[Removed Associations]\ntext/x-c=x.desktop;";
    AssociateGvl();
    EXPECT_EQ(ReadFile(MimeApps()),
              "[Removed Associations]\ntext/x-c=x.desktop;\n\n"
              "[Default Applications]\napplication/x-gravilune-scene=gravilune.desktop;\n");
}

TEST_F(Association, HonoursTheXdgFolders) {
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "conf").c_str(), 1);
    AssociateGvl();
    EXPECT_TRUE(fs::exists(home / "data/applications/gravilune.desktop"));
    EXPECT_TRUE(fs::exists(home / "data/mime/packages/gravilune.xml"));
    EXPECT_TRUE(fs::exists(home / "conf/mimeapps.list"));
    // With both variables set, nothing is created under .local.
    EXPECT_FALSE(fs::exists(home / ".local"));
}

TEST_F(Association, StartUpCheckRenewsOnlyAnEntryForAnotherExecutable) {
    fs::create_directories(DesktopFile().parent_path());
    // An entry whose Exec names another path is stale: the check rewrites it and also writes the
    // default into mimeapps.list.
    std::ofstream(DesktopFile()) << "[Desktop Entry]\nExec=\"/old/place/gravilune\" %f\n";
    CheckGvlAssociation();
    EXPECT_NE(ReadFile(DesktopFile()).find("Exec=" + DesktopExecLine(ThisExecutable())), std::string::npos);
    EXPECT_TRUE(fs::exists(MimeApps()));

    // Already naming this program: the user's own edits stay.
    std::ofstream(DesktopFile(), std::ios::app) << "Icon=mine\n";
    CheckGvlAssociation();
    EXPECT_NE(ReadFile(DesktopFile()).find("Icon=mine"), std::string::npos);
}

TEST_F(Association, TheEntryAndTheSceneTypeNameIconsInstalledAtEverySize) {
    AssociateGvl();
    EXPECT_NE(ReadFile(DesktopFile()).find("\nIcon=gravilune\n"), std::string::npos);
    EXPECT_NE(ReadFile(home / ".local/share/mime/packages/gravilune.xml")
                  .find("<icon name=\"application-x-gravilune-scene\"/>"),
              std::string::npos);
    const fs::path theme = home / ".local/share/icons/hicolor";
    // Both the program's icon and the scene type's icon are checked at each size by reading the
    // PNG header.
    for (uint32_t size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const fs::path folder = theme / (std::to_string(size) + "x" + std::to_string(size));
        EXPECT_EQ(PngSize(folder / "apps/gravilune.png"), std::make_pair(size, size));
        EXPECT_EQ(PngSize(folder / "mimetypes/application-x-gravilune-scene.png"), std::make_pair(size, size));
    }
    // Icons removed since come back at the next start.
    fs::remove_all(theme);
    CheckGvlAssociation();
    EXPECT_EQ(PngSize(theme / "256x256/apps/gravilune.png"), std::make_pair(256u, 256u));
    // So does the icon of an entry written before the program had one.
    Write(DesktopFile(), "[Desktop Entry]\nExec=" + DesktopExecLine(ThisExecutable()) +
                             "\nMimeType=application/x-gravilune-scene;\nNoDisplay=true\n");
    CheckGvlAssociation();
    EXPECT_NE(ReadFile(DesktopFile()).find("\nIcon=gravilune\n"), std::string::npos);
}

TEST_F(Association, AnInstalledCopyWhoseSystemEntryOpensScenesWritesNothing) {
    InstallSystemEntry(ThisExecutable());
    // The system entry's Exec already names this executable, so neither the check nor a save
    // creates anything under the home.
    CheckGvlAssociation();
    AssociateGvl();  // what saving a scene does
    EXPECT_FALSE(fs::exists(home / ".local"));
    EXPECT_FALSE(fs::exists(MimeApps()));

    // A build-folder copy's hidden entry, left from before the installation, would
    // hide the installed one from the menus: the installed copy removes it.
    Write(DesktopFile(), DesktopEntryText(DesktopExecLine("/home/prof/gravilune/build/gravilune"), EntryKind::Handler));
    Write(MimeApps(), "[Default Applications]\napplication/x-gravilune-scene=gravilune.desktop;\n");
    // Afterwards the user entry is gone, and the id gravilune.desktop still named in mimeapps.list
    // now resolves to the system entry.
    CheckGvlAssociation();
    EXPECT_FALSE(fs::exists(DesktopFile()));
    EXPECT_EQ(DefaultHandlerEntry(kGvlMimeType), SystemEntry().string());
}

TEST_F(Association, ACopyTheSystemEntryDoesNotRunRegistersItself) {
    InstallSystemEntry("/usr/bin/gravilune");  // another copy is installed; this one runs from its build folder
    // The system entry runs /usr/bin/gravilune, not this test binary, so the check writes a user
    // entry of the same id, which the lookup then prefers.
    CheckGvlAssociation();
    EXPECT_NE(ReadFile(DesktopFile()).find("Exec=" + DesktopExecLine(ThisExecutable())), std::string::npos);
    EXPECT_EQ(DefaultHandlerEntry(kGvlMimeType), DesktopFile().string());

    // Another program the user chose for scenes is replaced, as a start has always done.
    Write(home / ".local/share/applications/viewer.desktop", "[Desktop Entry]\nExec=/bin/true %f\n");
    Write(MimeApps(), "[Default Applications]\napplication/x-gravilune-scene=viewer.desktop;\n");
    // A default pointing at another program is overwritten back to this one.
    CheckGvlAssociation();
    EXPECT_EQ(DefaultHandlerEntry(kGvlMimeType), DesktopFile().string());
}

// The mime-apps rules, case by case: which entry opens scenes.
TEST_F(Association, TheHandlerIsLookedUpAsTheDesktopDoes) {
    const std::string type = kGvlMimeType;
    const std::string listing = "[Desktop Entry]\nExec=/bin/true %f\nMimeType=text/plain;" + type + ";\n";
    const fs::path user = home / ".local/share/applications", system = home / "system/applications";
    Write(system / "b.desktop", listing);
    Write(system / "a.desktop", listing);
    Write(system / "c.desktop", "[Desktop Entry]\nExec=/bin/true %f\n");
    // Without any list: the first entry listing the type, by name.
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "a.desktop").string());
    // A user-level entry of the same id with Hidden=true hides the system a.desktop, leaving b.
    Write(user / "a.desktop", "[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "b.desktop").string()) << "a hidden entry is deleted";

    // A list in the data folder's applications directory names c, which wins although c's own
    // entry lists no types.
    Write(home / "system/applications/mimeapps.list", "[Default Applications]\n" + type + "=c.desktop;\n");
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "c.desktop").string());
    // A system config list only adds b, so the data folder's default c still holds.
    Write(home / "etc/mimeapps.list", "[Added Associations]\n" + type + "=b.desktop;\n");
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "c.desktop").string()) << "defaults come before added ones";
    // The user's list is tried in order: missing.desktop has no file, a is hidden, so b is chosen.
    Write(MimeApps(), "[Default Applications]\n" + type + "=missing.desktop;a.desktop;b.desktop;\n");
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "b.desktop").string()) << "absent and hidden ids are skipped";
    // A desktop-specific list counts only when XDG_CURRENT_DESKTOP names that desktop, which is
    // still unset here.
    Write(home / ".config/openbox-mimeapps.list", "[Default Applications]\n" + type + "=c.desktop;\n");
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "b.desktop").string());
    // The OpenBox component, matched in lower case, puts openbox-mimeapps.list ahead of the user's
    // plain list, so c wins.
    setenv("XDG_CURRENT_DESKTOP", "X-Generic:OpenBox", 1);
    EXPECT_EQ(DefaultHandlerEntry(type), (system / "c.desktop").string()) << "the desktop's own list first";
}

TEST_F(Association, TheProgramOfAnExecLineIsFoundAsLaunchersFindIt) {
    // Each name must survive the round trip: the built Exec line, read back through
    // DesktopEntryValue and parsed by ExecProgram, gives the same path despite spaces, quotes,
    // dollar, backtick, percent and backslash.
    for (const char* name : {"gravilune", "Mon labo", "l'a\"t$`e%lier\\x"}) {
        const fs::path exe = home / name / "gravilune";
        Write(exe, "");
        fs::permissions(exe, fs::perms::owner_all);
        const std::string entry = "[Desktop Entry]\nExec=" + DesktopExecLine(exe.string()) + "\n";
        EXPECT_EQ(ExecProgram(DesktopEntryValue(entry, "Exec")), exe.string()) << name;
    }
    // PATH now holds only the folder named gravilune, so the bare word resolves to the file inside
    // it and an unknown name gives an empty string.
    setenv("PATH", (home / "gravilune").c_str(), 1);
    EXPECT_EQ(ExecProgram("gravilune %f"), (home / "gravilune/gravilune").string())
        << "a bare name is looked up in PATH";
    EXPECT_EQ(ExecProgram("absent %f"), "");
}

TEST_F(Association, FailuresAreSilent) {
    // With HOME unset both calls must simply return; then a plain file named .local blocks the
    // folders beneath it, and no mimeapps.list results.
    unsetenv("HOME");
    AssociateGvl();
    CheckGvlAssociation();
    setenv("HOME", home.c_str(), 1);
    std::ofstream(home / ".local") << "a file where a folder should be";
    AssociateGvl();
    EXPECT_FALSE(fs::exists(MimeApps()));
}

}  // namespace
