/*
 * Checks how CPreviewImageList turns a folder tree into image names and a thumbnail list that runs
 * parallel to them. Each test that reads files writes them under a fresh temporary folder, hands
 * one subfolder to SetListPath, calls GetImageList and then reads the names. The expected
 * sequences pin down the walk order, the accepted extensions, the thumbnail size, the single load
 * and the handling of linked folders. The category test works on path strings alone.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include "windows/PreviewImageList.h"

namespace fs = std::filesystem;

namespace {

class PreviewImageListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char folderTemplate[] = "/tmp/vlt-previews-XXXXXX";
        const char* folder = mkdtemp(folderTemplate);
        ASSERT_NE(folder, nullptr);
        m_root = folder;
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload does not throw, so a failed removal cannot fail a test. Links
        // are removed without being followed, which matters for the folders that link back to
        // their parents.
        fs::remove_all(m_root, ignored);
    }

    wxString Path(const std::string& relative) const { return wxString::FromUTF8((m_root / relative).string()); }

    // The content is PNG whatever extension the name carries, so names such as grass.jpg test
    // acceptance by name.
    void WritePng(const std::string& relative, const wxColour& colour = *wxRED)
    {
        fs::create_directories((m_root / relative).parent_path());
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
        ASSERT_TRUE(image.SaveFile(Path(relative), wxBITMAP_TYPE_PNG));
    }
    void WriteText(const std::string& relative, const std::string& text = "not an image")
    {
        fs::create_directories((m_root / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // list reads the folder.
        std::ofstream(m_root / relative) << text;
    }
    void WriteSvg(const std::string& relative)
    {
        WriteText(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                            "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>");
    }

    // Loads the folder as the main frame's user does and checks names and thumbnails stay in step.
    std::vector<wxString> NamesOf(const std::string& relative)
    {
        CPreviewImageList list;
        list.SetListPath(Path(relative));
        wxImageList* images = list.GetImageList();
        EXPECT_NE(images, nullptr);
        // EXPECT_NE does not stop the function, so this return keeps the count check from using a
        // null pointer.
        if (images == nullptr)
            return {};
        EXPECT_EQ(images->GetImageCount(), static_cast<int>(list.GetImageNames().size()));
        return list.GetImageNames();
    }

    fs::path m_root;
};

using Names = std::vector<wxString>;

} // namespace

TEST_F(PreviewImageListTest, NamesInOrderWithOneThumbnailPerAcceptedFile)
{
    WritePng("Set/Stone.PNG");
    WritePng("Set/grass.jpg");
    WriteText("Set/notes.txt");
    WriteText("Set/noextension");
    EXPECT_EQ(NamesOf("Set"), (Names {"Stone", "grass"})) << "upper case sorts first, text files skipped";

    WritePng("Rocks/Moss/a.png");
    WritePng("Rocks/b.png");
    EXPECT_EQ(NamesOf("Rocks"), (Names {"a", "b"})) << "subfolder images first";

    WriteSvg("Vector/x.svg");
    WriteSvg("Vector/Y.SVG");
    WritePng("Vector/z.jpe");
    EXPECT_EQ(NamesOf("Vector"), (Names {"Y", "x"})) << "SVG in any case, .jpe skipped";

    // depth-first, subfolders by character code, then the folder's own files
    WritePng("Deep/B/C/c.png");
    WritePng("Deep/B/b.png");
    WritePng("Deep/a/a.png");
    WritePng("Deep/z.png");
    WritePng("Deep/.Hidden/h.png");
    WritePng("Deep/.h.png");
    WritePng("Deep/two.dots.gif");
    // B (code 66) comes before a (97). Inside B the subfolder C goes first, giving c, then b; next
    // comes a, then the folder's own two.dots and z. Only the last extension is cut, and both dot
    // names are left out.
    EXPECT_EQ(NamesOf("Deep"), (Names {"c", "b", "a", "two.dots", "z"}));

    // unreadable files still take their place
    WriteText("Broken/bad.png");
    WriteText("Broken/bad2.svg", "<svg");
    EXPECT_EQ(NamesOf("Broken"), (Names {"bad", "bad2"}));
}

TEST_F(PreviewImageListTest, ThumbnailsAre68PixelsWithTheTextureTiled)
{
    WritePng("Set/red.png", *wxRED);
    CPreviewImageList list;
    list.SetListPath(Path("Set"));
    wxImageList* images = list.GetImageList();
    ASSERT_EQ(images->GetImageCount(), 1);
    const wxImage thumbnail = images->GetBitmap(0).ConvertToImage();
    ASSERT_EQ(thumbnail.GetSize(), wxSize(68, 68));
    // 68 is four tiles of 16 plus 4 pixels, so (67, 67) falls in the cut-off fifth tile, at its
    // pixel 3, and (20, 20) in the second, at pixel 4.
    for (const wxPoint& at : {wxPoint(0, 0), wxPoint(20, 20), wxPoint(67, 67)})
        EXPECT_EQ(wxColour(thumbnail.GetRed(at.x, at.y), thumbnail.GetGreen(at.x, at.y), thumbnail.GetBlue(at.x, at.y)),
                  *wxRED)
            << "the 16-pixel texture tiles the whole thumbnail, at " << at.x << "," << at.y;
}

TEST_F(PreviewImageListTest, LoadedOnceEvenAfterAFailure)
{
    WritePng("Set/a.png");
    CPreviewImageList list;
    list.SetListPath(Path("Set"));
    wxImageList* first = list.GetImageList();
    WritePng("Set/b.png");
    EXPECT_EQ(list.GetImageList(), first);
    EXPECT_EQ(first->GetImageCount(), 1);
    EXPECT_EQ(list.GetImageNames(), (Names {"a"})) << "a file added later does not appear";

    CPreviewImageList gone;
    gone.SetListPath(Path("Removed"));
    EXPECT_EQ(gone.GetImageList()->GetImageCount(), 0) << "a removed folder shows an empty list";
    WritePng("Removed/r.png");
    EXPECT_EQ(gone.GetImageList()->GetImageCount(), 0) << "a failed load is not repeated";
    EXPECT_TRUE(gone.GetImageNames().empty());

    list.RemoveAll();
    // After RemoveAll the list is null, not empty, and asking for it does not load the folder
    // again although its files still exist.
    EXPECT_EQ(list.GetImageList(), nullptr);
}

TEST_F(PreviewImageListTest, CategoryIsTheLastComponentUpToItsLastDot)
{
    // Only the last dot cuts, so a.b.c gives a.b; a trailing slash does not make the last
    // component empty.
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"/data/Textures/Old.Stones", "Old"},
        {"/data/Textures/Stone", "Stone"},
        {"/data/Textures/a.b.c", "a.b"},
        {"/data/Textures/Stone/", "Stone"},
    };
    for (const auto& [path, category] : cases) {
        CPreviewImageList list;
        list.FindCategoryFromPath(path);
        EXPECT_EQ(list.GetCategory(), category) << path;
    }
}

TEST_F(PreviewImageListTest, LinkCycleEndsAndOtherLinksStillLoad)
{
    WritePng("Set/own.png");
    WritePng("Set/Sub/sub.png");
    WritePng("Shared/s.png");
    fs::create_directory_symlink(m_root / "Set", m_root / "Set/Loop");          // back to the set itself
    fs::create_directory_symlink(m_root / "Set", m_root / "Set/Sub/Up");        // two levels up
    fs::create_directory_symlink(m_root / "Shared", m_root / "Set/LinkA");      // not on the path: loads
    fs::create_directory_symlink(m_root / "Shared", m_root / "Set/Sub/LinkB");  // loads again elsewhere

    // Set's subfolders come as LinkA, Loop, Sub. LinkA gives the first s, and Loop is skipped
    // because Set is already being walked. In Sub, LinkB gives the second s, Up is skipped
    // likewise, then sub follows, and own comes last.
    EXPECT_EQ(NamesOf("Set"), (Names {"s", "s", "sub", "own"}));
}
