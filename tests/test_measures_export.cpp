// The measurements export tells the platform what it wrote: the documents folder
// changed and the file is offered to the user (a page downloads it); a failed
// export offers nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "documents/measures_export.h"
#include "platform/files.h"
#include "test_desktop_fixture.h"

namespace {

class MeasuresExportTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ResetMeasuresExport();
    }
};

TEST_F(MeasuresExportTest, AWrittenFileIsOfferedOnceTheFolderIsStored) {
    ASSERT_TRUE(ExportMeasures());
    ASSERT_TRUE(PathExists(lastExportPath));
    EXPECT_EQ(platform.documentsChanged, 1);
    ASSERT_EQ(platform.offeredFiles.size(), 1u);
    EXPECT_EQ(platform.offeredFiles[0], lastExportPath);
    EXPECT_TRUE(platform.openedFolders.empty());  // the desktop's file manager stays shut

    ASSERT_TRUE(ExportMeasures());  // a second export in the same second is a file of its own
    ASSERT_EQ(platform.offeredFiles.size(), 2u);
    EXPECT_NE(platform.offeredFiles[1], platform.offeredFiles[0]);
    EXPECT_EQ(platform.offeredFiles[1], lastExportPath);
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

}  // namespace
