#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "documents/library.h"
#include "documents/reset.h"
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
        ResetDocuments();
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
        fs::last_write_time(Scenes() / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::minutes(minute));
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
    Put("a.GVL", "", 1);                                 // same minute as b: by name
    Put(".gvl", "GVLSCENE 1\nINFO nan\n", -1);
    Put("notes.txt", "GVLSCENE 1\n", 3);
    fs::create_directory(Scenes() / "dossier.gvl");
    RefreshScenes();

    std::vector<std::wstring> names;
    for (const SceneFile& e : library.scList) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"new", L"a", L"b", L"old", L".gvl"}));
    ASSERT_EQ(library.scList.size(), 5u);
    EXPECT_EQ(library.scList[0].count, 241);
    EXPECT_EQ(library.scList[0].t, 12.25);
    EXPECT_EQ(library.scList[0].path, WidenUtf8((Scenes() / "new.gvl").string()));
    EXPECT_EQ(library.scList[2].count, 0);
    EXPECT_EQ(library.scList[2].t, 0);
    EXPECT_EQ(library.scList[3].count, 3);
    EXPECT_EQ(library.scList[3].t, 1.5);
    EXPECT_GT(library.scList[0].writeTime, library.scList[1].writeTime);
    EXPECT_EQ(library.scList[0].date.size(), 16u);
}

// A name from an old Latin-1 stick: listed with its summary, shown with U+FFFD.
TEST_F(SceneLibrary, ANameThatIsNotUtf8IsListedWithItsSummary) {
    SceneDir();
    Put("caf\xE9.gvl", "GVLSCENE 1\nINFO 2 3.5\n", 0);
    RefreshScenes();
    ASSERT_EQ(library.scList.size(), 1u);
    EXPECT_EQ(library.scList[0].count, 2);
    EXPECT_EQ(library.scList[0].t, 3.5);
    EXPECT_EQ(NarrowPath(library.scList[0].path), (Scenes() / "caf\xE9.gvl").string());
    EXPECT_EQ(NarrowUtf8(library.scList[0].name), "caf\xEF\xBF\xBD");
}

// What a killed save leaves behind is ".<name>.<pid>-<n>.tmp": removed once its
// writer is gone, kept while it may still be writing, and never listed.
TEST_F(SceneLibrary, ScanningRemovesTheTemporariesOfKilledSaves) {
    SceneDir();
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    const std::string gone = std::to_string(dead), alive = std::to_string(getppid());
    const std::string own = std::to_string(getpid());  // no save of this process is under way
    Put("a.gvl", "GVLSCENE 1\n", 0);
    const std::string stale[] = {".a.gvl." + gone + "-0.tmp", ".b.gvl." + own + "-7.tmp"};
    const std::string kept[] = {
        ".a.gvl." + alive + "-1.tmp",  // its writer still runs
        ".a.gvl." + gone + "-x.tmp",   // not the pattern
        ".a.gvl." + gone + ".tmp",
        "a.gvl." + gone + "-0.tmp",  // not hidden
    };
    for (const std::string& name : stale) Put(name, "GVLSCENE 1\n", 0);
    for (const std::string& name : kept) Put(name, "GVLSCENE 1\n", 0);
    fs::create_directory(Scenes() / (".d.gvl." + gone + "-0.tmp"));  // not a file
    RefreshScenes();
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(Scenes() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(Scenes() / name)) << name;
    EXPECT_TRUE(fs::exists(Scenes() / (".d.gvl." + gone + "-0.tmp")));
    std::vector<std::wstring> names;
    for (const SceneFile& e : library.scList) names.push_back(e.name);
    EXPECT_EQ(names, std::vector<std::wstring>{L"a"});
}

// Someone else's file of the same pattern is theirs to remove.
TEST_F(SceneLibrary, AnotherUsersTemporaryIsKept) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    SceneDir();
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const fs::path theirs = Scenes() / (".a.gvl." + std::to_string(dead) + "-0.tmp");
    Put(theirs.filename().string(), "x", 0);
    ASSERT_EQ(chown(theirs.c_str(), 54321, 54321), 0);
    RefreshScenes();
    EXPECT_TRUE(fs::exists(theirs));
}

TEST_F(SceneLibrary, MissingFolderGivesAnEmptyList) {
    platform.documentsDir = L"/proc/no/such/folder";
    RefreshScenes();
    EXPECT_TRUE(library.scList.empty());
}

TEST(LocalDate, DayMonthYearHourMinuteInLocalTime) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(LocalDateText(uint64_t{1700000000} * 1000000000), L"14/11/2023 22:13");
    EXPECT_EQ(LocalDateText(0), L"01/01/1970 00:00");
}

}  // namespace
