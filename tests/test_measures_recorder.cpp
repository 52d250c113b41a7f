// "Enregistrer les mesures": the rows written while time runs are the state of the
// world at those instants (checked against an independent run of the same world),
// on the step grid, across a change of G and a merge; the file stops at its size
// limit and a refused write is told in French without stopping the laboratory.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/input_events.h"
#include "desktop/commands.h"
#include "documents/builtin.h"
#include "documents/measures_export.h"
#include "documents/measures_recorder.h"
#include "platform/posix_env.h"
#include "scenes/measures_csv.h"
#include "session/time_step.h"
#include "test_desktop_fixture.h"
#include "test_helpers.h"

namespace {

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ';')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

double Cell(std::string cell) {
    for (char& c : cell)
        if (c == ',') c = '.';
    return std::strtod(cell.c_str(), nullptr);
}

// The rows of a measurements file, split into cells, after its column row.
struct CsvFile {
    std::vector<std::string> header;  // the lines before the rows, the column row last
    std::vector<std::vector<std::string>> rows;
};

CsvFile ReadCsv(const std::wstring& path) {
    const std::string text = ReadFile(NarrowPath(path)).substr(3);
    CsvFile csv;
    bool inRows = false;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = text.substr(at, end - at);
        if (inRows)
            csv.rows.push_back(SplitCells(line));
        else
            csv.header.push_back(line);
        inRows = inRows || line.rfind("t (s);", 0) == 0;
    }
    return csv;
}

Body MakeBody(int32_t id, double x, double y, double vx, double vy, double m, const wchar_t* name) {
    Body b;
    b.id = id;
    b.x = x, b.y = y, b.vx = vx, b.vy = vy, b.m = m;
    SetBodyName(b, name);
    ApplyRadiusRule(b);
    return b;
}

class RecorderTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // A star, a stone falling into it (merged within a fifth of a second) and a planet in orbit.
        world.bodies = {MakeBody(1, 0, 0, 0, 0, 1000, L"Étoile"), MakeBody(2, 30, 0, 0, 0, 1, L"Pierre"),
                        MakeBody(3, 300, 0, 0, -std::sqrt(2000.0 * 1000 / 300), 10, L"Planète")};
        world.nextId = 4;
        world.t = 0;
        snapHistory.hist.clear();
        lab.running = true;
    }
    static void RunFrames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) AdvanceTime();
    }
};

// Every row is the world at its instant, as a second run of the same world gives it
// step by step: positions, velocities and masses bit for bit, the energies and the drift
// under the laws then in force (G changes half-way, the stone merges early on).
TEST_F(RecorderTest, RowsAreTheStateAtTheirInstantsAcrossAChangeOfGAndAMerge) {
    World replay = world;
    ASSERT_TRUE(StartRecording(0.05));
    RunFrames(60);
    world.G = 3000;
    RunFrames(60);
    StopRecording();
    ASSERT_FALSE(recorder.on);
    ASSERT_EQ(platform.offeredFiles.size(), 1u);  // a page downloads it
    EXPECT_EQ(platform.offeredFiles[0], recorder.path);

    const CsvFile csv = ReadCsv(recorder.path);
    ASSERT_EQ(csv.rows.size(), 41u) << "t = 0 and every 0,05 s up to 2 s";
    EXPECT_EQ(recorder.rows, 41);
    EXPECT_EQ(csv.header.back(),
              "t (s);Ec (masse·px²/s²);Ep (masse·px²/s²);E (masse·px²/s²);Dérive (%);"
              "x Étoile (px);y Étoile (px);vx Étoile (px/s);vy Étoile (px/s);m Étoile;"
              "x Pierre (px);y Pierre (px);vx Pierre (px/s);vy Pierre (px/s);m Pierre;"
              "x Planète (px);y Planète (px);vx Planète (px/s);vy Planète (px/s);m Planète");

    const double dt = StepTime(1);
    double e0 = 0;
    size_t row = 0;
    bool merged = false;
    const auto check = [&](int64_t steps) {
        const double t = double(steps) * dt;
        if (row >= csv.rows.size() || std::abs(t - 0.05 * double(row)) > dt / 2) return;
        const std::vector<std::string>& cells = csv.rows[row];
        ASSERT_EQ(cells.size(), 5u + 15u);
        EXPECT_EQ(cells[0], CsvTime(0.05 * double(row))) << "row " << row;
        double ek, ep, L, px, py, mass;
        replay.energy(ek, ep, L, px, py, mass);
        if (row == 0) e0 = ek + ep;
        EXPECT_EQ(cells[1], CsvNumber(ek)) << "row " << row;
        EXPECT_EQ(cells[2], CsvNumber(ep)) << "row " << row;
        EXPECT_EQ(cells[3], CsvNumber(ek + ep)) << "row " << row;
        EXPECT_EQ(cells[4], CsvNumber((ek + ep - e0) / std::abs(e0) * 100)) << "row " << row;
        for (int32_t id = 1; id <= 3; ++id) {
            const Body* b = FindBody(replay, id);
            const size_t at = 5 + 5 * size_t(id - 1);
            if (!b) {
                merged = true;
                for (size_t k = 0; k < 5; ++k) EXPECT_EQ(cells[at + k], "") << "row " << row;
                continue;
            }
            const double expected[] = {b->x, b->y, b->vx, b->vy, b->m};
            for (size_t k = 0; k < 5; ++k) EXPECT_EQ(cells[at + k], CsvNumber(expected[k])) << "row " << row;
        }
        ++row;
    };
    int64_t steps = 0;
    check(steps);
    for (int32_t frame = 0; frame < 120; ++frame) {
        if (frame == 60) {
            replay.G = 3000;
            double ek, ep, L, px, py, mass;
            replay.energy(ek, ep, L, px, py, mass);
            e0 = ek + ep;  // the laws changed: the drift starts again from here
        }
        for (int32_t i = 0; i < SubSteps(1); ++i) {
            replay.step(dt);
            check(++steps);
        }
    }
    EXPECT_EQ(row, csv.rows.size());
    EXPECT_TRUE(merged);
    EXPECT_EQ(Cell(csv.rows.back()[9]), 1001) << "the star took the stone's mass";
}

// Rows fall on the multiples of the interval whatever time the recording starts at; once
// a faster time changes the step, at the first step past each multiple; always on the step grid.
TEST_F(RecorderTest, TheTimeColumnStaysOnTheStepGrid) {
    RunFrames(7);  // t = 7/60: a start off the interval's multiples
    ASSERT_TRUE(StartRecording(0.1));
    RunFrames(30);
    world.timeScale = 3;  // from t = 37/60, 10 steps of 1/200 s a frame
    RunFrames(40);
    StopRecording();
    const CsvFile csv = ReadCsv(recorder.path);
    ASSERT_EQ(csv.rows.size(), 26u);  // the start, then 0,2 to 2,6
    EXPECT_EQ(csv.rows[0][0], CsvTime(7.0 / 60));
    const double change = 37.0 / 60, dt = 0.005;
    for (size_t k = 1; k < csv.rows.size(); ++k) {
        const double due = 0.1 * double(k + 1), t = Cell(csv.rows[k][0]);
        if (due < change) {
            EXPECT_EQ(csv.rows[k][0], CsvTime(due)) << k;
            continue;
        }
        const double steps = std::round((t - change) / dt);
        EXPECT_EQ(csv.rows[k][0], CsvTime(change + steps * dt)) << k;
        EXPECT_GE(t, due - 1e-9) << k;
        EXPECT_LT(t, due + dt) << k;
    }
    EXPECT_EQ(csv.rows.back()[0], "2,601666667");
}

// At its size limit the recording ends, says so, and leaves whole rows only.
TEST_F(RecorderTest, AtTheSizeLimitTheRecordingEndsWithAMessage) {
    ASSERT_TRUE(StartRecording(0.05));
    const uint64_t header = recorder.bytes;
    recorder.capBytes = header + 1500;
    RunFrames(120);
    EXPECT_FALSE(recorder.on);
    ASSERT_TRUE(modal.open);
    EXPECT_NE(modal.text.find(L"taille maximale"), std::wstring::npos);
    const uint64_t size = std::filesystem::file_size(NarrowPath(recorder.path));
    EXPECT_LE(size, recorder.capBytes);
    EXPECT_EQ(size, recorder.bytes);
    const CsvFile csv = ReadCsv(recorder.path);
    EXPECT_EQ(int64_t(csv.rows.size()), recorder.rows);
    for (const auto& cells : csv.rows) EXPECT_EQ(cells.size(), 20u);
    EXPECT_EQ(platform.offeredFiles.size(), 1u);
}

// A file that cannot be made, or that disappears while written, is told in French; the
// rows written stay, and the laboratory runs on.
TEST_F(RecorderTest, ARefusedWriteIsToldAndTheLaboratoryRunsOn) {
    ASSERT_TRUE(StartRecording(0.05));
    RunFrames(30);
    const std::wstring path = recorder.path;
    const std::string before = ReadFile(NarrowPath(path));
    const std::filesystem::path kept = NarrowPath(path) + ".kept";
    std::filesystem::rename(NarrowPath(path), kept);
    RunFrames(10);
    EXPECT_FALSE(recorder.on);
    ASSERT_TRUE(modal.open);
    EXPECT_NE(modal.text.find(L"Impossible d'écrire dans le fichier"), std::wstring::npos);
    EXPECT_NE(modal.text.find(path), std::wstring::npos);
    EXPECT_FALSE(std::filesystem::exists(NarrowPath(path))) << "never made again";
    EXPECT_EQ(std::filesystem::file_size(kept), before.size());
    EXPECT_TRUE(lab.running);
    const double t = world.t;
    RunFrames(1);
    EXPECT_GT(world.t, t);

    AnswerModal(true);
    const std::string folder = NarrowPath(MeasuresDir());
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "a file, not a folder";
    EXPECT_FALSE(StartRecording(0.1));
    EXPECT_FALSE(recorder.on);
    ASSERT_TRUE(modal.open);
    EXPECT_NE(modal.text.find(L"Impossible de créer le fichier"), std::wstring::npos);
}

// The command asks for the interval in a box the keyboard fills: a value out of range is
// refused there, Return starts, the command again stops; a new scene ends the recording.
TEST_F(RecorderTest, TheCommandAsksTheIntervalAndANewSceneEndsTheRecording) {
    RunCmd(kCmdRecordMeasures);
    ASSERT_TRUE(modal.open);
    EXPECT_EQ(modal.kind, kModalNumber);
    for (wchar_t c : std::wstring(L"20")) OnChar(c);
    Frame();
    OnKeyDown(kKeyReturn);
    EXPECT_FALSE(recorder.on);
    ASSERT_TRUE(modal.open);
    EXPECT_NE(modal.text.find(L"Valeur refusée"), std::wstring::npos);
    for (wchar_t c : std::wstring(L"\b\b0,5\r")) OnChar(c);
    Frame();
    ASSERT_TRUE(recorder.on);
    EXPECT_FALSE(modal.open);
    EXPECT_EQ(recorder.interval, 0.5);
    EXPECT_TRUE(FindCommand(kCmdRecordMeasures)->ticked());

    LoadScene(2);
    EXPECT_FALSE(recorder.on);
    ASSERT_TRUE(modal.open);
    EXPECT_NE(modal.text.find(L"une autre scène"), std::wstring::npos);
    AnswerModal(true);

    RunCmd(kCmdRecordMeasures);
    OnKeyDown(kKeyReturn);  // the interval proposed is the last one chosen
    ASSERT_TRUE(recorder.on);
    EXPECT_EQ(recorder.interval, 0.5);
    RunCmd(kCmdRecordMeasures);
    EXPECT_FALSE(recorder.on);
    EXPECT_FALSE(FindCommand(kCmdRecordMeasures)->ticked());
}

// The export's rows keep the energies of their own instants: a row from before a change
// of G is not measured again with the new G.
TEST_F(RecorderTest, ExportedRowsBeforeAChangeOfGKeepTheirEnergies) {
    RunFrames(30);
    const Snap early = snapHistory.hist.front();
    world.G = 500;
    RunFrames(30);
    ASSERT_TRUE(ExportMeasures());
    const CsvFile csv = ReadCsv(measuresExport.lastExportPath);
    ASSERT_EQ(csv.rows.size(), snapHistory.hist.size() + 1);
    World probe;
    probe.laws() = early.laws;
    ASSERT_EQ(probe.G, 2000);
    for (const BodySnap& b : early.bodies) probe.bodies.push_back(BodyOf(b));
    double ek, ep, L, px, py, mass;
    probe.energy(ek, ep, L, px, py, mass);
    EXPECT_EQ(csv.rows[0][2], CsvNumber(ep));
    EXPECT_EQ(csv.rows[0][0], "0");
    EXPECT_EQ(csv.header[0].rfind("Historique des mesures depuis t = 0 s", 0), 0u) << csv.header[0];
    world.energy(ek, ep, L, px, py, mass);
    EXPECT_EQ(csv.rows.back()[2], CsvNumber(ep));
    EXPECT_EQ(csv.rows.back()[0], "1");
}

}  // namespace
