// Writing exported maps: each raster type written and read back, tiles, JPEG quality, SVG, and
// files that cannot be written leaving nothing behind.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "archive/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace {

class TempFolder
{
public:
    TempFolder()
    {
        char tmpl[] = "/tmp/vlt-export-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString File(const wxString& name) const { return m_path + "/" + name; }
    // The names of the files in the folder, sorted.
    wxArrayString Names() const
    {
        wxArrayString names;
        wxDir dir(m_path);
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            names.push_back(name);
        names.Sort();
        return names;
    }

private:
    wxString m_path;
};

std::unique_ptr<Bitmap> Load(const wxString& path)
{
    auto bitmap = std::make_unique<Bitmap>(ToGdiplusString(path).c_str());
    return bitmap->GetLastStatus() == Ok ? std::move(bitmap) : nullptr;
}

Color PixelAt(Bitmap* bitmap, int x, int y)
{
    Color c;
    bitmap->GetPixel(x, y, &c);
    return c;
}

bool Near(BYTE a, BYTE b, int tolerance)
{
    return std::abs(int(a) - int(b)) <= tolerance;
}

// An opaque red item at map pixels (10, 10) to (30, 30) on whatever the export starts from.
bool DrawItem(Graphics* graphics)
{
    SolidBrush red(Color(255, 200, 0, 0));
    graphics->FillRectangle(&red, 10, 10, 20, 20);
    return true;
}

struct TypeCase {
    FileType type;
    const char* name;
    bool keepsAlpha;
    int tolerance;  // per channel, for lossy encoders and palettes
};

TEST(MapExport, EachRasterTypeIsWrittenAndReadsBackWithItsItemAndBackground)
{
    const TypeCase cases[] = {
        {FILE_TYPE_PNG, "map.png", true, 0},   {FILE_TYPE_JPEG, "map.jpg", false, 24},
        {FILE_TYPE_TIFF, "map.tif", true, 0},  {FILE_TYPE_BMP, "map.bmp", false, 0},
        {FILE_TYPE_GIF, "map.gif", false, 16},
    };
    TempFolder folder;
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RasterExportRequest request;
        request.path = folder.File(c.name);
        request.type = c.type;
        request.output = wxSize(64, 48);
        ASSERT_EQ(ExportRaster(request, DrawItem), ExportResult::Written);
        auto bitmap = Load(request.path);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetWidth(), 64u);
        EXPECT_EQ(bitmap->GetHeight(), 48u);
        const Color inside = PixelAt(bitmap.get(), 20, 20);
        EXPECT_TRUE(Near(inside.GetR(), 200, c.tolerance) && Near(inside.GetG(), 0, c.tolerance) &&
                    Near(inside.GetB(), 0, c.tolerance))
            << std::hex << inside.GetValue();
        EXPECT_EQ(inside.GetA(), 255);
        const Color outside = PixelAt(bitmap.get(), 50, 40);
        if (c.keepsAlpha) {
            EXPECT_EQ(outside.GetA(), 0) << std::hex << outside.GetValue();
        } else {
            EXPECT_EQ(outside.GetA(), 255);
            EXPECT_TRUE(Near(outside.GetR(), 255, c.tolerance) && Near(outside.GetB(), 255, c.tolerance));
        }
    }
    EXPECT_EQ(folder.Names().size(), 5u);  // no temporary files left
}

TEST(MapExport, JpegQualityReachesTheEncoder)
{
    TempFolder folder;
    // Noise-like content, so the quality changes the size a lot.
    const auto draw = [](Graphics* graphics) {
        for (int i = 0; i < 200; ++i) {
            SolidBrush brush(Color(255, BYTE(i * 37), BYTE(i * 91), BYTE(i * 53)));
            graphics->FillRectangle(&brush, (i * 13) % 120, (i * 29) % 120, 7, 5);
        }
        return true;
    };
    RasterExportRequest request;
    request.type = FILE_TYPE_JPEG;
    request.output = wxSize(128, 128);
    request.path = folder.File("low.jpg");
    request.quality = 5;
    ASSERT_EQ(ExportRaster(request, draw), ExportResult::Written);
    request.path = folder.File("high.jpg");
    request.quality = 100;
    ASSERT_EQ(ExportRaster(request, draw), ExportResult::Written);
    EXPECT_LT(wxFileName::GetSize(folder.File("low.jpg")) * 2, wxFileName::GetSize(folder.File("high.jpg")));
}

TEST(MapExport, TilesCutTheOutputRowByRow)
{
    // fixed tiles: the last row and column take what is left
    auto tiles = ExportTiles(wxSize(250, 120), wxSize(100, 100), false);
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0].rect, wxRect(0, 0, 100, 100));
    EXPECT_EQ(tiles[2].rect, wxRect(200, 0, 50, 100));
    EXPECT_EQ(tiles[3].rect, wxRect(0, 100, 100, 20));
    EXPECT_EQ(tiles[5].row, 1);
    EXPECT_EQ(tiles[5].column, 2);

    // automatic: equal tiles of at most 8192 pixels that cover the output exactly
    for (const wxSize output : {wxSize(8192, 100), wxSize(8193, 20000), wxSize(30001, 7)}) {
        tiles = ExportTiles(output, wxSize(100, 100), true);
        long long area = 0;
        int minW = 1 << 30, maxW = 0;
        for (const ExportTile& t : tiles) {
            EXPECT_LE(t.rect.width, 8192);
            EXPECT_LE(t.rect.height, 8192);
            minW = std::min(minW, t.rect.width);
            maxW = std::max(maxW, t.rect.width);
            area += static_cast<long long>(t.rect.width) * t.rect.height;
        }
        EXPECT_LE(maxW - minW, 1);
        EXPECT_EQ(area, static_cast<long long>(output.GetWidth()) * output.GetHeight());
        EXPECT_EQ(int(tiles.size()), ((output.GetWidth() + 8191) / 8192) * ((output.GetHeight() + 8191) / 8192));
    }
    EXPECT_EQ(ExportTilePath("/a/b/map.png", 0, 2), "/a/b/map_r1_c3.png");
}

TEST(MapExport, TiledExportWritesOneFilePerTileWithTheTilesPixels)
{
    TempFolder folder;
    RasterExportRequest request;
    request.path = folder.File("map.png");
    request.output = wxSize(40, 30);
    request.tiled = true;
    request.tileSize = wxSize(25, 20);
    ASSERT_EQ(ExportRaster(request, DrawItem), ExportResult::Written);
    const wxArrayString names = folder.Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "map_r1_c1.png");
    EXPECT_EQ(names[3], "map_r2_c2.png");

    // the item covers (10..30, 10..30): in r1_c2 (x from 25) its pixels start at 0, in r2_c1
    // (y from 20) at 0 too
    auto r1c1 = Load(folder.File("map_r1_c1.png"));
    auto r1c2 = Load(folder.File("map_r1_c2.png"));
    auto r2c1 = Load(folder.File("map_r2_c1.png"));
    ASSERT_TRUE(r1c1 && r1c2 && r2c1);
    EXPECT_EQ(r1c1->GetWidth(), 25u);
    EXPECT_EQ(r1c2->GetWidth(), 15u);
    EXPECT_EQ(r2c1->GetHeight(), 10u);
    EXPECT_EQ(PixelAt(r1c1.get(), 12, 12).GetValue(), 0xFFC80000u);
    EXPECT_EQ(PixelAt(r1c1.get(), 5, 5).GetA(), 0);
    EXPECT_EQ(PixelAt(r1c2.get(), 4, 15).GetValue(), 0xFFC80000u);
    EXPECT_EQ(PixelAt(r1c2.get(), 6, 15).GetA(), 0);
    EXPECT_EQ(PixelAt(r2c1.get(), 15, 5).GetValue(), 0xFFC80000u);
    EXPECT_EQ(PixelAt(r2c1.get(), 15, 9).GetValue(), 0xFFC80000u);
}

TEST(MapExport, FailuresAndCancelsLeaveNoFile)
{
    TempFolder folder;
    RasterExportRequest request;
    request.output = wxSize(40, 30);

    // a folder that does not exist
    request.path = folder.File("missing/map.png");
    EXPECT_EQ(ExportRaster(request, DrawItem), ExportResult::NotWritten);
    EXPECT_TRUE(folder.Names().empty());

    // a cancelled drawing in the second tile removes the first tile
    request.path = folder.File("map.png");
    request.tiled = true;
    request.tileSize = wxSize(20, 30);
    int calls = 0;
    const auto cancelSecond = [&](Graphics* g) { return ++calls < 2 && DrawItem(g); };
    EXPECT_EQ(ExportRaster(request, cancelSecond, [] { return true; }), ExportResult::Cancelled);
    EXPECT_TRUE(folder.Names().empty());
    calls = 0;
    EXPECT_EQ(ExportRaster(request, cancelSecond), ExportResult::NotRendered);
    EXPECT_TRUE(folder.Names().empty());

    // an empty output, or one beyond what the library can draw into, has no bitmap; tiles of a
    // large output each get one
    request.tiled = false;
    int drawn = 0;
    const auto count = [&](Graphics* g) { ++drawn; return DrawItem(g); };
    for (const wxSize output : {wxSize(0, 30), wxSize(40000, 10), wxSize(30000, 30000)}) {
        request.output = output;
        EXPECT_EQ(ExportRaster(request, count), ExportResult::NoBitmap) << output.x << " x " << output.y;
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(folder.Names().empty());
    request.output = wxSize(40000, 10);
    request.tiled = true;
    request.tileSize = wxSize(20000, 10);
    EXPECT_EQ(ExportRaster(request, count), ExportResult::Written);
    EXPECT_EQ(drawn, 2);
    ASSERT_EQ(folder.Names().size(), 2u);
    for (const wxString& name : folder.Names())
        wxRemoveFile(folder.File(name));

    // a complete image that cannot take its name (a folder holds it) is removed
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("taken.png")));
    request.path = folder.File("taken.png");
    request.tiled = false;
    request.output = wxSize(40, 30);
    EXPECT_EQ(ExportRaster(request, DrawItem), ExportResult::NotWritten);
    ASSERT_EQ(folder.Names().size(), 1u);
    EXPECT_EQ(folder.Names()[0], "taken.png");
    wxFileName::Rmdir(folder.File("taken.png"));

    EXPECT_EQ(ExportSvg(folder.File("missing/map.svg"), wxSize(10, 10), [](SvgGraphics*) {}, CVersionInformation()),
              ExportResult::NotWritten);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(MapExport, SvgExportIsSizedToTheOutputAndHoldsTheDrawing)
{
    TempFolder folder;
    const wxString path = folder.File("map.svg");
    const auto draw = [](SvgGraphics* writer) {
        GraphicsPath path;
        path.AddRectangle(RectF(1, 2, 3, 4));
        SolidBrush brush(Color(255, 0, 128, 0));
        writer->FillPath(&brush, &path);
    };
    ASSERT_EQ(ExportSvg(path, wxSize(320, 200), draw, CVersionInformation()), ExportResult::Written);
    wxFile file(path);
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text));
    EXPECT_NE(text.Find("width=\"320px\" "), wxNOT_FOUND);
    EXPECT_NE(text.Find("height=\"200px\" "), wxNOT_FOUND);
    EXPECT_NE(text.Find("fill=\"rgb(0,128,0)\""), wxNOT_FOUND);
    EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(MapExport, TypesNameTheirFormatsAndExtensions)
{
    for (FileType t : {FILE_TYPE_PNG, FILE_TYPE_JPEG, FILE_TYPE_TIFF, FILE_TYPE_BMP, FILE_TYPE_GIF, FILE_TYPE_SVG})
        EXPECT_EQ(ExportTypeOfPath("x" + ExportExtension(t)), t) << ExportExtension(t);
    EXPECT_EQ(ExportTypeOfPath("x.JPEG"), FILE_TYPE_JPEG);
    EXPECT_EQ(ExportFormatName(FILE_TYPE_TIFF), "tiff");
    EXPECT_EQ(int(FILE_TYPE_SVG), 5);
}

} // namespace
