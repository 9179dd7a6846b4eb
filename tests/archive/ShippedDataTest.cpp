// The shipped data brought into the data folders: missing files copied with their folders, the
// user's files kept, the program's own documents and sample maps refreshed when newer, nothing
// outside the data folders, and nothing when both paths are one folder.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include "archive/ShippedData.h"

namespace {

class ShippedData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folderTemplate[] = "/tmp/vlt-shipped-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        root = folderTemplate;
        shipped = root + "/resources";
        data = root + "/data";
    }
    void TearDown() override { wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE); }

    static void Write(const wxString& path, const char* text, time_t age = 0)
    {
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(path, "w").Write(text);
        if (age != 0) {
            const wxDateTime when(wxDateTime::Now().GetTicks() - age);
            wxFileName(path).SetTimes(&when, &when, nullptr);
        }
    }
    static wxString Read(const wxString& path)
    {
        wxString text;
        if (!wxFileExists(path) || !wxFFile(path).ReadAll(&text))
            return "(missing)";
        return text;
    }

    wxString root, shipped, data;
};

} // namespace

TEST_F(ShippedData, MissingFilesAreCopiedAndTheUsersStay)
{
    Write(shipped + "/Features/Set/Other Symbols/Fire.png", "fire");
    Write(shipped + "/Textures/Cartography/Dots.png", "dots");
    Write(shipped + "/ColorPalettes/Land.vtcps", "shipped land");
    Write(shipped + "/Sample Maps/Isle.vltx", "new isle");
    Write(shipped + "/Documents/HelpDocument.pdf", "new help");
    Write(shipped + "/Documents/Release Notes.txt", "notes", 3600);
    Write(shipped + "/Logos/Logo.png", "not a data folder");
    Write(shipped + "/Features/.hidden", "hidden");
    Write(data + "/ColorPalettes/Land.vtcps", "the user's land", 3600);
    Write(data + "/Sample Maps/Isle.vltx", "old isle", 3600);
    Write(data + "/Documents/HelpDocument.pdf", "old help", 3600);
    Write(data + "/Documents/Release Notes.txt", "newer notes");

    EXPECT_EQ(InstallShippedData(shipped, data), 4);
    struct Case {
        const char* file;
        const char* text;
    };
    for (const Case c : {Case {"/Features/Set/Other Symbols/Fire.png", "fire"},
                         Case {"/Textures/Cartography/Dots.png", "dots"},
                         Case {"/ColorPalettes/Land.vtcps", "the user's land"},
                         Case {"/Sample Maps/Isle.vltx", "new isle"},
                         Case {"/Documents/HelpDocument.pdf", "new help"},
                         Case {"/Documents/Release Notes.txt", "newer notes"},
                         Case {"/Logos/Logo.png", "(missing)"},
                         Case {"/Features/.hidden", "(missing)"}})
        EXPECT_EQ(Read(data + c.file), c.text) << c.file;

    // a second start has nothing left to do
    EXPECT_EQ(InstallShippedData(shipped, data), 0);
}

TEST_F(ShippedData, OneFolderForBothOrNoPathDoesNothing)
{
    Write(shipped + "/Documents/HelpDocument.pdf", "help");
    EXPECT_EQ(InstallShippedData(shipped, shipped + "/"), 0);
    EXPECT_EQ(InstallShippedData(shipped, shipped + "/Documents/.."), 0);
    EXPECT_EQ(InstallShippedData(wxString(), data), 0);
    EXPECT_EQ(InstallShippedData(shipped, wxString()), 0);
    EXPECT_FALSE(wxFileName::DirExists(data));
}
