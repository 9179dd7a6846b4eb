// The shipped data brought into the data folders: missing files copied with their folders, the
// user's files kept, the program's own documents and sample maps refreshed when newer, nothing
// outside the data folders, and nothing when both paths are one folder.
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "VltPaths.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "archive/files/XMLArchive.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary root with two paths below it, one playing the shipped resources and
// one the user's data.
class ShippedData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folderTemplate[] = "/tmp/vlt-shipped-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        root = folderTemplate;
        shipped = root + "/resources";
        // Neither folder is created here; Write makes folders on demand. A test can therefore tell
        // from the existence of the data folder whether the installer touched it.
        data = root + "/data";
    }
    void TearDown() override { wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE); }

    // Creates the file with any parent folders it lacks. The age is in seconds before now, and 0
    // leaves the time of writing, so a file given 3600 counts as an hour older than one without an
    // age.
    static void Write(const wxString& path, const char* text, time_t age = 0)
    {
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The temporary file object closes at the end of this statement, so no later flush can
        // replace the time set below.
        wxFFile(path, "w").Write(text);
        if (age != 0) {
            const wxDateTime when(wxDateTime::Now().GetTicks() - age);
            wxFileName(path).SetTimes(&when, &when, nullptr);
        }
    }
    // An absent or unreadable file gives a marker text, so the tables can expect a missing file in
    // the same way as a content.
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
    // An hour older than the shipped palette and still to be kept: age matters only for documents
    // and sample maps.
    Write(data + "/ColorPalettes/Land.vtcps", "the user's land", 3600);
    Write(data + "/Sample Maps/Isle.vltx", "old isle", 3600);
    Write(data + "/Documents/HelpDocument.pdf", "old help", 3600);
    // Newer than the shipped notes, which are an hour old, so this document stays although its
    // kind is refreshed.
    Write(data + "/Documents/Release Notes.txt", "newer notes");

    // The count is of files copied: Fire.png and Dots.png were missing, and the sample map and
    // help document were older than the shipped ones. The kept palette and notes, the Logos folder
    // and the hidden file add nothing.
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
    // The same folder spelled in two ways, with a trailing separator and through "..", so a plain
    // comparison of the texts would not recognise it.
    EXPECT_EQ(InstallShippedData(shipped, shipped + "/"), 0);
    EXPECT_EQ(InstallShippedData(shipped, shipped + "/Documents/.."), 0);
    EXPECT_EQ(InstallShippedData(wxString(), data), 0);
    EXPECT_EQ(InstallShippedData(shipped, wxString()), 0);
    // Even an empty data folder must not be left behind by a call that does nothing.
    EXPECT_FALSE(wxFileName::DirExists(data));
}

// What the program ships reaches every folder its defaults read from.
TEST_F(ShippedData, TheShippedResourcesFillTheArtFolders)
{
    // The data path is shared by the whole process and GetVLTFolder builds on it, so it is put
    // back below for the tests that follow. The checks in between do not abort the test, so the
    // restore is reached even when one fails.
    const wxString saved = GetDataPath();
    SetDataPath(data);
    EXPECT_GT(InstallShippedData(VLT_RESOURCES_DIR, data), 0);
    for (const VLTFolders folder : {VLT_FOLDER_FEATURES, VLT_FOLDER_TEXTURES, VLT_FOLDER_BORDERS, VLT_FOLDER_BACKGROUNDS,
                                    VLT_FOLDER_COLOR_PALETTES, VLT_FOLDER_THEMES, VLT_FOLDER_TEMPLATES}) {
        const fs::path path(std::string(GetVLTFolder(folder).utf8_str()));
        // The order matters: is_empty throws for a path that does not exist.
        EXPECT_TRUE(fs::is_directory(path) && !fs::is_empty(path)) << path;
    }
    SetDataPath(saved);
    EXPECT_TRUE(wxFileExists(data + "/Textures/Cartography/Dots.png"));
    EXPECT_TRUE(wxFileExists(data + "/Features/Zovud Uzudazo Dediz/Other Symbols/Fire.png"));
    EXPECT_TRUE(wxFileExists(data + "/Features/Colour Drawings/Markers/Pin.svg"));
    EXPECT_TRUE(wxFileExists(data + "/Templates/Overland Map.vltt"));
}
// Each shipped palette reads as the main frame reads it at start-up: the XML form, a count, then
// that many colours, all opaque.
TEST(ShippedPalettes, EachPaletteReadsItsCountOfOpaqueColours)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(VLT_RESOURCES_DIR) / "ColorPalettes")) {
        names.push_back(entry.path().stem().string());
        SCOPED_TRACE(entry.path().string());
        CXMLArchive archive(wxString::FromUTF8(entry.path().string()), VLT_FILE_XML, false);
        ASSERT_TRUE(archive.IsOk());
        // Starts at 0, so a palette from which no count is read fails the minimum of 8.
        int count = 0;
        archive.LoadAttribute(XMLAttributeVLT::Size, count);
        EXPECT_GE(count, 8);
        for (int i = 0; i < count; ++i) {
            // Stops at the first missing colour when the count promises more than the file holds;
            // the check after the loop catches the opposite case.
            ASSERT_FALSE(archive.IsExhausted()) << "colour " << i << " of " << count;
            // Starts fully transparent, so a colour that is not really loaded keeps alpha 0 and
            // fails the check for 255.
            Gdiplus::Color colour(0x00000000);
            archive.LoadAttribute(XMLAttributeVLT::Color, colour);
            EXPECT_EQ(255, colour.GetA());
        }
        EXPECT_TRUE(archive.IsExhausted()) << "no colours beyond the count";
        archive.Close();
    }
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"City", "Dungeon", "Land", "Sea"}));
}
