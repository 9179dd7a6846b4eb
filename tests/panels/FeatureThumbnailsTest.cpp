// The feature catalogue's thumbnails: edge by interface size and scale, fitting and centring, one
// cell per picture whatever the file holds, and a category decoded only once.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include "archive/art/FeatureCatalogue.h"
#include "panels/annotation/FeatureThumbnails.h"

namespace fs = std::filesystem;

namespace {

// Each test writes a small tree of pictures under a temporary root, lets Build read it into
// m_catalogue and reset the thumbnails to a cell edge, then loads category (0, 0), the folder S/c,
// and measures the cells. Files must exist before Build, since the catalogue is made from the
// folder as it stands then. Cells are expected in file name order, hence the names starting with
// a, b and c.
class FeatureThumbnailsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The image handlers are global to the process while SetUp runs for each test, so they are
        // registered only when PNG is not there yet.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folderTemplate[] = "/tmp/vlt-thumbs-XXXXXX";
        const char* folder = mkdtemp(folderTemplate);
        ASSERT_NE(folder, nullptr);
        m_root = folder;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }

    void WritePng(const std::string& relative, int w, int h)
    {
        fs::create_directories((m_root / relative).parent_path());
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), 255, 0, 0);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(Path(relative)), wxBITMAP_TYPE_PNG));
    }
    void WriteText(const std::string& relative, const std::string& text)
    {
        fs::create_directories((m_root / relative).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the catalogue looks at the folder.
        std::ofstream(Path(relative)) << text;
    }
    void Build(CFeatureThumbnails& thumbs, int edge)
    {
        ASSERT_TRUE(m_catalogue.Build(wxString::FromUTF8(m_root.string()) + "/", {}));
        thumbs.Reset(m_catalogue, edge);
    }

    // The bounding box of the opaque pixels of a cell.
    static wxRect OpaqueBox(const wxBitmap& bitmap)
    {
        const wxImage image = bitmap.ConvertToImage();
        // The box starts inside out, left and top past the far edge and right and bottom at -1, so
        // the first opaque pixel sets all four. If right is still -1 at the end, no pixel counted
        // and the empty rectangle is returned. A bitmap without alpha counts as opaque throughout.
        int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!image.HasAlpha() || image.GetAlpha(x, y) > 128) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
    }

    fs::path m_root;
    CFeatureCatalogue m_catalogue;
};

} // namespace

TEST(FeatureThumbEdge, BaseBySizeTimesTheContentScale)
{
    // The bases are 44, 58 and 88 for sizes 0 to 2, multiplied by the scale: 44 * 1.5 = 66 and 88
    // * 1.25 = 110. Size 3 has no base and gives 0 at any scale.
    const struct {
        UISize size;
        double scale;
        int edge;
    } cases[] = {{UI_SIZE_SMALL, 1.0, 44}, {UISize(1), 1.0, 58}, {UISize(2), 1.0, 88},
                 {UISize(1), 2.0, 116}, {UISize(0), 1.5, 66}, {UISize(2), 1.25, 110}, {UISize(3), 2.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FeatureThumbEdge(c.size, c.scale), c.edge) << int(c.size) << " at " << c.scale;
}

TEST_F(FeatureThumbnailsTest, PicturesAreFittedNeverEnlargedAndCentred)
{
    WritePng("S/c/a wide.png", 300, 100);
    WritePng("S/c/b small.png", 40, 40);
    CFeatureThumbnails thumbs;
    Build(thumbs, 88);
    ASSERT_NE(thumbs.Get(0, 0), nullptr);
    EXPECT_EQ(thumbs.Get(0, 0)->GetImageCount(), 0); // nothing decoded before it is needed
    EXPECT_EQ(thumbs.Get(0, 1), nullptr);
    thumbs.LoadThumbsIfNeeded(m_catalogue, 0, 0);
    ASSERT_EQ(thumbs.Get(0, 0)->GetImageCount(), 2);
    EXPECT_EQ(thumbs.Get(0, 0)->GetBitmap(0).GetSize(), wxSize(88, 88));
    // 300 x 100 shrinks to 88 wide and 100 * 88 / 300 = 29 high, and the 59 rows left over put its
    // top at 29. The 40 x 40 picture keeps its size and starts at (88 - 40) / 2 = 24.
    EXPECT_EQ(OpaqueBox(thumbs.Get(0, 0)->GetBitmap(0)), wxRect(0, 29, 88, 29));
    EXPECT_EQ(OpaqueBox(thumbs.Get(0, 0)->GetBitmap(1)), wxRect(24, 24, 40, 40));
}

TEST_F(FeatureThumbnailsTest, UnreadableFilesKeepOneCellEach)
{
    WriteText("S/c/a.png", "not a picture");
    WriteText("S/c/b.svg", "<svg");
    WritePng("S/c/c.png", 10, 10);
    CFeatureThumbnails thumbs;
    Build(thumbs, 44);
    thumbs.LoadThumbsIfNeeded(m_catalogue, 0, 0);
    ASSERT_EQ(thumbs.Get(0, 0)->GetImageCount(), 3);
    // the third cell still belongs to the third picture
    EXPECT_EQ(OpaqueBox(thumbs.Get(0, 0)->GetBitmap(2)), wxRect(17, 17, 10, 10));
}

TEST_F(FeatureThumbnailsTest, ACategoryIsDecodedOnceUntilTheCatalogueIsBuiltAgain)
{
    WritePng("S/c/a.png", 20, 20);
    CFeatureThumbnails thumbs;
    Build(thumbs, 44);
    thumbs.LoadThumbsIfNeeded(m_catalogue, 0, 0);
    // a changed file is not read again while the category's thumbnails exist
    WritePng("S/c/a.png", 40, 40);
    for (int i = 0; i < 3; ++i)
        thumbs.LoadThumbsIfNeeded(m_catalogue, 0, 0);
    ASSERT_EQ(thumbs.Get(0, 0)->GetImageCount(), 1);
    EXPECT_EQ(OpaqueBox(thumbs.Get(0, 0)->GetBitmap(0)).GetSize(), wxSize(20, 20));

    // Reset empties the category's list but keeps it there, so Get returns a list with no images.
    // The next load reads the 40 x 40 file, which fits the 58 cell unscaled.
    thumbs.Reset(m_catalogue, 58);
    EXPECT_EQ(thumbs.Get(0, 0)->GetImageCount(), 0);
    thumbs.LoadThumbsIfNeeded(m_catalogue, 0, 0);
    EXPECT_EQ(OpaqueBox(thumbs.Get(0, 0)->GetBitmap(0)).GetSize(), wxSize(40, 40));
    thumbs.LoadThumbsIfNeeded(m_catalogue, 7, 7); // outside the catalogue: nothing
}
