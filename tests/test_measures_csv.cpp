// The text of the measurements file: numbers a French spreadsheet reads and
// that read back exactly, the header with units, and one row per snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/measures_csv.h"

namespace {

// A cell's number with its decimal comma turned back into a point.
double ReadBack(std::string cell) {
    for (char& c : cell)
        if (c == ',') c = '.';
    return std::strtod(cell.c_str(), nullptr);
}

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, sep)) out.push_back(cell);
    if (!line.empty() && line.back() == sep) out.push_back("");
    return out;
}

// The lines of a CSV text, each without its CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
    return out;
}

BodySnap SnapBody(int32_t id, double x, double y, double m, const wchar_t* name = L"") {
    BodySnap b;
    b.id = id;
    b.x = x;
    b.y = y;
    b.vx = x / 2;
    b.vy = -y / 2;
    b.m = m;
    std::wcsncpy(b.name, name, kBodyNameLen - 1);
    return b;
}

TEST(CsvNumber, UsesADecimalCommaAndTheShortestExactForm) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {120, "120"},
                 {-1.5, "-1,5"},
                 {2.5e-7, "2,5e-07"},
                 {1234567.891, "1234567,891"},
                 {0.1 + 0.2, "0,30000000000000004"},
                 // A spreadsheet reads "inf" and "nan" as text: an absurd value leaves its cell empty.
                 {std::numeric_limits<double>::infinity(), ""},
                 {-std::numeric_limits<double>::infinity(), ""},
                 {std::numeric_limits<double>::quiet_NaN(), ""},
                 {-std::numeric_limits<double>::quiet_NaN(), ""}};
    for (const auto& c : cases) EXPECT_EQ(CsvNumber(c.v), c.text) << c.v;
}

TEST(CsvNumber, EveryValueReadsBackExactly) {
    uint32_t s = 12345;
    for (int i = 0; i < 2000; ++i) {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        const double v = (double(s) - 2147483648.0) * std::pow(10.0, i % 21 - 10) / 3;
        ASSERT_EQ(ReadBack(CsvNumber(v)), v) << CsvNumber(v);
    }
}

TEST(CsvCell, QuotesOnlyWhatWouldSplitTheField) {
    EXPECT_EQ(CsvCell(L"x Lune (px)"), "x Lune (px)");
    EXPECT_EQ(CsvCell(L"x Véga (px)"), "x V\xC3\xA9ga (px)");
    EXPECT_EQ(CsvCell(L"x a;b (px)"), "\"x a;b (px)\"");
    EXPECT_EQ(CsvCell(L"x \"Io\" (px)"), "\"x \"\"Io\"\" (px)\"");
}

// The column row and the rows after it: the header lines before it are dropped.
std::vector<std::string> Table(const std::string& text) {
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines = Lines(text.substr(3));
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind("t (s);", 0) != 0) ++at;
    EXPECT_LT(at, lines.size()) << "a column row starting with \"t (s)\"";
    return {lines.begin() + long(std::min(at, lines.size())), lines.end()};
}

const std::string kEnergyColumns = "t (s);Ec (masse·px²/s²);Ep (masse·px²/s²);E (masse·px²/s²)";

class MeasuresCsvTest : public ::testing::Test {
protected:
    Laws laws;
    MeasuresInfo info;

    void SetUp() override {
        laws.gravity = true;
        laws.G = 2000;
        laws.softening = 3;
    }

    Snap At(double t, std::vector<BodySnap> bodies) {
        Snap snap;
        snap.t = t;
        snap.bodies = std::move(bodies);
        snap.laws = laws;
        return snap;
    }
};

// Body 2 leaves after the first row and body 3 arrives in the last one: their
// columns keep the order of first appearance, with empty cells elsewhere.
TEST_F(MeasuresCsvTest, ColumnsFollowFirstAppearanceWithEmptyCellsWhereABodyIsMissing) {
    const std::deque<Snap> past = {At(0, {SnapBody(1, 0, 0, 10, L"Soleil"), SnapBody(2, 4, 0, 10)}),
                                   At(0.5, {SnapBody(1, 1, 0, 10, L"Soleil")})};
    const Snap now = At(1, {SnapBody(3, 7, 8, 1, L"a;b"), SnapBody(1, 2, 0, 10, L"Soleil")});
    const std::vector<std::string> lines = Table(MeasuresCsv(past, now, info, 3000));

    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kEnergyColumns +
                            ";x Soleil (px);y Soleil (px);vx Soleil (px/s);vy Soleil (px/s);m Soleil;"
                            "x corps 2 (px);y corps 2 (px);vx corps 2 (px/s);vy corps 2 (px/s);m corps 2;"
                            "\"x a;b (px)\";\"y a;b (px)\";\"vx a;b (px/s)\";\"vy a;b (px/s)\";\"m a;b\"");
    EXPECT_EQ(lines[1], "0;20;-40000;-39980;0;0;0;0;10;4;0;2;0;10;;;;;");
    EXPECT_EQ(lines[2], "0,5;1,25;0;1,25;1;0;0,5;0;10;;;;;;;;;;");
    // Body 3 comes first in the world but keeps its later column.
    const std::vector<std::string> last = Split(lines[3], ';');
    ASSERT_EQ(last.size(), 19u);
    EXPECT_EQ(last[0], "1");
    EXPECT_EQ(last[4], "2");
    EXPECT_EQ(last[9], "");
    EXPECT_EQ(ReadBack(last[14]), 7);
    EXPECT_EQ(ReadBack(last[17]), -4);
    EXPECT_EQ(ReadBack(last[18]), 1);
}

// Each row's energies follow the laws of its own instant: a row from before a change
// of G keeps the energy it had, and the current row has the new one.
TEST_F(MeasuresCsvTest, EachRowUsesTheLawsOfItsOwnInstant) {
    const std::vector<BodySnap> pair = {SnapBody(1, 0, 0, 10), SnapBody(2, 4, 0, 10)};
    std::deque<Snap> past = {At(0, pair)};
    laws.G = 500;
    past.push_back(At(0.5, pair));
    laws.gravity = false;
    laws.coulomb = true;
    laws.k = 20000;
    Snap now = At(1, pair);
    now.bodies[0].q = 1;
    now.bodies[1].q = -1;
    const std::vector<std::string> lines = Table(MeasuresCsv(past, now, info, 3000));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Split(lines[1], ';')[2], "-40000");  // −G·m·m/√(4² + 3²) with G = 2000
    EXPECT_EQ(Split(lines[2], ';')[2], "-10000");  // with G = 500
    EXPECT_EQ(Split(lines[3], ';')[2], "-4000");   // k·q1·q2/√(4² + 3²)
}

TEST_F(MeasuresCsvTest, AnEmptyHistoryStillWritesTheCurrentState) {
    const std::vector<std::string> lines = Table(MeasuresCsv({}, At(2.25, {SnapBody(5, -3, 1, 2)}), info, 3000));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              kEnergyColumns + ";x corps 5 (px);y corps 5 (px);vx corps 5 (px/s);vy corps 5 (px/s);m corps 5");
    EXPECT_EQ(lines[1], "2,25;2,5;0;2,5;-3;1;-1,5;-0,5;2");

    const std::vector<std::string> empty = Table(MeasuresCsv({}, Snap{}, info, 3000));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[1], "0;0;0;0");
}

// The first line says from which time the history starts and how much it keeps; the
// header lines name the scene, the integrator, the step, the energies' unit and y's direction.
TEST_F(MeasuresCsvTest, TheHeaderSaysWhatTheFileHolds) {
    info.scene = L"Système solaire";
    info.date = L"13/12/2026 15:36";
    info.timeStep = 0.005;
    laws.integrator = 3;
    const std::string text =
        MeasuresCsv({At(16.7, {SnapBody(1, 0, 0, 1)})}, At(66, {SnapBody(1, 0, 0, 1)}), info, 3000);
    const std::vector<std::string> lines = Lines(text.substr(3));
    EXPECT_EQ(lines[0].rfind("Historique des mesures depuis t = 16,7 s", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("3000"), std::string::npos);
    for (const char* expected : {"Scène;Système solaire", "Date;13/12/2026 15:36", "Intégrateur;Runge-Kutta 4",
                                 "Pas de temps (s);0,005", "Axe y;vers le bas"}) {
        bool found = false;
        for (const std::string& line : lines) found = found || line.rfind(expected, 0) == 0;
        EXPECT_TRUE(found) << expected;
    }
    EXPECT_NE(text.find("G = 2000"), std::string::npos);
    EXPECT_NE(text.find("une ligne par instant"), std::string::npos);
}

// The time column counts nanoseconds: sums of many steps read as the grid's times.
TEST(CsvTime, ReadsTheStepGridAndNotTheSumsRounding) {
    double sum = 0;
    for (int i = 0; i < 400; ++i) sum += 0.005;
    ASSERT_NE(sum, 2.0);
    const struct {
        double t;
        const char* text;
    } cases[] = {
        {sum, "2"}, {1.9999999999999942, "2"}, {1.0 / 240, "0,004166667"}, {3600.1000000000004, "3600,1"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(CsvTime(c.t), c.text) << c.t;
}

// Past the 16 384 columns a spreadsheet opens, one row per body and instant, said in the
// header; the energies stand on the first body's row of each instant.
TEST(MeasuresColumns, PastTheSpreadsheetsWidthTheTableTurnsLong) {
    std::vector<BodySnap> bodies;
    for (int32_t id = 1; id <= 3276; ++id) bodies.push_back(SnapBody(id, id, 0, 1));
    MeasuresColumns wide;
    wide.Meet(bodies);
    wide.Settle();
    EXPECT_FALSE(wide.longForm) << "4 + 5 × 3276 = 16 384 columns still open";
    MeasuresColumns tall;
    tall.withDrift = true;
    tall.Meet(bodies);
    tall.Settle();
    ASSERT_TRUE(tall.longForm);

    std::vector<const BodyState*> cells;
    ASSERT_TRUE(tall.Place(bodies, cells));
    std::string text = MeasuresHead(MeasuresInfo{}, tall);
    AppendMeasuresRow(text, tall, MeasuresRow{0.5, 1, -3, 0.25}, cells);
    EXPECT_NE(text.find("une ligne par corps et par instant"), std::string::npos);
    const std::vector<std::string> lines = Table(text);
    ASSERT_EQ(lines.size(), 1u + 3276u);
    EXPECT_EQ(lines[0], kEnergyColumns + ";Dérive (%);corps;x (px);y (px);vx (px/s);vy (px/s);m");
    EXPECT_EQ(lines[1], "0,5;1;-3;-2;0,25;corps 1;1;0;0,5;0;1");
    EXPECT_EQ(lines[2], "0,5;;;;;corps 2;2;0;1;0;1");

    bodies.push_back(SnapBody(9999, 0, 0, 1));
    EXPECT_FALSE(tall.Place(bodies, cells)) << "a body without a column is told";
}

}  // namespace
