// What the main frame loads at start-up from the data folders: the colour palettes ("My Palette"
// first, then case-sensitive order, counts bounded by the colours present) and the artwork
// libraries (exclusion at the art set level only, sorted walks, preview lists only for folders
// holding an accepted image, hidden folders skipped).
#include <wx/ffile.h>
#include <wx/image.h>
#include "FrameDriving.h"
#include "FileBytes.h"
#include "archive/files/XMLArchive.h"
#include "windows/PreviewImageList.h"

namespace {

// With wxPATH_MKDIR_FULL missing parent folders are made too and an existing folder is no error,
// so the writers below may call this again for the same place.
void MakeFolder(const wxString& path)
{
    wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

// The PNG type is passed to SaveFile, so the extension in the path does not choose the format:
// "Stone.PNG" holds PNG data like the rest.
void WriteImage(const wxString& path)
{
    MakeFolder(wxFileName(path).GetPath());
    wxImage image(4, 4);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// The content is never an image, so a folder holding only such a file can be accepted for the
// file's extension alone.
void WriteText(const wxString& path)
{
    MakeFolder(wxFileName(path).GetPath());
    // The temporary file object closes at the end of the statement, so the text is on the disc
    // before a loader walks the folder.
    wxFFile(path, "w").Write("text");
}

// A palette file claiming `count` colours and holding the given ones.
void WritePalette(const wxString& path, int count, const std::vector<Gdiplus::ARGB>& colors)
{
    CXMLArchive archive(path, VLT_FILE_XML, true);
    // The count is written as given, not taken from the list, so a file can claim 5 colours and
    // hold 2.
    archive.AddAttribute(XMLAttributeVLT::Size, count);
    for (Gdiplus::ARGB c : colors)
        archive.AddAttribute(XMLAttributeVLT::Color, Gdiplus::Color(c));
    // A failure here marks the test as failed but returns from this helper only; the calling test
    // goes on.
    ASSERT_TRUE(archive.Close());
}

} // namespace

TEST_F(FrameFixture, PalettesLoadMyPaletteFirstThenInCaseSensitiveOrder)
{
    const wxString folder = GetVLTFolder(VLT_FOLDER_COLOR_PALETTES);
    MakeFolder(folder);
    WritePalette(folder + "b.vtcps", 1, {0xFF112233});
    WritePalette(folder + "a.vtcps", 2, {0xFF010203, 0x80FFFFFF});
    WritePalette(folder + "My Palette.vtcps", 1, {0xFFABCDEF});
    // Only the last extension is dropped for the name, so this one is expected as "Old.Palette".
    WritePalette(folder + "Old.Palette.vtcps", 0, {});
    // A file without an extension is still a palette, named "notes"; the hidden file and the
    // sub-folder below give no entry.
    WritePalette(folder + "notes", 1, {0xFF000001});
    WritePalette(folder + ".hidden.vtcps", 1, {0xFF000002});
    MakeFolder(folder + "Sub");

    CMainFrameWx frame;
    frame.LoadColorPalettes();
    // Capitals sort before small letters, so "Old.Palette" comes before "a"; an order ignoring
    // case would put it after "notes".
    EXPECT_EQ(frame.GetPaletteNames(), (std::vector<wxString> {"My Palette", "Old.Palette", "a", "b", "notes"}));
    // Names and colours run in step by index: colors[2] belongs to "a", the third name.
    const auto colors = frame.GetPaletteColors();
    ASSERT_EQ(colors.size(), 5u);
    ASSERT_EQ(colors[0].size(), 1u);
    EXPECT_EQ(colors[0][0].GetValue(), 0xFFABCDEFu);
    EXPECT_TRUE(colors[1].empty()) << "a count of 0 gives a named empty palette";
    ASSERT_EQ(colors[2].size(), 2u);
    EXPECT_EQ(colors[2][1].GetValue(), 0x80FFFFFFu);
}

TEST_F(FrameFixture, PaletteCountIsBoundedByTheColoursPresent)
{
    const wxString folder = GetVLTFolder(VLT_FOLDER_COLOR_PALETTES);
    MakeFolder(folder);
    // The claimed count is an upper limit only: 5 claimed with 2 present gives 2, two thousand
    // million with 1 present gives 1, and -3 gives none although a colour is there.
    WritePalette(folder + "Short.vtcps", 5, {0xFF0000FF, 0xFF00FF00});
    WritePalette(folder + "Huge.vtcps", 2000000000, {0xFFFF0000});
    WritePalette(folder + "Negative.vtcps", -3, {0xFFFF0000});

    CMainFrameWx frame;
    frame.LoadColorPalettes();
    EXPECT_EQ(frame.GetPaletteNames(), (std::vector<wxString> {"Huge", "Negative", "Short"})) << "no My Palette file";
    const auto colors = frame.GetPaletteColors();
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0].size(), 1u);
    EXPECT_TRUE(colors[1].empty());
    ASSERT_EQ(colors[2].size(), 2u) << "stops at the first missing colour";
    EXPECT_EQ(colors[2][1].GetValue(), 0xFF00FF00u);
}

// A palette file that cannot be read is told as a palette, naming the file: no map was being
// opened. It is left out of the palettes, so that the palette dialog, which writes every palette
// when it closes, does not write an empty one over it; the sound palettes load as ever.
TEST_F(FrameFixture, DamagedPaletteFilesAreToldAsPalettesAndLeftOnTheDisc)
{
    const wxString folder = GetVLTFolder(VLT_FOLDER_COLOR_PALETTES);
    MakeFolder(folder);
    WritePalette(folder + "Sound.vtcps", 1, {0xFF102030});
    // Each file fails in its own way: cut off inside a tag, not XML at all, no bytes, and
    // well-formed XML with a foreign root element.
    const std::vector<std::pair<wxString, std::string>> damaged {
        {"Cut.vtcps", "<?xml version=\"1.0\"?>\n<VLT version=\"0.27\">\n<Size>2</Size>\n<Col"},
        {"Garbage.vtcps", "garbage\x01\x02"},
        {"Empty.vtcps", ""},
        {"Drawing.vtcps", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
    };
    for (const auto& [name, bytes] : damaged)
        WriteBytes(std::string((folder + name).utf8_str()), bytes);

    // The script has to be in place before the palettes load, as it answers each message with OK
    // and keeps the texts for the checks below.
    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    CMainFrameWx frame;
    frame.LoadColorPalettes();

    ASSERT_EQ(script.messages.size(), damaged.size());
    for (const auto& [name, bytes] : damaged) {
        // Messages are looked up by the full path, so the order in which the files are told does
        // not matter.
        const auto told = std::find_if(script.messages.begin(), script.messages.end(),
                                       [&](const wxString& m) { return m.Contains(folder + name); });
        ASSERT_NE(told, script.messages.end()) << name << " is not named";
        EXPECT_TRUE(told->Contains("palette")) << *told;
        // The message also holds the file's path, so a damaged file added to the table with a
        // lower-case "map" in its name would fail here.
        EXPECT_FALSE(told->Contains("map")) << *told;
        EXPECT_FALSE(told->Contains("not opened")) << *told;
        EXPECT_EQ(ReadBytes(std::string((folder + name).utf8_str())), bytes) << name;
    }
    EXPECT_EQ(frame.GetPaletteNames(), (std::vector<wxString> {"Sound"}));
    EXPECT_EQ(frame.GetPaletteColors().size(), 1u);
}

// A message of the start-up (a palette that cannot be read) is not hidden under the splash
// screen, which stays on top of every window while the frame is made: the user reads the message
// and reaches its button.
TEST_F(FrameFixture, AMessageAtStartUpIsNotCoveredByTheSplash)
{
    const wxString folder = GetVLTFolder(VLT_FOLDER_COLOR_PALETTES);
    MakeFolder(folder);
    WriteBytes(folder + "Broken.vtcps", std::string("garbage"));
    std::vector<wxString> covering;
    DialogScript script([&](wxDialog* dialog) {
        // Only message boxes are examined. The check runs while the box is up, and the box itself,
        // which is in the list of top-level windows too, is passed over.
        if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
            for (wxWindow* window : wxTopLevelWindows)
                if (window != dialog && window->IsShown() && window->HasFlag(wxSTAY_ON_TOP))
                    covering.push_back(window->GetClassInfo()->GetClassName());
        return int(wxID_OK);
    });
    auto* frame = new CMainFrameWx();
    // The palettes are not loaded by the test here: Create does it as part of the start-up, which
    // is where the one message comes from.
    frame->Create(nullptr, nullptr, wxID_ANY, "Veltrana");
    m_frames.push_back(frame);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].Contains("Broken.vtcps")) << script.messages[0];
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(covering.empty()) << "the message opened under " << covering.front();
}

TEST_F(FrameFixture, MissingPaletteFolderLeavesNoPalettes)
{
    // The folder is not made in this test; loading has to leave both lists empty.
    CMainFrameWx frame;
    frame.LoadColorPalettes();
    EXPECT_TRUE(frame.GetPaletteNames().empty());
    EXPECT_TRUE(frame.GetPaletteColors().empty());
}

TEST_F(FrameFixture, FeatureExclusionWorksAtTheArtSetLevelOnly)
{
    // The layout is art set, category, file. "readme.png" lies one level too high and ".Hidden" is
    // a hidden art set, so of the four images two are taken.
    const wxString features = GetVLTFolder(VLT_FOLDER_FEATURES);
    WriteImage(features + "Dungeon/Doors/door.png");
    WriteImage(features + "Dungeon/readme.png");
    WriteImage(features + "Overland/Trees/oak.png");
    WriteImage(features + ".Hidden/Cat/x.png");
    // The folder path ends in a separator, which the joined names above rely on. It is cut off
    // here, so that the excluded paths can be written with their own slash.
    const wxString root = features.Left(features.length() - 1);

    {
        // Each block makes a new frame, so its image list starts empty and the counts do not add
        // up over the blocks.
        CMainFrameWx frame;
        frame.LoadItemDirectory(features, {}, 0);
        EXPECT_GE(frame.m_featureImageList.GetIndexFromCategory("Doors", "Dungeon"), 0);
        EXPECT_GE(frame.m_featureImageList.GetIndexFromCategory("Trees", "Overland"), 0);
        EXPECT_LT(frame.m_featureImageList.GetIndexFromCategory("Cat", ".Hidden"), 0) << "hidden folders skipped";
        EXPECT_EQ(frame.m_featureImageList.GetCount(), 2u) << "files directly in an art set are not taken";
    }
    {
        CMainFrameWx frame;
        frame.LoadItemDirectory(features, {root + "/Dungeon"}, 0);
        EXPECT_LT(frame.m_featureImageList.GetIndexFromCategory("Doors", "Dungeon"), 0);
        // Without "Dungeon" only the oak of "Overland" is left.
        EXPECT_EQ(frame.m_featureImageList.GetCount(), 1u);
    }
    {
        CMainFrameWx frame;
        frame.LoadItemDirectory(features, {root + "/Dungeon/Doors"}, 0);
        EXPECT_GE(frame.m_featureImageList.GetIndexFromCategory("Doors", "Dungeon"), 0)
            << "a category folder cannot be excluded";
    }
}

TEST_F(FrameFixture, TexturePreviewsOnlyForFoldersWithAnAcceptedImage)
{
    const wxString textures = GetVLTFolder(VLT_FOLDER_TEXTURES);
    WriteImage(textures + "Stone/Stone.PNG");
    WriteText(textures + "Notes/notes.txt");
    // "jpe" is not an accepted extension, so "Brick" gets no list, while "Vector" gets one for its
    // "svg" file.
    WriteText(textures + "Brick/brick.jpe");
    WriteImage(textures + "alpha/a.png");
    WriteImage(textures + "Zeta/z.png");
    WriteText(textures + "Vector/v.svg");
    WriteImage(textures + ".Hidden/h.png");
    WriteImage(textures + "Skip/s.png");
    const wxString root = textures.Left(textures.length() - 1);

    CMainFrameWx frame;
    frame.LoadTexturePreviews(textures, {root + "/Skip"});
    std::vector<wxString> categories;
    for (CPreviewImageList* list : frame.m_texturePreviewImageLists) {
        categories.push_back(list->GetCategory());
        EXPECT_EQ(list->GetListPath(), root + "/" + list->GetCategory());
    }
    // "Notes" and "Brick" hold no accepted file, ".Hidden" is hidden and "Skip" is excluded. The
    // other four are sorted with capitals first, which puts "alpha" after "Zeta".
    EXPECT_EQ(categories, (std::vector<wxString> {"Stone", "Vector", "Zeta", "alpha"}));
    // The lists are plain pointers freed by hand, so whatever reads them has to come before this
    // loop.
    for (CPreviewImageList* list : frame.m_texturePreviewImageLists)
        delete list;

    // The full textures go into one image list, where the folder name is the category and
    // "Textures" stands in the place of the art set.
    CMainFrameWx library;
    library.LoadTextures(textures, {root + "/Skip"});
    EXPECT_GE(library.m_textureImageList.GetIndexFromCategory("Stone", "Textures"), 0);
    EXPECT_LT(library.m_textureImageList.GetIndexFromCategory("Skip", "Textures"), 0);
    EXPECT_LT(library.m_textureImageList.GetIndexFromCategory("Hidden", "Textures"), 0);
}

TEST_F(FrameFixture, BordersSkipExcludedFolders)
{
    const wxString borders = GetVLTFolder(VLT_FOLDER_BORDERS);
    WriteImage(borders + "Celtic/c.png");
    WriteImage(borders + "Plain/p.png");
    const wxString root = borders.Left(borders.length() - 1);
    CMainFrameWx frame;
    // Borders have no art set level: the folder directly below the root is the category, and here
    // excluding it does work, unlike a category of the features.
    frame.LoadBorders(borders, {root + "/Plain"});
    EXPECT_GE(frame.m_borderImageList.GetIndexFromCategory("Celtic", "Borders"), 0);
    EXPECT_LT(frame.m_borderImageList.GetIndexFromCategory("Plain", "Borders"), 0);
}
