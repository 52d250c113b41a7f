// The lesson tools in the real program, through headless scripts: the
// measurements file read back against the dump, an export that cannot be
// written, and the dump lines of the Monitor's graph, following and the orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"
#include "test_helpers.h"

namespace {

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = line.find(sep, at)) != std::string::npos; at = end + 1)
        out.push_back(line.substr(at, end - at));
    out.push_back(line.substr(at));
    return out;
}

double Number(std::string cell) {
    for (char& c : cell)
        if (c == ',') c = '.';
    return std::strtod(cell.c_str(), nullptr);
}

class LessonHeadless : public HeadlessRun {
protected:
    // The text after "KEY " on the dump's first line with that key.
    std::string Line(const std::string& dump, const std::string& key) const {
        std::istringstream in(ReadFile(P(dump)));
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
        ADD_FAILURE() << "no line " << key;
        return "";
    }
    std::vector<std::string> Lines(const std::string& dump, const std::string& key) const {
        std::vector<std::string> out;
        std::istringstream in(ReadFile(P(dump)));
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + " ", 0) == 0) out.push_back(line.substr(key.size() + 1));
        return out;
    }
    // A Sun of 5000 at the origin and a planet of 1 at (200, 0) on a circle
    // (G = 2000, no softening), seen at zoom 1 centred on the origin.
    void WriteOrbitScene(const std::string& name) const {
        const double v = std::sqrt(2000.0 * 5001 / 200);
        std::ofstream(P(name)) << std::setprecision(17)
                               << "GVLSCENE 1\nINFO 2 0\n"
                                  "PARAMS 1 0 0 0 0 0 0 2 2000 400 20000 800 0.4 0.8 0 1 1200 800\n"
                                  "CAM 0 0 1\nSHOW 0 0 1 1 1 1 120 1.2 0.7\nSIM 0 3\n"
                                  "B 1 0 0 0 0 5000 0 20 0 0 0 -1 0 Soleil\n"
                                  "B 2 200 0 0 "
                               << v << " 1 0 2 0 0 0 -1 0 \n";
    }
};

// The export of a paused run: one row per snapshot and a last row that is the
// dumped world, to the last bit; bodies by name, or "corps ID" without one.
TEST_F(LessonHeadless, TheMeasurementsFileReadsBackAsTheDump) {
    RunOk("dump before.txt\ncmd 102\nframes 30\ncmd 1\nframes 1\ncmd 20\ndump after.txt\n");
    EXPECT_EQ(Line("before.txt", "lastExport"), "0 ");
    const std::string result = Line("after.txt", "lastExport");
    ASSERT_EQ(result.substr(0, 2), "1 ");
    const std::string path = result.substr(2);
    EXPECT_NE(path.find("/home/Documents/Gravilune/Mesures/"), std::string::npos) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".csv");

    const std::string text = ReadFile(path);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<std::string> rows = Split(text.substr(3, text.size() - 5), '\n');
    for (std::string& row : rows)
        if (!row.empty() && row.back() == '\r') row.pop_back();
    EXPECT_EQ(rows[0].rfind("Historique des mesures depuis t = 0 s", 0), 0u) << rows[0];
    while (!rows.empty() && rows[0].rfind("t (s);", 0) != 0) rows.erase(rows.begin());  // the header lines
    const size_t snapshots = std::stoul(Line("after.txt", "hist"));
    ASSERT_EQ(rows.size(), snapshots + 2) << "the column row, every snapshot and the world now";
    EXPECT_EQ(Split(rows[1], ';')[0], "0") << "the oldest snapshot starts the scene";

    const std::vector<std::string> header = Split(rows[0], ';');
    const std::vector<std::string> last = Split(rows.back(), ';');
    ASSERT_EQ(header.size(), last.size());
    EXPECT_NEAR(Number(last[0]), std::strtod(Line("after.txt", "t").c_str(), nullptr), 1e-9);
    EXPECT_EQ(Number(last[3]), Number(last[1]) + Number(last[2]));
    const std::vector<std::string> bodies = Lines("after.txt", "body");
    ASSERT_GE(bodies.size(), 2u);
    for (const std::string& body : bodies) {
        const std::vector<std::string> v = Split(body, ' ');
        std::string name = body;
        for (int i = 0; i < 13; ++i) name = name.substr(name.find(' ') + 1);
        if (name.empty()) name = "corps " + v[0];
        size_t col = 0;
        while (col < header.size() && header[col] != "x " + name + " (px)") ++col;
        ASSERT_LT(col + 3, header.size()) << "no column for " << name;
        EXPECT_EQ(header[col + 3], "vy " + name + " (px/s)");
        EXPECT_EQ(header[col + 4], "m " + name);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Number(last[col + k]), std::strtod(v[1 + k].c_str(), nullptr)) << name << " value " << k;
    }
}

// "Mesures" is taken by a file: the export fails, says so in a message box,
// and leaves the world and its history as they were.
TEST_F(LessonHeadless, AnExportThatCannotBeWrittenShowsAMessageAndLosesNothing) {
    std::filesystem::create_directories(dir / "home/Documents/Gravilune");
    std::ofstream(P("home/Documents/Gravilune/Mesures")) << "a file, not a folder";
    RunOk("cmd 103\nframes 10\ncmd 1\nframes 1\ndump before.txt\ncmd 20\ndump after.txt\n");
    const std::string result = Line("after.txt", "lastExport");
    EXPECT_EQ(result.substr(0, 2), "0 ");
    EXPECT_NE(result.find("/Mesures/"), std::string::npos);
    EXPECT_EQ(Line("after.txt", "modal"), "1 0 Exporter les mesures");
    EXPECT_EQ(Lines("after.txt", "body"), Lines("before.txt", "body"));
    EXPECT_EQ(Line("after.txt", "hist"), Line("before.txt", "hist"));
}

// The drift on its logarithmic scale, from the menu command and in scripts, at both default
// layouts: the plot lies in the Monitor, spans the run in simulated time, and stands still
// while paused.
TEST_F(LessonHeadless, TheGraphLineGivesThePlotAndItsSpanAtBothLayouts) {
    for (const char* size : {"1280x772", "1024x740"}) {
        SCOPED_TRACE(size);
        const HeadlessResult r = RunScript(
            "cmd 33\nframes 120\ndump run.txt\nkey space\nframes 60\ndump paused.txt\n"
            "cmd 33\nframes 1\ndump linear.txt\n",
            std::string("--size ") + size);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::vector<std::string> g = Split(Line("run.txt", "graph"), ' ');
        ASSERT_EQ(g.size(), 8u);
        EXPECT_EQ(g[0], "1") << "the drift";
        EXPECT_EQ(g[7], "1") << "on the logarithmic scale";
        const std::vector<std::string> monitor = Split(Lines("run.txt", "win")[2], ' ');
        ASSERT_EQ(monitor[1], "1") << "the Monitor is open";
        EXPECT_GE(std::stoi(g[1]), std::stoi(monitor[4]));
        EXPECT_GE(std::stoi(g[2]), std::stoi(monitor[5]));
        EXPECT_LE(std::stoi(g[3]), std::stoi(monitor[6]));
        EXPECT_LE(std::stoi(g[4]), std::stoi(monitor[7]));
        EXPECT_GT(std::stoi(g[4]) - std::stoi(g[2]), 60);
        EXPECT_EQ(g[6], Line("run.txt", "t")) << "the span ends now, in simulated seconds";
        EXPECT_EQ(Line("paused.txt", "running"), "0");
        EXPECT_EQ(Line("paused.txt", "graph"), Line("run.txt", "graph")) << "frozen while paused";
        EXPECT_EQ(Split(Line("linear.txt", "graph"), ' ')[7], "0");
    }
}

TEST_F(LessonHeadless, TheDumpShowsTheGraphFollowingAndTheSelectedOrbit) {
    WriteOrbitScene("orbit.gvl");
    // The planet sits at (200, 0): on screen at the viewport's centre + 200 px.
    RunOk(
        "dump start.txt\nopen orbit.gvl\nframes 1\nclick 668 395\nframes 1\ndump selected.txt\n"
        "cmd 23\ncmd 22\ncmd 21\ndump modes.txt\ncmd 21\ncmd 23\ndump off.txt\n");
    EXPECT_EQ(Line("start.txt", "monitorGraph"), "0");
    EXPECT_EQ(Line("start.txt", "follow"), "0");
    EXPECT_EQ(Line("start.txt", "orbit"), "0 0 0 0 0") << "nothing selected";

    EXPECT_EQ(Line("selected.txt", "selId"), "2");
    const std::vector<std::string> orbit = Split(Line("selected.txt", "orbit"), ' ');
    ASSERT_EQ(orbit.size(), 5u);
    EXPECT_EQ(orbit[0], "1");
    EXPECT_NEAR(std::stod(orbit[1]), 200, 1e-6);
    EXPECT_NEAR(std::stod(orbit[2]), 0, 1e-6);
    EXPECT_NEAR(std::stod(orbit[3]), 5.619289883937828, 1e-6);

    EXPECT_EQ(Line("modes.txt", "monitorGraph"), "1");
    EXPECT_EQ(Line("modes.txt", "follow"), "1") << "the centre of mass, then the selection";
    EXPECT_EQ(Split(Lines("modes.txt", "win")[2], ' ')[1], "1") << "the drift opens the Monitor";
    EXPECT_EQ(Line("off.txt", "monitorGraph"), "0");
    EXPECT_EQ(Line("off.txt", "follow"), "0");
}

}  // namespace
