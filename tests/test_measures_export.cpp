// The measurements export tells the platform what it wrote: the documents folder
// changed and the file is offered to the user (a page downloads it); a failed
// export offers nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "documents/measures_export.h"
#include "platform/files.h"
#include "platform/posix_env.h"
#include "test_desktop_fixture.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;

class MeasuresExportTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ResetMeasuresExport();
    }
    fs::path Mesures() const { return fs::path(NarrowPath(MeasuresDir())); }
    // The export's own name for now and for the next second, in case the clock turns between.
    static std::vector<std::string> NamesAround() {
        using namespace std::chrono;
        const uint64_t now = uint64_t(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
        return {NarrowPath(MeasuresFileName(now)), NarrowPath(MeasuresFileName(now + 1000000000))};
    }
};

TEST_F(MeasuresExportTest, AWrittenFileIsOfferedOnceTheFolderIsStored) {
    ASSERT_TRUE(ExportMeasures());
    ASSERT_TRUE(PathExists(measuresExport.lastExportPath));
    EXPECT_EQ(platform.documentsChanged, 1);
    ASSERT_EQ(platform.offeredFiles.size(), 1u);
    EXPECT_EQ(platform.offeredFiles[0], measuresExport.lastExportPath);
    EXPECT_TRUE(platform.openedFolders.empty());  // the desktop's file manager stays shut

    ASSERT_TRUE(ExportMeasures());  // a second export in the same second is a file of its own
    ASSERT_EQ(platform.offeredFiles.size(), 2u);
    EXPECT_NE(platform.offeredFiles[1], platform.offeredFiles[0]);
    EXPECT_EQ(platform.offeredFiles[1], measuresExport.lastExportPath);
}

TEST_F(MeasuresExportTest, AFailedExportOffersNothing) {
    const std::filesystem::path app = home / "Documents" / "Gravilune";
    std::filesystem::create_directories(app);
    std::ofstream(app / "Mesures") << "a file, not a folder";
    EXPECT_FALSE(ExportMeasures());
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(platform.documentsChanged, 0);
    EXPECT_TRUE(platform.offeredFiles.empty());
}

// With the name and " (2)" to " (100)" all taken, the export fails and says so; every
// existing file keeps its contents.
TEST_F(MeasuresExportTest, NoFreeNameLeftIsAFailureThatReplacesNothing) {
    std::vector<fs::path> taken;
    for (const std::string& name : NamesAround()) {
        const std::string stem = name.substr(0, name.size() - 4);
        taken.push_back(Mesures() / name);
        for (int n = 2; n <= 100; ++n) taken.push_back(Mesures() / (stem + " (" + std::to_string(n) + ").csv"));
    }
    for (const fs::path& path : taken) std::ofstream(path) << "keep";
    EXPECT_FALSE(ExportMeasures());
    EXPECT_FALSE(measuresExport.lastExportOk);
    EXPECT_TRUE(modal.open);
    EXPECT_EQ(fs::path(NarrowPath(measuresExport.lastExportPath)).filename().string().find(" (100)"),
              std::string::npos);
    EXPECT_EQ(modal.text, L"Impossible d'écrire le fichier :\n" + measuresExport.lastExportPath +
                              L"\nCe nom et ses variantes jusqu'à « (100) » sont déjà pris.");
    EXPECT_TRUE(platform.offeredFiles.empty());
    for (const fs::path& path : taken) EXPECT_EQ(ReadFile(path), "keep") << path;
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(Mesures()), fs::directory_iterator())), taken.size());
}

// A new file is written under a free name only; a name taken meanwhile, even by a
// dangling link, is left alone, and no temporary stays behind.
TEST_F(MeasuresExportTest, WriteNewFileNeverReplaces) {
    const fs::path dir = Mesures();
    std::ofstream(dir / "pris.csv") << "keep";
    fs::create_symlink(dir / "nowhere", dir / "lien.csv");
    EXPECT_EQ(WriteNewFile(WidenPath((dir / "pris.csv").string()), "new"), NewFile::Taken);
    EXPECT_EQ(WriteNewFile(WidenPath((dir / "lien.csv").string()), "new"), NewFile::Taken);
    EXPECT_EQ(WriteNewFile(WidenPath((dir / "libre.csv").string()), "new"), NewFile::Written);
    EXPECT_EQ(WriteNewFile(WidenPath((dir / "absent/x.csv").string()), "new"), NewFile::Failed);
    EXPECT_EQ(ReadFile(dir / "pris.csv"), "keep");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(ReadFile(dir / "libre.csv"), "new");
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())), 3u);
}

// A scene name as long as the scene folder takes (251 bytes before ".gvl", here in
// two-byte characters) still exports, under a name cut between whole characters.
TEST_F(MeasuresExportTest, ALongSceneNameIsCutToFit) {
    std::wstring longName;
    while (FileNameBytes(longName + L"é.gvl") <= kMaxFileNameBytes) longName += L"é";
    lab.sceneFile = SceneDir() + L"/" + longName + L".gvl";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ExportMeasures()) << i;
        const std::wstring name =
            measuresExport.lastExportPath.substr(measuresExport.lastExportPath.find_last_of(L'/') + 1);
        EXPECT_LE(FileNameBytes(name), kMaxWrittenNameBytes);
        EXPECT_EQ(WidenUtf8(NarrowPath(name)), name) << "cut inside a character";
        EXPECT_EQ(name.rfind(L"éé", 0), 0u);
    }
}

// An export killed mid-way left its hidden temporary in "Mesures"; the next export clears it.
TEST_F(MeasuresExportTest, TheTemporaryOfAKilledExportIsCleared) {
    const fs::path stale = Mesures() / (".Scène.csv." + std::to_string(getpid()) + "-3.tmp");
    std::ofstream(stale) << "t (s);Ec";
    ASSERT_TRUE(ExportMeasures());
    EXPECT_FALSE(fs::exists(stale));
}

}  // namespace
