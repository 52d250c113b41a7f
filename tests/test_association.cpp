#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/association.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ThisExecutable() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(n));
}

TEST(DesktopExecLine, QuotesAndEscapesByTheDesktopEntryRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/gravilune", R"("/usr/bin/gravilune" %f)"},
        {"/opt/Mon labo/gravilune", R"("/opt/Mon labo/gravilune" %f)"},
        {"/opt/a\"b", R"("/opt/a\\"b" %f)"},
        {"/opt/a\\b", R"("/opt/a\\\\b" %f)"},
        {"/opt/$HOME`x`", R"("/opt/\\$HOME\\`x\\`" %f)"},
        {"/opt/100%/g", R"("/opt/100%%/g" %f)"},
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
        home = mkdtemp(tmpl);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        savedPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    fs::path DesktopFile() { return home / ".local/share/applications/gravilune.desktop"; }
    fs::path MimeApps() { return home / ".config/mimeapps.list"; }
};

TEST_F(Association, WritesTheMimeTypeTheDesktopEntryAndTheDefault) {
    AssociateGvl();
    std::string mime = ReadFile(home / ".local/share/mime/packages/gravilune.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-gravilune-scene\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.gvl\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<comment>Scène Gravilune</comment>"), std::string::npos);
    std::string entry = ReadFile(DesktopFile());
    EXPECT_NE(entry.find("\nExec=" + DesktopExecLine(ThisExecutable()) + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-gravilune-scene;\n"), std::string::npos);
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
    EXPECT_FALSE(fs::exists(home / ".local"));
}

TEST_F(Association, StartUpCheckRenewsOnlyAnEntryForAnotherExecutable) {
    fs::create_directories(DesktopFile().parent_path());
    std::ofstream(DesktopFile()) << "[Desktop Entry]\nExec=\"/old/place/gravilune\" %f\n";
    CheckGvlAssociation();
    EXPECT_NE(ReadFile(DesktopFile()).find("Exec=" + DesktopExecLine(ThisExecutable())), std::string::npos);
    EXPECT_TRUE(fs::exists(MimeApps()));

    // Already naming this program: the user's own edits stay.
    std::ofstream(DesktopFile(), std::ios::app) << "Icon=mine\n";
    CheckGvlAssociation();
    EXPECT_NE(ReadFile(DesktopFile()).find("Icon=mine"), std::string::npos);
}

TEST_F(Association, FailuresAreSilent) {
    unsetenv("HOME");
    AssociateGvl();
    CheckGvlAssociation();
    setenv("HOME", home.c_str(), 1);
    std::ofstream(home / ".local") << "a file where a folder should be";
    AssociateGvl();
    EXPECT_FALSE(fs::exists(MimeApps()));
}

}  // namespace
