// The Laboratory window in the real program, driven by headless scripts on the
// default 1280 x 772 desktop: the window is at (4, 4, 932, 740) and its
// viewport at (12, 81, 924, 710), centred on (468, 395.5).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"

namespace {

constexpr double kCx = 468, kCy = 395.5;

// One dump: the values of each line, by key (repeated keys kept in order).
using Dump = std::multimap<std::string, std::vector<double>>;

class LabHeadless : public HeadlessRun {
protected:
    void Run(const std::string& script) { RunOk(script); }

    Dump Read(const std::string& name) const {
        Dump d;
        std::ifstream in(P(name));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string key, word;
            words >> key;
            std::vector<double> values;
            while (words >> word) values.push_back(std::strtod(word.c_str(), nullptr));
            d.emplace(key, values);
        }
        return d;
    }
    static std::vector<double> One(const Dump& d, const std::string& key) {
        const auto it = d.find(key);
        return it == d.end() ? std::vector<double>{} : it->second;
    }
    // body ID X Y VX VY M Q R BLACKHOLE MANUALSIZE FIXED COLOR STYLE NAME
    static std::vector<std::vector<double>> Bodies(const Dump& d) {
        std::vector<std::vector<double>> out;
        for (auto [it, end] = d.equal_range("body"); it != end; ++it) out.push_back(it->second);
        return out;
    }
};

// A left drag from (x0, y) to (x1, y) over three frames.
std::string Drag(int x0, int x1, int y) {
    std::ostringstream s;
    s << "move " << x0 << ' ' << y << "\ndown left\nframes 1\nmove " << x1 << ' ' << y
      << "\nframes 1\nup left\nframes 1\n";
    return s.str();
}

TEST_F(LabHeadless, SlingshotLaunchesAndShortDragIsAClick) {
    // Time stopped, so that the history records only the creations.
    Run("cmd 100\nkey space\nframes 1\n" + Drag(400, 500, 400) + Drag(700, 705, 400) + "dump a.txt\n");
    const Dump d = Read("a.txt");
    const double zoom = One(d, "cam").at(2);
    const auto bodies = Bodies(d);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NEAR(bodies[0][1], (400 - kCx) / zoom, 1e-9) << "the body starts under the press";
    EXPECT_NEAR(bodies[0][3], -200 / zoom, 1e-9) << "100 px of stretch: speed 200 at zoom 1, away from the mouse";
    EXPECT_EQ(bodies[0][4], 0);
    EXPECT_EQ(bodies[1][3], 0) << "5 px is a click: the body stays at rest";
    EXPECT_EQ(bodies[1][4], 0);
    EXPECT_EQ(One(d, "selId").at(0), bodies[1][0]);
    EXPECT_EQ(One(d, "hist").at(0), 2) << "one snapshot before each creation";
}

TEST_F(LabHeadless, StepButtonsAndTheirStates) {
    // Space between frames stops time without running a frame: the history stays empty.
    Run("cmd 100\nkey space\nclick 114 62\nframes 1\ndump empty.txt\n"
        "click 180 62\nframes 2\ndump stepped.txt\nframes 3\ndump still.txt\n"
        "click 114 62\nframes 1\ndump back.txt\n");
    const Dump empty = Read("empty.txt"), stepped = Read("stepped.txt"), still = Read("still.txt"),
               back = Read("back.txt");
    EXPECT_EQ(One(empty, "hist").at(0), 0) << "\"Pas arrière\" is disabled on an empty history";
    EXPECT_EQ(One(empty, "t").at(0), 0);
    EXPECT_NEAR(One(stepped, "t").at(0), 1.0 / 60, 1e-12) << "\"Pas\" advances exactly one frame";
    EXPECT_EQ(One(stepped, "hist").at(0), 1);
    EXPECT_EQ(One(still, "t").at(0), One(stepped, "t").at(0));
    EXPECT_EQ(One(still, "running").at(0), 0);
    EXPECT_EQ(One(back, "t").at(0), 0) << "and \"Pas arrière\" returns over it";
    EXPECT_EQ(One(back, "hist").at(0), 0);
}

TEST_F(LabHeadless, EraserClearsTheSelection) {
    // Create a body (selected), choose "Gomme" and click it.
    Run("cmd 100\nframes 1\n" + Drag(400, 400, 300) + "click 553 62\nframes 1\nclick 400 300\nframes 1\ndump a.txt\n");
    const Dump d = Read("a.txt");
    EXPECT_TRUE(Bodies(d).empty());
    EXPECT_EQ(One(d, "selId").at(0), 0);
    EXPECT_EQ(One(d, "tool").at(0), 3);
}

TEST_F(LabHeadless, WheelAtTheViewportCornerKeepsItsWorldPoint) {
    Run("cmd 100\nframes 1\ndump before.txt\nmove 12 81\nwheel 360\nframes 1\ndump after.txt\n");
    const auto before = One(Read("before.txt"), "cam"), after = One(Read("after.txt"), "cam");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NEAR(after[2], before[2] * std::pow(1.0015, 360), 1e-9);
    const auto worldAt = [](const std::vector<double>& cam, double sx, double sy) {
        return std::pair{(sx - kCx) / cam[2] + cam[0], (sy - kCy) / cam[2] + cam[1]};
    };
    EXPECT_NEAR(worldAt(after, 12, 81).first, worldAt(before, 12, 81).first, 1e-9);
    EXPECT_NEAR(worldAt(after, 12, 81).second, worldAt(before, 12, 81).second, 1e-9);
}

}  // namespace
