// Palette files on a temporary data folder: the exact document written, names from file names,
// the reading order, damaged files read as far as they go, and failures told to the user.
#include <filesystem>
#include "ArchiveTestSupport.h"
#include "archive/files/ColorPaletteFiles.h"
#include "archive/GlobalFunctions.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the lists, the recorded messages and
// the temporary folder start afresh. The tests work in both directions: they save through the
// palette functions and read the text, or write text by hand and load it.
class PaletteFilesTest : public ::testing::Test
{
protected:
    // The data path is global to the program, so its old value is kept before it is replaced. The
    // palette folder is made here because the helpers write straight into it.
    void SetUp() override
    {
        m_previous = GetDataPath();
        SetDataPath(m_dir.File("data"));
        std::filesystem::create_directories(Folder());
    }
    // Runs after a failed ASSERT as well, so a broken test does not leave its data path to the
    // next one.
    void TearDown() override { SetDataPath(m_previous); }
    std::string Folder() const { return m_dir.Path("data/ColorPalettes"); }
    std::string File(const std::string& name) const { return Folder() + "/" + name; }
    // A palette file announcing `size` colours and holding the listed values.
    void WriteFile(const std::string& name, const std::string& size, const std::vector<std::string>& colors)
    {
        // The count is passed as text and is independent of the number of values, which lets a
        // test announce "-3", "lots" or more colours than follow.
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VLT version=\"0.27\">\n";
        text += "    <Size>" + size + "</Size>\n";
        for (const std::string& c : colors)
            text += "    <Color>" + c + "</Color>\n";
        ArchiveWriteText(File(name), text + "</VLT>\n");
    }
    // Both lists are emptied first, so a second call in one test shows only what that reading
    // found.
    void Load()
    {
        palettes.clear();
        names.clear();
        LoadColorPaletteFiles(palettes, names);
    }

    ArchiveTempDir m_dir;
    ArchiveRecordingServices m_services {1, 2, 3};
    wxString m_previous;
    // Parallel to names: palettes[i] belongs to names[i].
    std::vector<PaletteColors> palettes;
    std::vector<wxString> names;
};

std::vector<Gdiplus::ARGB> Values(const PaletteColors& colors)
{
    std::vector<Gdiplus::ARGB> values;
    for (const Gdiplus::Color& c : colors)
        values.push_back(c.GetValue());
    return values;
}

} // namespace

TEST_F(PaletteFilesTest, RedAndWhiteAreWrittenAsTheArchiveDocumentAndReadBack)
{
    // Colours are stored as unsigned decimal ARGB: 0xFFFF0000 is 255 * 2^24 + 255 * 2^16 =
    // 4294901760, and opaque white is 2^32 - 1 = 4294967295. Both are too large for a signed
    // 32-bit number.
    ASSERT_TRUE(SaveColorPaletteFile("Warm", {Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0xFFFFFFFF)}));
    EXPECT_EQ(ArchiveReadText(File("Warm.vtcps")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<VLT version=\"0.27\" vltversion=\"1.2.3\">\n"
              "    <Size>2</Size>\n"
              "    <Color>4294901760</Color>\n"
              "    <Color>4294967295</Color>\n"
              "</VLT>\n");
    ASSERT_TRUE(SaveColorPaletteFile("Empty", {}));
    EXPECT_NE(ArchiveReadText(File("Empty.vtcps")).find("    <Size>0</Size>\n"), std::string::npos);
    EXPECT_EQ(ArchiveReadText(File("Empty.vtcps")).find("<Color>"), std::string::npos);

    Load();
    EXPECT_EQ(names, (std::vector<wxString> {"Empty", "Warm"}));
    ASSERT_EQ(palettes.size(), 2u);
    EXPECT_TRUE(palettes[0].empty());
    EXPECT_EQ(Values(palettes[1]), (std::vector<Gdiplus::ARGB> {0xFFFF0000, 0xFFFFFFFF}));
    EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(PaletteFilesTest, NamesAndFilesFollowTheLastDot)
{
    struct Case
    {
        const char* name;
        const char* file;
        const char* readBack;
    };
    // The extension is added unless the name already ends in exactly ".vtcps": Forest.vtcps keeps
    // its name, while Odd.VTCPS gets a second extension because case counts. Reading back cuts at
    // the last dot only, so Dusk.Warm survives and Forest.vtcps returns as Forest.
    for (const Case& c : {Case {"Dusk.Warm", "Dusk.Warm.vtcps", "Dusk.Warm"}, Case {"Forest.vtcps", "Forest.vtcps", "Forest"},
                          Case {"Odd.VTCPS", "Odd.VTCPS.vtcps", "Odd.VTCPS"}}) {
        EXPECT_EQ(ColorPaletteFilePath(c.name), wxString::FromUTF8(File(c.file))) << c.name;
        EXPECT_EQ(ColorPaletteNameFromPath(wxString::FromUTF8(File(c.file))), c.readBack) << c.name;
    }
    EXPECT_EQ(ColorPaletteNameFromPath("/x/Plain"), "Plain") << "a file name without a dot is taken whole";
}

TEST_F(PaletteFilesTest, MyPaletteComesFirstThenCodePointOrderAnyExtensionNoHiddenFiles)
{
    for (const char* name : {"red.vtcps", "Zebra.vtcps", "green.vtcps", "apple.vtcps", "Blue.vtcps",
                             "My Palette.vtcps", "Sea.txt", ".hidden.vtcps"})
        WriteFile(name, "1", {"4278190335"});
    // A folder, a link to a folder and a link to nothing all carry the extension but must not
    // become palettes; the link to red.vtcps is followed and listed under its own name.
    std::filesystem::create_directories(File("Folder.vtcps"));
    std::filesystem::create_symlink(File("red.vtcps"), File("Link.vtcps"));
    std::filesystem::create_symlink(File("Folder.vtcps"), File("Dir.vtcps"));
    std::filesystem::create_symlink(File("nowhere"), File("Dangling.vtcps"));
    Load();
    // "My Palette" is taken out of the order; the rest compare by code point, so Zebra (Z is 0x5A)
    // stands before apple (a is 0x61).
    EXPECT_EQ(names, (std::vector<wxString> {"My Palette", "Blue", "Link", "Sea", "Zebra", "apple", "green", "red"}));

    // Sea.txt read as Sea is written back as Sea.vtcps; Sea.txt stays
    ASSERT_TRUE(SaveColorPaletteFile(names[3], palettes[3]));
    EXPECT_TRUE(ArchiveFileExists(File("Sea.vtcps")));
    EXPECT_TRUE(ArchiveFileExists(File("Sea.txt")));
}

TEST_F(PaletteFilesTest, WithoutMyPaletteTheFirstFileLeadsAndNoFolderGivesNothing)
{
    WriteFile("b.vtcps", "0", {});
    WriteFile("a.vtcps", "0", {});
    Load();
    EXPECT_EQ(names, (std::vector<wxString> {"a", "b"}));
    EXPECT_FALSE(ArchiveFileExists(File("My Palette.vtcps"))) << "not created";

    std::filesystem::remove_all(Folder());
    Load();
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(palettes.empty());
}

TEST_F(PaletteFilesTest, AnnouncedCountsAreClaimsBoundedByTheElementsPresent)
{
    struct Case
    {
        const char* file;
        std::string size;
        std::vector<std::string> colors;
        std::vector<Gdiplus::ARGB> read;
    };
    const std::vector<Case> cases = {
        {"a.vtcps", "2147483648", {"1", "2"}, {1, 2}},                       // 2^31 announced, two present
        {"b.vtcps", "5", {"4278255360", "2164260863"}, {0xFF00FF00, 0x80FFFFFF}},   // alpha below 255 kept
        {"c.vtcps", "-3", {"7"}, {}},
        {"d.vtcps", "lots", {"7"}, {}},
        {"e.vtcps", " 2 ", {"green", "9"}, {0, 9}},                         // not a number reads as 0
        {"f.vtcps", "1000000", {}, {}},
    };
    // The file names run from a to f in table order, and g and h sort after them, so palettes[i]
    // can be checked against cases[i].
    for (const Case& c : cases)
        WriteFile(c.file, c.size, c.colors);
    ArchiveWriteText(File("g.vtcps"), "not xml at all");
    ArchiveWriteText(File("h.vtcps"), "<?xml version=\"1.0\"?><VLT>");
    Load();
    // the files that are no palette archive at all are told by name and left out
    ASSERT_EQ(names.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Values(palettes[i]), cases[i].read) << cases[i].file;
    // Wrong counts and unreadable colours in a to f cause no message; just the two files that are
    // refused do.
    ASSERT_EQ(m_services.messages.size(), 2u);
    EXPECT_NE(m_services.messages[0].find("g.vtcps"), wxString::npos) << m_services.messages[0];
    EXPECT_NE(m_services.messages[1].find("h.vtcps"), wxString::npos) << m_services.messages[1];

    // what was read is written back unchanged
    ASSERT_TRUE(SaveColorPaletteFile("b", palettes[1]));
    EXPECT_EQ(Values(ReadColorPaletteFile(wxString::FromUTF8(File("b.vtcps"))).value_or(PaletteColors {})),
              (std::vector<Gdiplus::ARGB> {0xFF00FF00, 0x80FFFFFF}));
}

TEST_F(PaletteFilesTest, AFileThatCannotBeWrittenIsToldByNameOnce)
{
    std::filesystem::create_directories(File("Blocked.vtcps"));
    EXPECT_FALSE(SaveColorPaletteFile("Blocked", {Gdiplus::Color(0xFF102030)}));
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_NE(m_services.messages[0].find("Blocked.vtcps"), wxString::npos);
    EXPECT_TRUE(SaveColorPaletteFile("Fine", {})) << "the next palette is written";
}

TEST_F(PaletteFilesTest, DeletingRemovesTheFileAndToldWhenItCannot)
{
    // The name already carries the extension, so saving and deleting both mean Gone.vtcps, not a
    // name with two extensions.
    ASSERT_TRUE(SaveColorPaletteFile("Gone.vtcps", {}));
    EXPECT_TRUE(DeleteColorPaletteFile("Gone.vtcps"));
    EXPECT_FALSE(ArchiveFileExists(File("Gone.vtcps")));
    EXPECT_TRUE(DeleteColorPaletteFile("Never")) << "no file: nothing to tell";
    EXPECT_TRUE(m_services.messages.empty());

    // a folder in the file's place cannot be removed as a file, whoever runs the test
    std::filesystem::create_directories(File("Kept.vtcps/inside"));
    // The inner folder matters: an empty one could be removed by calls such as
    // std::filesystem::remove, a filled one cannot.
    EXPECT_FALSE(DeleteColorPaletteFile("Kept"));
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_NE(m_services.messages[0].find("Kept.vtcps"), wxString::npos);
}
