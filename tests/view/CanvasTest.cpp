// The canvas layer: the transparency pattern, the fill, what the record setter takes, and the
// copy of the pre-rendered bitmap inside a clip.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "gdiplus/Gdiplus.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "view/Canvas.h"

using namespace Gdiplus;

namespace {

ARGB At(Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

CCanvasProperties Plain(bool fill, int opacity = 100, ARGB colour = 0xFFFF0000)
{
    CCanvasProperties record;
    record.m_fill.SetShow(fill);
    record.m_fill.SetOpacity(opacity);
    record.m_fill.SetColor(Color(colour));
    record.m_texture.SetShow(false);
    record.m_image.SetShow(false);
    return record;
}

struct Drawn {
    explicit Drawn(CCanvasProperties record, bool output, double scale = 1.0, wxSize size = wxSize(64, 48))
        : bitmap(int(size.x * scale) + 4, int(size.y * scale) + 4, PixelFormat32bppARGB)
    {
        canvas.SetProperties(&record);
        Graphics graphics(&bitmap);
        graphics.Clear(Color(0u));
        canvas.DrawCanvas(&graphics, size, 1.0, scale, PreviewQuality(2), output);
    }
    CCanvas canvas;
    Bitmap bitmap;
};

TEST(Canvas, HiddenFillShowsPatternOnScreenOnly)
{
    Drawn screen(Plain(false), false);
    EXPECT_EQ(0xFFFFFFFFu, At(screen.bitmap, 0, 0));
    EXPECT_EQ(0xFFFFFFFFu, At(screen.bitmap, 15, 15));
    EXPECT_EQ(0xFFD3D3D3u, At(screen.bitmap, 16, 0));
    EXPECT_EQ(0xFFD3D3D3u, At(screen.bitmap, 0, 16));
    EXPECT_EQ(0xFFFFFFFFu, At(screen.bitmap, 16, 16));
    EXPECT_EQ(0xFFD3D3D3u, At(screen.bitmap, 47, 16));
    EXPECT_EQ(0xFFFFFFFFu, At(screen.bitmap, 47, 32));
    // Nothing beyond the canvas.
    EXPECT_EQ(0u, At(screen.bitmap, 65, 10));

    Drawn output(Plain(false), true);
    EXPECT_EQ(0u, At(output.bitmap, 5, 5));
    EXPECT_EQ(0u, At(output.bitmap, 20, 5));
}

TEST(Canvas, OpaqueFillCoversOnePixelBeyondAndHidesPattern)
{
    Drawn drawn(Plain(true, 100, 0xFF2050A0), false);
    EXPECT_EQ(0xFF2050A0u, At(drawn.bitmap, 20, 5));
    EXPECT_EQ(0xFF2050A0u, At(drawn.bitmap, 64, 47));
    EXPECT_EQ(0u, At(drawn.bitmap, 66, 20));
}

TEST(Canvas, TranslucentFillOverPattern)
{
    Drawn drawn(Plain(true, 50, 0xFFFF0000), false);
    Color c;
    drawn.bitmap.GetPixel(20, 4, &c);
    // Red at alpha 127 over light grey.
    EXPECT_EQ(255, c.GetA());
    EXPECT_NEAR(0xE9, c.GetR(), 2);
    EXPECT_NEAR(0x69, c.GetG(), 2);
    EXPECT_NEAR(0x69, c.GetB(), 2);
}

TEST(Canvas, ScaleMagnifiesTheCanvas)
{
    Drawn drawn(Plain(true, 100, 0xFF00FF00), true, 2.0);
    EXPECT_EQ(0xFF00FF00u, At(drawn.bitmap, 127, 95));
    EXPECT_EQ(0u, At(drawn.bitmap, 130, 50));
}

TEST(Canvas, SetPropertiesByKind)
{
    CCanvas canvas;
    CCanvasProperties own = canvas.GetCanvasProperties();
    EXPECT_FALSE(canvas.SetProperties(&own));
    CRiverProperties river;
    EXPECT_FALSE(canvas.SetProperties(&river));
    CRegionProperties region;
    region.m_fill = canvas.GetCanvasProperties().m_fill;
    EXPECT_TRUE(canvas.SetProperties(&region));
    CLandmassProperties land;
    land.m_fill.SetColor(Color(0xFF123456));
    EXPECT_TRUE(canvas.SetProperties(&land));
    EXPECT_EQ(0xFF123456u, canvas.GetCanvasProperties().m_fill.GetColor().GetValue());
    CCanvasProperties changed = Plain(true, 40, 0xFF654321);
    EXPECT_TRUE(canvas.SetProperties(&changed));
    EXPECT_EQ(40, canvas.GetCanvasProperties().m_fill.GetOpacity());
}

TEST(Canvas, RenderCopiesOnlyTheClip)
{
    CCanvas canvas;
    CCanvasProperties record = Plain(true, 100, 0xFF0000FF);
    canvas.SetProperties(&record);
    Bitmap target(100, 80, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0xFF00FF00));
    graphics.SetClip(Rect(10, 20, 30, 15));
    EXPECT_TRUE(canvas.RenderCanvas(&graphics, wxSize(100, 80), PreviewQuality(2)));
    ASSERT_NE(nullptr, canvas.GetBitmap());
    EXPECT_EQ(0xFF0000FFu, At(target, 10, 20));
    EXPECT_EQ(0xFF0000FFu, At(target, 39, 34));
    EXPECT_EQ(0xFF00FF00u, At(target, 9, 20));
    EXPECT_EQ(0xFF00FF00u, At(target, 40, 34));
    EXPECT_EQ(0xFF00FF00u, At(target, 10, 35));
}

TEST(Canvas, BitmapTooLargeIsRefused)
{
    CCanvas canvas;
    EXPECT_FALSE(canvas.PreRenderCanvas(wxSize(40000, 10), 1.0, 1.0, PreviewQuality(2)));
    EXPECT_EQ(nullptr, canvas.GetBitmap());
    Bitmap target(10, 10, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    EXPECT_FALSE(canvas.RenderCanvas(&graphics, wxSize(40000, 10), PreviewQuality(2)));
}

TEST(Canvas, TextureTileTooLargeIsReportedAndOthersDraw)
{
    wxString folder = wxFileName::CreateTempFileName("vlt-tex");
    wxRemoveFile(folder);
    const wxString tiles = folder + "/Set/Ground";
    wxFileName::Mkdir(tiles, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage tile(100, 100);
    tile.SetRGB(wxRect(0, 0, 100, 100), 20, 160, 60);
    tile.SaveFile(tiles + "/grass.png", wxBITMAP_TYPE_PNG);
    {
        CTileImageList library;
        library.AddTileFolder(tiles);
        CTileImage* image = nullptr;
        ASSERT_TRUE(library.LoadTileImage(0, &image));
        CCanvas canvas;
        canvas.SetImageLists(&library);
        CCanvasProperties record = Plain(true, 100, 0xFF0000FF);
        record.m_texture.SetShow(true);
        record.m_texture.SetTextureName(image->GetName());
        record.m_texture.SetCategoryName(image->GetCategory());
        record.m_texture.SetScale(100);
        record.m_texture.SetOpacity(100);
        canvas.SetProperties(&record);
        Bitmap target(64, 64, PixelFormat32bppARGB);
        Graphics graphics(&target);
        EXPECT_TRUE(canvas.DrawCanvas(&graphics, wxSize(50, 50), 1.0, 1.0, PreviewQuality(2), true));
        Color c;
        target.GetPixel(10, 10, &c);
        EXPECT_NEAR(160, c.GetG(), 3);
        // At scale 400 the tile would be 40,000 pixels a side.
        EXPECT_FALSE(canvas.DrawCanvas(&graphics, wxSize(50, 50), 1.0, 400.0, PreviewQuality(2), true));
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
