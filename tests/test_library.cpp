#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>

#include "documents/library.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "platform/posix_env.h"

namespace fs = std::filesystem;

namespace {

class SceneLibrary : public ::testing::Test {
protected:
    fs::path docs;
    HeadlessPlatform platform;
    void SetUp() override {
        char tmpl[] = "/tmp/gvl-library-XXXXXX";
        docs = fs::path(mkdtemp(tmpl)) / "Documents";  // not there yet: SceneDir creates it
        platform.documentsDir = WidenUtf8(docs.string());
        SetPlatform(&platform);
        ResetSceneLibrary();
    }
    void TearDown() override {
        SetPlatform(nullptr);
        ResetSceneLibrary();
        std::error_code ec;
        fs::remove_all(docs.parent_path(), ec);
    }
    fs::path Scenes() { return docs / "Gravilune" / "Scenes"; }
    // Files written at chosen times, a minute apart, so the order does not depend on the clock.
    void Put(const std::string& name, const std::string& text, int minute) {
        std::ofstream(Scenes() / name, std::ios::binary) << text;
        fs::last_write_time(Scenes() / name, fs::file_time_type::clock::now() - std::chrono::hours(1) +
                                                  std::chrono::minutes(minute));
    }
};

TEST_F(SceneLibrary, SceneDirCreatesEveryLevelOnce) {
    EXPECT_EQ(SceneDir(), WidenUtf8(Scenes().string()));
    EXPECT_TRUE(fs::is_directory(Scenes()));
    platform.documentsDir = L"/elsewhere";  // computed once per run
    EXPECT_EQ(SceneDir(), WidenUtf8(Scenes().string()));
}

TEST_F(SceneLibrary, ListsSceneFilesNewestFirstWithTheirSummary) {
    SceneDir();
    Put("old.gvl", "GVLSCENE 1\nINFO 3 1.5\n", 0);
    Put("new.gvl", "GVLSCENE 1\nINFO 241 12.25\nPARAMS\n", 2);
    Put("b.gvl", "GVLSCENE 1\nSIM 1 1\nINFO 5 5\n", 1);  // INFO not second: no summary
    Put("a.GVL", "", 1);                                  // same minute as b: by name
    Put(".gvl", "GVLSCENE 1\nINFO nan\n", -1);
    Put("notes.txt", "GVLSCENE 1\n", 3);
    fs::create_directory(Scenes() / "dossier.gvl");
    RefreshScenes();

    std::vector<std::wstring> names;
    for (const SceneFile& e : scList) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"new", L"a", L"b", L"old", L".gvl"}));
    ASSERT_EQ(scList.size(), 5u);
    EXPECT_EQ(scList[0].count, 241);
    EXPECT_EQ(scList[0].t, 12.25);
    EXPECT_EQ(scList[0].path, WidenUtf8((Scenes() / "new.gvl").string()));
    EXPECT_EQ(scList[2].count, 0);
    EXPECT_EQ(scList[2].t, 0);
    EXPECT_EQ(scList[3].count, 3);
    EXPECT_EQ(scList[3].t, 1.5);
    EXPECT_GT(scList[0].writeTime, scList[1].writeTime);
    EXPECT_EQ(scList[0].date.size(), 16u);
}

TEST_F(SceneLibrary, MissingFolderGivesAnEmptyList) {
    platform.documentsDir = L"/proc/no/such/folder";
    RefreshScenes();
    EXPECT_TRUE(scList.empty());
}

TEST(LocalDate, DayMonthYearHourMinuteInLocalTime) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(LocalDateText(uint64_t{1700000000} * 1000000000), L"14/11/2023 22:13");
    EXPECT_EQ(LocalDateText(0), L"01/01/1970 00:00");
}

}  // namespace
