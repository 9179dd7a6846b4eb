/*
 * Checks what a CTextureSample paints for a category and a texture index, and how it reacts to
 * disabling and clicks. The category picks a list from the vector given to SetImageList, the
 * texture picks a thumbnail in that list, and a texture of -1 stands for mixed. The tests set the
 * indices, have the swatch repainted, grab its area and compare single pixels with the expected
 * colours. The last test fills a list from picture files in a temporary folder instead of using
 * the solid thumbnails of the fixture.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include "VltPaths.h"
#include "WindowTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "controls/TextureSample.h"
#include "windows/PreviewImageList.h"

namespace {

// The 16 x 16 size must match the image list that the bitmap is added to.
wxBitmap Solid(const wxColour& colour)
{
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // Takes the bitmap out of the device context before it is handed on, as a bitmap still
    // selected there should not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class TextureSampleTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        // Must come first, because the swatch and the pointer move below need m_frame.
        ShownFrameTest::SetUp();
        m_thumbs = std::make_unique<CPreviewImageList>(16, 16);
        // The order of adding sets the texture index: red is 0, blue is 1.
        m_thumbs->GetImageList()->Add(Solid(*wxRED));
        m_thumbs->GetImageList()->Add(Solid(*wxBLUE));
        m_lists = {m_thumbs.get()};
        // Larger than the 16 x 16 thumbnails, so that white is left beside and below them to
        // check.
        m_swatch = new CTextureSample(m_frame, 4321, wxPoint(20, 20), wxSize(40, 30));
        m_swatch->SetImageList(&m_lists);
        // Counts paints without taking them over: Skip passes the event on to the swatch's own
        // paint handling, which would otherwise not run.
        m_swatch->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { ++m_paints; e.Skip(); });
        // keep the pointer off the swatch: its frame changes colour under the pointer
        MovePointerTo(m_frame->ClientToScreen(wxPoint(300, 300)));
    }

    // Forces a full repaint and pumps events before grabbing, so the picture is current. As this
    // adds paints of its own, it is no proof that the swatch repaints by itself; a test of that
    // must grab directly.
    wxImage Shown()
    {
        m_swatch->Refresh();
        m_swatch->Update();
        PumpEvents();
        return GrabClientArea(m_swatch);
    }

    // Both colours are asked of the system, so the expectations follow whatever theme the tests
    // run under.
    static wxColour FrameColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME); }
    static wxColour Face() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE); }

    std::unique_ptr<CPreviewImageList> m_thumbs;
    std::vector<CPreviewImageList*> m_lists;
    CTextureSample* m_swatch = nullptr;
    int m_paints = 0;
};

} // namespace

TEST_F(TextureSampleTest, ThumbnailOnWhiteInsideTheFrame)
{
    m_swatch->SetCurrentTexture(1);
    const wxImage image = Shown();
    SaveShot(m_swatch, "texture-swatch");
    EXPECT_EQ(*wxBLUE, At(image, 5, 5));
    EXPECT_EQ(*wxBLUE, At(image, 15, 15));
    EXPECT_EQ(*wxWHITE, At(image, 30, 20));   // right of and below the 16 x 16 thumbnail
    EXPECT_EQ(FrameColour(), At(image, 0, 0));
    // Column 39 and row 29 are the last of the 40 x 30 swatch, so the right and bottom edges are
    // covered too.
    EXPECT_EQ(FrameColour(), At(image, 39, 29));
    EXPECT_EQ(FrameColour(), At(image, 39, 5));
}

TEST_F(TextureSampleTest, CategoryOrTextureOutsideTheListsShowsWhiteAndTheFrame)
{
    // a category past the list, a negative one, and a stale texture index after a reload
    const struct { int category, texture; } cases[] = {{3, 0}, {-2, 0}, {0, 7}, {0, -5}};
    // There is one list with two thumbnails, so only category 0 with texture 0 or 1 is in range.
    // The negative texture is -5 because -1 would show the mixed hatch.
    for (const auto& c : cases) {
        m_swatch->SetCurrentCategoryIndex(c.category);
        m_swatch->SetCurrentTexture(c.texture);
        const wxImage image = Shown();
        EXPECT_EQ(*wxWHITE, At(image, 5, 5)) << c.category << " " << c.texture;
        EXPECT_EQ(*wxWHITE, At(image, 30, 20)) << c.category << " " << c.texture;
        EXPECT_EQ(FrameColour(), At(image, 0, 0)) << c.category << " " << c.texture;
    }
    // Both indices are valid again below, so the white can only come from the missing lists.
    m_swatch->SetImageList(nullptr);
    m_swatch->SetCurrentCategoryIndex(0);
    m_swatch->SetCurrentTexture(0);
    EXPECT_EQ(*wxWHITE, At(Shown(), 5, 5));
}

TEST_F(TextureSampleTest, MixedShowsTheHatchWhateverTheCategory)
{
    // Category 9 has no list, yet the hatch is expected as for category 0: a texture of -1 counts
    // before the category is looked at.
    for (int category : {0, 9}) {
        m_swatch->SetCurrentCategoryIndex(category);
        m_swatch->SetCurrentTexture(-1);
        const wxImage image = Shown();
        if (category == 0)
            SaveShot(m_swatch, "texture-swatch-mixed");
        // Sorts the 38 x 28 = 1064 pixels inside the one-pixel frame by colour.
        int grey = 0, face = 0, other = 0;
        for (int y = 1; y < 29; ++y)
            for (int x = 1; x < 39; ++x) {
                const wxColour c = At(image, x, y);
                if (c == wxColour(128, 128, 128))
                    ++grey;
                else if (c == Face())
                    ++face;
                else
                    ++other;
            }
        EXPECT_GT(grey, 50) << category;
        // With no other colour present, face is 1064 - grey, so the checks together allow 51 to
        // 265 grey pixels: thin lines on a face-coloured ground. For example, 133 grey pixels
        // leave 931 face ones, more than 3 * 133 = 399.
        EXPECT_GT(face, 3 * grey) << category;
        EXPECT_EQ(0, other) << category;
        EXPECT_EQ(FrameColour(), At(image, 0, 0));
        EXPECT_EQ(FrameColour(), At(image, 20, 29));
        // backward diagonal: a grey pixel's neighbour down-left is grey too
        bool diagonal = false;
        // Starts at 2 so that the neighbour at x - 1 is still inside the frame.
        for (int x = 2; x < 38 && !diagonal; ++x)
            diagonal = At(image, x, 10) == wxColour(128, 128, 128) && At(image, x - 1, 11) == wxColour(128, 128, 128);
        EXPECT_TRUE(diagonal);
    }
}

TEST_F(TextureSampleTest, DisabledShowsFaceAndStoresTheTextureUntilEnabled)
{
    m_swatch->SetCurrentTexture(0);
    EXPECT_EQ(*wxRED, At(Shown(), 5, 5));
    EXPECT_TRUE(m_swatch->Enable(false));
    EXPECT_FALSE(m_swatch->Enable(false));   // no change
    wxImage image = Shown();
    SaveShot(m_swatch, "texture-swatch-disabled");
    EXPECT_EQ(Face(), At(image, 5, 5));
    EXPECT_EQ(FrameColour(), At(image, 0, 0));

    // Lets paints still due from the steps above happen before the counter is cleared; a late one
    // would look like a repaint caused by SetCurrentTexture.
    PumpEvents();
    m_paints = 0;
    m_swatch->SetCurrentTexture(1);
    PumpEvents(60);
    EXPECT_EQ(0, m_paints);
    EXPECT_EQ(1, m_swatch->GetCurrentTexture());

    EXPECT_TRUE(m_swatch->Enable(true));
    PumpEvents(60);
    // At least one and not exactly one, since the toolkit may paint more often than asked.
    EXPECT_GE(m_paints, 1);
    // Grabs directly, without the refresh in Shown, so the blue must come from the repaint that
    // enabling caused.
    EXPECT_EQ(*wxBLUE, At(GrabClientArea(m_swatch), 5, 5));

    m_paints = 0;
    m_swatch->SetCurrentTexture(0);   // enabled: repaints
    PumpEvents(60);
    EXPECT_GE(m_paints, 1);
}

TEST_F(TextureSampleTest, ClickPostsOneButtonEventWithTheSwatchId)
{
    EventCounter buttons(m_frame, wxEVT_BUTTON);
    ASSERT_TRUE(ClickAndWait(m_swatch, m_swatch->ClientToScreen(wxPoint(20, 15))));
    PumpUntil([&] { return buttons.Count() >= 1; });
    // The wait above ends at the first event; this extra time lets a second one arrive, which the
    // count of 1 would then catch.
    PumpEvents(40);
    SaveShot(m_swatch, "texture-swatch-under-pointer");
    EXPECT_EQ(1, buttons.Count());
    EXPECT_EQ(4321, buttons.LastId());
    // The event carries no object, so a handler has to recognise the swatch by its id.
    EXPECT_EQ(nullptr, buttons.LastObject());
    EXPECT_EQ(0, m_swatch->GetCurrentTexture());   // nothing changes until the owner sets one
}

namespace {

// A texture folder of its own, removed with the object.
struct TextureFolder
{
    TextureFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlt-textures-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X characters in pattern. If
        // it fails, path stays empty, which the test checks before using it.
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TextureFolder()
    {
        // With an error code passed in, remove_all reports a file system error there instead of
        // throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

} // namespace

TEST_F(TextureSampleTest, ATextureCutShortShowsAsAnUnreadableOne)
{
    // The map draws a JPEG whose data ends early as a missing picture: its swatch must show the
    // broken-link thumbnail a file of no picture shows, not a picture with its missing part grey.
    const wxString savedAppPath = GetApplicationPath();
    SetApplicationPath(VLT_RESOURCES_DIR);
    TextureFolder folder;
    ASSERT_FALSE(folder.path.empty());
    wxImage noise(80, 80, false);
    // A fixed seed gives the same picture on every run. Noise compresses badly, so the picture
    // data makes up most of the file and cutting it in half loses a real part of the picture. The
    // unsigned arithmetic wraps by definition, and each byte is taken from bits 16 to 23.
    unsigned seed = 7;
    for (int i = 0; i < 80 * 80 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.GetData()[i] = static_cast<unsigned char>(seed >> 16);
    }
    ASSERT_TRUE(noise.SaveFile(wxString::FromUTF8(folder.File("cut.jpg")), wxBITMAP_TYPE_JPEG));
    {
        std::ifstream in(folder.File("cut.jpg"), std::ios::binary);
        // The whole file is read and closed before it is opened again, because trunc empties it at
        // once. The extra parentheses keep this line from being parsed as a function declaration.
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::ofstream(folder.File("cut.jpg"), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is listed.
    std::ofstream(folder.File("none.jpg")) << "not a picture";

    CPreviewImageList textures;
    textures.SetListPath(wxString::FromUTF8(folder.path));
    std::vector<CPreviewImageList*> lists = {&textures};
    m_swatch->SetImageList(&lists);
    m_swatch->SetSize(wxSize(70, 70));
    ASSERT_EQ(2, textures.GetImageList()->GetImageCount());   // cut.jpg, then none.jpg
    m_swatch->SetCurrentTexture(1);
    const wxImage unreadable = Shown();
    m_swatch->SetCurrentTexture(0);
    const wxImage cut = Shown();
    SaveShot(m_swatch, "texture-swatch-cut-short");
    SetApplicationPath(savedAppPath);
    // The loops read both images at the same coordinates, so they must be of equal size.
    ASSERT_EQ(unreadable.GetSize(), cut.GetSize());
    int differing = 0;
    for (int y = 0; y < cut.GetHeight(); ++y)
        for (int x = 0; x < cut.GetWidth(); ++x)
            differing += At(cut, x, y) != At(unreadable, x, y);
    EXPECT_EQ(0, differing) << "pixels where the cut-short texture's swatch differs from an unreadable one's; "
                            << "at (20, 5) it shows " << At(cut, 20, 5).GetAsString(wxC2S_CSS_SYNTAX);
}
