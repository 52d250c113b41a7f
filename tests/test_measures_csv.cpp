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

class MeasuresCsvTest : public ::testing::Test {
protected:
    World laws;

    void SetUp() override {
        laws.gravity = true;
        laws.G = 2000;
        laws.softening = 3;
    }
};

// Body 2 leaves after the first row and body 3 arrives in the last one: their
// columns keep the order of first appearance, with empty cells elsewhere.
TEST_F(MeasuresCsvTest, ColumnsFollowFirstAppearanceWithEmptyCellsWhereABodyIsMissing) {
    std::deque<Snap> past(2);
    past[0].t = 0;
    past[0].bodies = {SnapBody(1, 0, 0, 10, L"Soleil"), SnapBody(2, 4, 0, 10)};
    past[1].t = 0.5;
    past[1].bodies = {SnapBody(1, 1, 0, 10, L"Soleil")};
    Snap now;
    now.t = 1;
    now.bodies = {SnapBody(3, 7, 8, 1, L"a;b"), SnapBody(1, 2, 0, 10, L"Soleil")};
    const std::string text = MeasuresCsv(past, now, laws);

    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = Lines(text.substr(3));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "t (s);Ec;Ep;E;x Soleil (px);y Soleil (px);vx Soleil (px/s);vy Soleil (px/s);"
              "x corps 2 (px);y corps 2 (px);vx corps 2 (px/s);vy corps 2 (px/s);"
              "\"x a;b (px)\";\"y a;b (px)\";\"vx a;b (px/s)\";\"vy a;b (px/s)\"");
    EXPECT_EQ(lines[1], "0;20;-40000;-39980;0;0;0;0;4;0;2;0;;;;");
    EXPECT_EQ(lines[2], "0,5;1,25;0;1,25;1;0;0,5;0;;;;;;;;");
    // Body 3 comes first in the world but keeps its later column.
    const std::vector<std::string> last = Split(lines[3], ';');
    ASSERT_EQ(last.size(), 16u);
    EXPECT_EQ(last[0], "1");
    EXPECT_EQ(last[4], "2");
    EXPECT_EQ(last[8], "");
    EXPECT_EQ(ReadBack(last[12]), 7);
    EXPECT_EQ(ReadBack(last[15]), -4);
}

// The energies follow the laws handed in, not the ones of the moment of the snapshot.
TEST_F(MeasuresCsvTest, EnergiesUseTheGivenLaws) {
    Snap now;
    now.bodies = {SnapBody(1, 0, 0, 10), SnapBody(2, 4, 0, 10)};
    laws.gravity = false;
    laws.coulomb = true;
    now.bodies[0].q = 1;
    now.bodies[1].q = -1;
    now.bodies[1].vx = 0;
    laws.k = 20000;
    const std::vector<std::string> row = Split(Lines(MeasuresCsv({}, now, laws).substr(3))[1], ';');
    EXPECT_EQ(row[1], "0");
    EXPECT_EQ(row[2], "-4000");  // k·q1·q2/√(4² + 3²)
    EXPECT_EQ(row[3], "-4000");
}

TEST_F(MeasuresCsvTest, AnEmptyHistoryStillWritesTheCurrentState) {
    Snap now;
    now.t = 2.25;
    now.bodies = {SnapBody(5, -3, 1, 2)};
    const std::vector<std::string> lines = Lines(MeasuresCsv({}, now, laws).substr(3));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "t (s);Ec;Ep;E;x corps 5 (px);y corps 5 (px);vx corps 5 (px/s);vy corps 5 (px/s)");
    EXPECT_EQ(lines[1], "2,25;2,5;0;2,5;-3;1;-1,5;-0,5");

    const std::vector<std::string> empty = Lines(MeasuresCsv({}, Snap{}, laws).substr(3));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[1], "0;0;0;0");
}

}  // namespace
