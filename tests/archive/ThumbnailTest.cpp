// Thumbnails into toolkit image lists, the copy of a GDI+ bitmap onto a toolkit context and the
// rescaling by the interface scale. Runs under Xvfb (bitmaps need a display).
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <cmath>
#include <functional>
#include "ArchiveTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "gdiplus/Gdiplus.h"

namespace {

struct Rgba {
    int r, g, b, a;
};

// An image whose pixels come from a function of (x, y).
void SavePng(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& colour)
{
    wxImage image(w, h, false);
    image.SetAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            image.SetRGB(x, y, c.r, c.g, c.b);
            image.SetAlpha(x, y, c.a);
        }
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
}

Rgba PixelOf(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

void ExpectNear(const Rgba& expected, const Rgba& actual, int tolerance, const char* where)
{
    EXPECT_NEAR(expected.r, actual.r, tolerance) << where;
    EXPECT_NEAR(expected.g, actual.g, tolerance) << where;
    EXPECT_NEAR(expected.b, actual.b, tolerance) << where;
    EXPECT_NEAR(expected.a, actual.a, tolerance) << where;
}

const Rgba Red {255, 0, 0, 255};
const Rgba Blue {0, 0, 255, 255};
const Rgba Grey {200, 200, 200, 255};

class ThumbnailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxInitAllImageHandlers();
        m_savedAppPath = GetApplicationPath();
        SetApplicationPath(VLT_RESOURCES_DIR);
    }
    void TearDown() override { SetApplicationPath(m_savedAppPath); }

    // Loads one file into a fresh list of the cell size and returns the appended cell, checking
    // that exactly one cell of that size was appended.
    wxImage Load(const std::string& path, int w, int h, bool texture)
    {
        wxImageList list(w, h, false, 1);
        LoadSingleThumbnail(list, wxString::FromUTF8(path), wxSize(w, h), texture);
        EXPECT_EQ(1, list.GetImageCount());
        if (list.GetImageCount() != 1)
            return wxImage();
        const wxBitmap bitmap = list.GetBitmap(0);
        EXPECT_EQ(wxSize(w, h), bitmap.GetSize());
        return bitmap.ConvertToImage();
    }

    ArchiveTempDir m_dir;
    wxString m_savedAppPath;
};

} // namespace

TEST_F(ThumbnailTest, WideImageIsShrunkToTheCellWidthAndCentredOnTransparency)
{
    const std::string file = m_dir.Path("wide.png");
    SavePng(file, 200, 100, [](int, int) { return Red; });
    const wxImage cell = Load(file, 68, 68, false);
    ASSERT_TRUE(cell.IsOk());
    // 68 x 34 with 17 transparent rows above and below
    EXPECT_EQ(0, PixelOf(cell, 34, 16).a);
    ExpectNear(Red, PixelOf(cell, 34, 17), 2, "first image row");
    ExpectNear(Red, PixelOf(cell, 0, 34), 2, "left edge");
    ExpectNear(Red, PixelOf(cell, 67, 34), 2, "right edge");
    ExpectNear(Red, PixelOf(cell, 34, 50), 2, "last image row");
    EXPECT_EQ(0, PixelOf(cell, 34, 51).a);
}

TEST_F(ThumbnailTest, OverflowsNotRatiosChooseTheFittedSideAndThePasteCrops)
{
    // 300 x 150 into 100 x 40: the width overflows more, so the image becomes 100 x 50 and is
    // pasted 5 rows above the cell; its top 15 source rows (5 scaled rows) are cut, as are the
    // bottom ones.
    const std::string file = m_dir.Path("crop.png");
    SavePng(file, 300, 150, [](int, int y) { return y < 15 || y >= 135 ? Blue : Red; });
    const wxImage cell = Load(file, 100, 40, false);
    ASSERT_TRUE(cell.IsOk());
    for (int y : {1, 20, 38})
        for (int x : {0, 50, 99})
            ExpectNear(Red, PixelOf(cell, x, y), 40, "inside the cropped image");
}

TEST_F(ThumbnailTest, SmallImagesAreNotEnlarged)
{
    const std::string file = m_dir.Path("small.png");
    SavePng(file, 10, 6, [](int, int) { return Blue; });
    const wxImage cell = Load(file, 68, 68, false);
    ASSERT_TRUE(cell.IsOk());
    // 10 x 6 at (29, 31)
    ExpectNear(Blue, PixelOf(cell, 29, 31), 0, "top-left of the image");
    ExpectNear(Blue, PixelOf(cell, 38, 36), 0, "bottom-right of the image");
    EXPECT_EQ(0, PixelOf(cell, 28, 31).a);
    EXPECT_EQ(0, PixelOf(cell, 39, 36).a);
    EXPECT_EQ(0, PixelOf(cell, 29, 37).a);
}

TEST_F(ThumbnailTest, VeryThinImagesKeepOnePixel)
{
    const std::string wide = m_dir.Path("line.png");
    SavePng(wide, 1000, 1, [](int, int) { return Red; });
    const wxImage across = Load(wide, 68, 68, false);
    ASSERT_TRUE(across.IsOk());
    ExpectNear(Red, PixelOf(across, 34, 33), 2, "the one row");
    EXPECT_EQ(0, PixelOf(across, 34, 34).a);

    const std::string tall = m_dir.Path("column.png");
    SavePng(tall, 1, 5000, [](int, int) { return Red; });
    const wxImage down = Load(tall, 40, 20, false);
    ASSERT_TRUE(down.IsOk());
    ExpectNear(Red, PixelOf(down, 19, 10), 2, "the one column");
    EXPECT_EQ(0, PixelOf(down, 20, 10).a);
}

TEST_F(ThumbnailTest, SmallTextureRepeatsFromTheTopLeftOverGrey)
{
    // left half red, right half blue, a transparent 4 x 4 corner through which the grey shows
    const std::string file = m_dir.Path("tile.png");
    SavePng(file, 32, 32, [](int x, int y) {
        if (x < 4 && y < 4)
            return Rgba {0, 0, 0, 0};
        return x < 16 ? Red : Blue;
    });
    const wxImage cell = Load(file, 68, 68, true);
    ASSERT_TRUE(cell.IsOk());
    for (int x = 0; x < 68; x += 3)
        for (int y = 0; y < 68; y += 3) {
            const int tx = x % 32;
            const int ty = y % 32;
            const Rgba expected = tx < 4 && ty < 4 ? Grey : tx < 16 ? Red : Blue;
            ExpectNear(expected, PixelOf(cell, x, y), 2, "tiled texture");
        }
}

TEST_F(ThumbnailTest, LargeTextureShowsItsTopLeftPartStretched)
{
    // 1600 x 1200: the top-left 800 x 600 (red) is stretched over the cell; the rest is blue
    const std::string file = m_dir.Path("large.png");
    SavePng(file, 1600, 1200, [](int x, int y) { return x < 800 && y < 600 ? Red : Blue; });
    const wxImage cell = Load(file, 68, 68, true);
    ASSERT_TRUE(cell.IsOk());
    for (int x : {1, 34, 66})
        for (int y : {1, 34, 66})
            ExpectNear(Red, PixelOf(cell, x, y), 8, "top-left part");
}

TEST_F(ThumbnailTest, MidSizeTextureIsStretchedWhole)
{
    // 136 x 68 stretched onto 68 x 68: the left half of the cell shows the red half
    const std::string file = m_dir.Path("mid.png");
    SavePng(file, 136, 68, [](int x, int) { return x < 68 ? Red : Blue; });
    const wxImage cell = Load(file, 68, 68, true);
    ASSERT_TRUE(cell.IsOk());
    ExpectNear(Red, PixelOf(cell, 10, 34), 8, "left half");
    ExpectNear(Blue, PixelOf(cell, 58, 34), 8, "right half");
}

TEST_F(ThumbnailTest, UnreadableFilesGiveTheBrokenLinkImageCentred)
{
    wxImage hint;
    ASSERT_TRUE(hint.LoadFile(wxString(VLT_RESOURCES_DIR) + "/Item Hints/link-broken-4x.png", wxBITMAP_TYPE_PNG));
    ASSERT_EQ(wxSize(32, 32), hint.GetSize());
    const std::string garbage = m_dir.Path("garbage.png");
    ArchiveWriteText(garbage, "not an image");
    for (const std::string& file : {m_dir.Path("missing.png"), garbage, m_dir.Dir()})
        for (bool texture : {false, true}) {
            SCOPED_TRACE(file);
            const wxImage cell = Load(file, 68, 68, texture);
            ASSERT_TRUE(cell.IsOk());
            EXPECT_EQ(0, PixelOf(cell, 0, 0).a);
            EXPECT_EQ(0, PixelOf(cell, 17, 34).a);
            for (int y = 0; y < 32; y += 2)
                for (int x = 0; x < 32; x += 2) {
                    const Rgba expected = PixelOf(hint, x, y);
                    const Rgba actual = PixelOf(cell, 18 + x, 18 + y);
                    EXPECT_NEAR(expected.a, actual.a, 2);
                    if (expected.a > 200)
                        ExpectNear(expected, actual, 4, "hint pixel");
                }
        }
}

TEST_F(ThumbnailTest, WithoutTheHintImageTheCellIsBlank)
{
    SetApplicationPath(wxString::FromUTF8(m_dir.Dir()));
    const wxImage cell = Load(m_dir.Path("missing.png"), 40, 30, false);
    ASSERT_TRUE(cell.IsOk());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(0, PixelOf(cell, x, y).a) << x << "," << y;
}

TEST_F(ThumbnailTest, EveryCallAppendsOneCellOfTheListSize)
{
    const std::string file = m_dir.Path("any.png");
    SavePng(file, 50, 50, [](int, int) { return Red; });
    wxImageList list(44, 44, false, 1);
    LoadSingleThumbnail(list, wxString::FromUTF8(file), wxSize(44, 44), false);
    LoadSingleThumbnail(list, wxString::FromUTF8(file), wxSize(44, 44), true);
    LoadSingleThumbnail(list, wxString::FromUTF8(m_dir.Path("missing.png")), wxSize(44, 44), false);
    // a cell argument that disagrees with the list (twice as wide would split into two cells)
    LoadSingleThumbnail(list, wxString::FromUTF8(file), wxSize(88, 44), false);
    LoadSingleThumbnail(list, wxString::FromUTF8(file), wxSize(0, -3), false);
    ASSERT_EQ(5, list.GetImageCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(wxSize(44, 44), list.GetBitmap(i).GetSize()) << i;
}

TEST(CopyBitmapToWxDCTest, DrawsTheColoursWithoutAlphaAtThePosition)
{
    Gdiplus::Bitmap source(3, 2, PixelFormat32bppARGB);
    const Gdiplus::ARGB colours[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0x80204060, 0xFFFFFFFF, 0x00000000}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixel(x, y, Gdiplus::Color(colours[y][x]));

    wxBitmap target(8, 6);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(wxBrush(wxColour(9, 9, 9)));
        dc.Clear();
        CopyBitmapToWxDC(&source, dc, 2, 3);
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = target.ConvertToImage();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Gdiplus::Color c(colours[y][x]);
            const Rgba expected {c.GetR(), c.GetG(), c.GetB(), 255};
            ExpectNear(expected, PixelOf(image, 2 + x, 3 + y), 2, "copied pixel");
        }
    ExpectNear({9, 9, 9, 255}, PixelOf(image, 1, 3), 0, "left of the copy");
    ExpectNear({9, 9, 9, 255}, PixelOf(image, 2, 2), 0, "above the copy");
    ExpectNear({9, 9, 9, 255}, PixelOf(image, 5, 4), 0, "right of the copy");
}

TEST(LoadDIPImageTest, ScalesByTheFactorWithNearestSampling)
{
    wxImage image(10, 6, false);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            image.SetRGB(x, y, x < 5 ? 255 : 0, 0, x < 5 ? 0 : 255);
    const wxBitmap source(image);

    const struct {
        double scale;
        wxSize size;
    } cases[] = {
        {1.5, wxSize(15, 9)},
        {2.0, wxSize(20, 12)},
        {0.25, wxSize(2, 1)},
        {0.01, wxSize(1, 1)},
        {std::nan(""), wxSize(10, 6)},
        {-2.0, wxSize(10, 6)},
        {0.0, wxSize(10, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const wxBitmap scaled = LoadDIPImage(source, c.scale);
        ASSERT_TRUE(scaled.IsOk());
        EXPECT_EQ(c.size, scaled.GetSize());
        EXPECT_DOUBLE_EQ(1.0, scaled.GetScaleFactor());
    }
    // nearest neighbour: no mixed colour at the seam
    const wxImage doubled = LoadDIPImage(source, 2.0).ConvertToImage();
    ExpectNear(Red, PixelOf(doubled, 9, 3), 0, "last red column");
    ExpectNear(Blue, PixelOf(doubled, 10, 3), 0, "first blue column");

    EXPECT_FALSE(LoadDIPImage(wxBitmap(), 2.0).IsOk());
}

TEST_F(ThumbnailTest, SvgIsTheToolkitsBundleBitmapForTheCell)
{
    // 100 x 50: red left half, blue right half
    const std::string file = m_dir.Path("shape.svg");
    ArchiveWriteText(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                           "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" fill=\"#ff0000\"/>"
                           "<rect x=\"50\" y=\"0\" width=\"50\" height=\"50\" fill=\"#0000ff\"/></svg>");
    wxImageList list(68, 68, false, 1);
    LoadSingleSVGThumbnail(list, wxString::FromUTF8(file), wxSize(68, 68), false);
    ASSERT_EQ(1, list.GetImageCount());
    const wxImage cell = list.GetBitmap(0).ConvertToImage();
    ASSERT_EQ(wxSize(68, 68), cell.GetSize());
    // the cell is the bundle's own bitmap of that size
    const wxImage bundled = wxBitmapBundle::FromSVGFile(wxString::FromUTF8(file), wxSize(68, 68))
                                .GetBitmap(wxSize(68, 68))
                                .ConvertToImage();
    ASSERT_EQ(wxSize(68, 68), bundled.GetSize());
    for (int y = 0; y < 68; y += 3)
        for (int x = 0; x < 68; x += 3)
            ExpectNear(PixelOf(bundled, x, y), PixelOf(cell, x, y), 0, "bundle pixel");
    // fitted whole: 68 x 34 with its proportions, red left and blue right, transparency below
    ExpectNear(Red, PixelOf(cell, 2, 2), 8, "left half");
    ExpectNear(Red, PixelOf(cell, 30, 31), 8, "left half");
    ExpectNear(Blue, PixelOf(cell, 38, 2), 8, "right half");
    ExpectNear(Blue, PixelOf(cell, 65, 31), 8, "right half");
    EXPECT_EQ(0, PixelOf(cell, 34, 36).a);
    EXPECT_EQ(0, PixelOf(cell, 34, 66).a);
}

TEST_F(ThumbnailTest, UnreadableSvgGivesTheBrokenLinkImage)
{
    wxImage hint;
    ASSERT_TRUE(hint.LoadFile(wxString(VLT_RESOURCES_DIR) + "/Item Hints/link-broken-4x.png", wxBITMAP_TYPE_PNG));
    const std::string garbage = m_dir.Path("garbage.svg");
    ArchiveWriteText(garbage, "<svg this is not");
    const std::string empty = m_dir.Path("empty.svg");
    ArchiveWriteText(empty, "");
    wxImageList list(40, 50, false, 1);
    int n = 0;
    for (const std::string& file : {m_dir.Path("missing.svg"), garbage, empty}) {
        SCOPED_TRACE(file);
        LoadSingleSVGThumbnail(list, wxString::FromUTF8(file), wxSize(40, 50), false);
        ASSERT_EQ(++n, list.GetImageCount());
        const wxImage cell = list.GetBitmap(n - 1).ConvertToImage();
        ASSERT_EQ(wxSize(40, 50), cell.GetSize());
        EXPECT_EQ(0, PixelOf(cell, 1, 1).a);
        // the hint at ((40 - 32) / 2, (50 - 32) / 2) = (4, 9)
        for (int y = 0; y < 32; y += 3)
            for (int x = 0; x < 32; x += 3)
                EXPECT_NEAR(PixelOf(hint, x, y).a, PixelOf(cell, 4 + x, 9 + y).a, 2);
    }
}
