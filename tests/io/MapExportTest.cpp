// Writing exported maps: each raster type written and read back, tiles, JPEG quality, SVG, and
// files that cannot be written leaving nothing behind.
#include <gtest/gtest.h>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <memory>
#include <png.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "archive/files/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

// A folder of its own for one test, made on construction and removed with its contents on
// destruction. Tests count the names in it to prove that no stray file is left, which works only
// because nothing else writes there.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vlt-export-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    // Runs also when an ASSERT leaves the test early; the recursive removal takes subfolders and
    // files a failed test left with it.
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString File(const wxString& name) const { return m_path + "/" + name; }
    // The names of the files in the folder, sorted.
    wxArrayString Names() const
    {
        // GetFirst with its default flags lists folders and hidden entries as well as plain files,
        // so a leftover temporary file is counted even when its name starts with a dot.
        wxArrayString names;
        wxDir dir(m_path);
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            names.push_back(name);
        // A directory is read in no fixed order; tests that index into the result need the
        // sorting.
        names.Sort();
        return names;
    }

private:
    wxString m_path;
};

// Decodes the file through the graphics library and gives null when the library does not report
// Ok, so a test must check the pointer before it reads pixels.
std::unique_ptr<Bitmap> Load(const wxString& path)
{
    auto bitmap = std::make_unique<Bitmap>(ToGdiplusString(path).c_str());
    return bitmap->GetLastStatus() == Ok ? std::move(bitmap) : nullptr;
}

// The status of GetPixel is dropped, so x and y have to lie inside the bitmap for the colour to
// mean anything.
Color PixelAt(Bitmap* bitmap, int x, int y)
{
    Color c;
    bitmap->GetPixel(x, y, &c);
    return c;
}

// The tolerance is inclusive: with 24, a channel of 176 still passes for 200 and 175 does not.
bool Near(BYTE a, BYTE b, int tolerance)
{
    return std::abs(int(a) - int(b)) <= tolerance;
}

// An opaque red item at map pixels (10, 10) to (30, 30) on whatever the export starts from.
bool DrawItem(Graphics* graphics)
{
    // Read back losslessly this colour is 0xFFC80000 (alpha 255, red 200), the value the tile
    // tests compare with.
    SolidBrush red(Color(255, 200, 0, 0));
    // The last two arguments are width and height: the item covers pixels 10 to 29 each way, and
    // pixel 30 is already background.
    graphics->FillRectangle(&red, 10, 10, 20, 20);
    return true;
}

// One raster format and what may be expected of it. Where keepsAlpha is false, the transparent
// background has to come back as opaque white.
struct TypeCase {
    FileType type;
    const char* name;
    bool keepsAlpha;
    int tolerance;  // per channel, for lossy encoders and palettes
};

// One drawing goes through each format in turn. Pixel (20, 20) lies in the middle of the item and
// (50, 40) well clear of it, so blurring by a lossy encoder at the item's edges does not disturb
// either sample.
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
        // Alpha is compared without the tolerance: a lossy format may shift the colour, but the
        // item must stay fully opaque.
        EXPECT_EQ(inside.GetA(), 255);
        const Color outside = PixelAt(bitmap.get(), 50, 40);
        if (c.keepsAlpha) {
            EXPECT_EQ(outside.GetA(), 0) << std::hex << outside.GetValue();
        } else {
            EXPECT_EQ(outside.GetA(), 255);
            EXPECT_TRUE(Near(outside.GetR(), 255, c.tolerance) && Near(outside.GetB(), 255, c.tolerance));
        }
    }
    // Five formats were written under five names, so a sixth entry would be a leftover.
    EXPECT_EQ(folder.Names().size(), 5u);  // no temporary files left
}

// Both files come from the same drawing at the same size, and only the quality differs, so a
// difference in length can only come from that setting.
TEST(MapExport, JpegQualityReachesTheEncoder)
{
    TempFolder folder;
    // Noise-like content, so the quality changes the size a lot.
    const auto draw = [](Graphics* graphics) {
        for (int i = 0; i < 200; ++i) {
            // The BYTE casts wrap at 256, which scatters the colours: i = 7 gives 259 for red,
            // stored as 3.
            SolidBrush brush(Color(255, BYTE(i * 37), BYTE(i * 91), BYTE(i * 53)));
            // The corners stay below 120, and with 7 x 5 pixels each rectangle ends inside the 128
            // x 128 output.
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
    // The factor of two asks for a clear gap, so that a few bytes of difference cannot pass for a
    // working quality setting.
    EXPECT_LT(wxFileName::GetSize(folder.File("low.jpg")) * 2, wxFileName::GetSize(folder.File("high.jpg")));
}

TEST(MapExport, TilesCutTheOutputRowByRow)
{
    // fixed tiles: the last row and column take what is left
    auto tiles = ExportTiles(wxSize(250, 120), wxSize(100, 100), false);
    // A width of 250 needs three columns (100, 100, 50) and a height of 120 two rows (100, 20).
    // The tiles run along a row first, so index 3 is the first tile of the second row.
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0].rect, wxRect(0, 0, 100, 100));
    EXPECT_EQ(tiles[2].rect, wxRect(200, 0, 50, 100));
    EXPECT_EQ(tiles[3].rect, wxRect(0, 100, 100, 20));
    // Rows and columns count from 0 in the tile record; the file names count from 1, as the last
    // check of this test shows.
    EXPECT_EQ(tiles[5].row, 1);
    EXPECT_EQ(tiles[5].column, 2);

    // automatic: equal tiles of at most 8192 pixels that cover the output exactly
    for (const wxSize output : {wxSize(8192, 100), wxSize(8193, 20000), wxSize(30001, 7)}) {
        // The 100 x 100 passed along must have no effect in automatic mode: with it, 8193 x 20000
        // would give thousands of tiles instead of six.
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
        // Equal tiles can differ by the one pixel that does not divide: 8193 in two columns is
        // 4097 and 4096.
        EXPECT_LE(maxW - minW, 1);
        EXPECT_EQ(area, static_cast<long long>(output.GetWidth()) * output.GetHeight());
        // The division rounds up. For 8193 x 20000 it gives 16384 / 8192 = 2 columns and 28191 /
        // 8192 = 3 rows; 8192 exactly gives 16383 / 8192 = 1.
        EXPECT_EQ(int(tiles.size()), ((output.GetWidth() + 8191) / 8192) * ((output.GetHeight() + 8191) / 8192));
    }
    // Row 0 and column 2 become r1 and c3, placed between the base name and the extension.
    EXPECT_EQ(ExportTilePath("/a/b/map.png", 0, 2), "/a/b/map_r1_c3.png");
}

TEST(MapExport, TiledExportWritesOneFilePerTileWithTheTilesPixels)
{
    TempFolder folder;
    RasterExportRequest request;
    request.path = folder.File("map.png");
    request.output = wxSize(40, 30);
    request.tiled = true;
    // 40 x 30 cut by 25 x 20 gives columns of 25 and 15 and rows of 20 and 10, hence four files.
    request.tileSize = wxSize(25, 20);
    ASSERT_EQ(ExportRaster(request, DrawItem), ExportResult::Written);
    const wxArrayString names = folder.Names();
    // Four names also show that no file is written under the untiled name map.png itself.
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
    // Tile pixel (4, 15) is output pixel (29, 15), the item's last column; the next check, at 6,
    // is output column 31 and must be transparent.
    EXPECT_EQ(PixelAt(r1c2.get(), 4, 15).GetValue(), 0xFFC80000u);
    EXPECT_EQ(PixelAt(r1c2.get(), 6, 15).GetA(), 0);
    EXPECT_EQ(PixelAt(r2c1.get(), 15, 5).GetValue(), 0xFFC80000u);
    // Row 9 of this tile is output row 29, the item's last row and the tile's last one too, so a
    // shift of a single pixel would be seen.
    EXPECT_EQ(PixelAt(r2c1.get(), 15, 9).GetValue(), 0xFFC80000u);
}

// A star of slanted edges crossing every seam of the tiles below, anti-aliased.
bool DrawStar(Graphics* graphics)
{
    // Anti-aliased edge pixels depend on where the edge crosses them, so a tile drawn a fraction
    // of a pixel off would not match the whole picture.
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    std::vector<PointF> points;
    for (int i = 0; i < 14; ++i) {
        // Fourteen steps of a seventh of pi go round once; the radius alternates between 118 and
        // 47, which gives seven spikes.
        const double a = i * 3.14159265358979 / 7.0, r = i % 2 == 0 ? 118.0 : 47.0;
        points.push_back(PointF(REAL(130.3 + r * std::cos(a)), REAL(95.6 + r * std::sin(a))));
    }
    // The fill is slightly translucent, so the comparison covers blended alpha as well as opaque
    // pixels.
    SolidBrush brush(Color(230, 40, 120, 200));
    graphics->FillPolygon(&brush, points.data(), INT(points.size()));
    Pen pen(Color(255, 90, 30, 10), 2.5f);
    graphics->DrawPolygon(&pen, points.data(), INT(points.size()));
    return true;
}

// The tiles of a lossless export, cut from one drawing of the whole output or from drawings of
// their rows, hold exactly the pixels of the whole export's file where they are.
TEST(MapExport, TilesHoldTheWholeExportsPixels)
{
    // The budget is a setting shared by later exports of the process. Restoring it in a destructor
    // also covers the way out through a failing ASSERT.
    struct Budget {
        ~Budget() { SetTilesFromOneDrawingBudget(512LL * 1024 * 1024); }
    } restore;
    for (const FileType type : {FILE_TYPE_PNG, FILE_TYPE_TIFF, FILE_TYPE_BMP})
        for (const bool rows : {false, true}) {
            SCOPED_TRACE(testing::Message() << ExportFormatName(type) << (rows ? ", in rows" : ""));
            // A budget of 0 puts the output past it, which makes the export draw each row of tiles
            // separately; the larger value lets one drawing serve all the tiles.
            SetTilesFromOneDrawingBudget(rows ? 0 : 512LL * 1024 * 1024);
            TempFolder folder;
            RasterExportRequest request;
            request.type = type;
            // Cut by 70 x 61, this size gives columns of 70, 70, 70 and 51 and rows of 61, 61, 61
            // and 10: sixteen tiles with uneven ones at both far edges.
            request.output = wxSize(261, 193);
            request.path = folder.File("whole" + ExportExtension(type));
            ASSERT_EQ(ExportRaster(request, DrawStar), ExportResult::Written);
            const auto whole = Load(request.path);
            ASSERT_TRUE(whole);
            // A different base name keeps the whole picture and the tiles apart in the same
            // folder.
            request.path = folder.File("tiles" + ExportExtension(type));
            request.tiled = true;
            request.tileSize = wxSize(70, 61);
            ASSERT_EQ(ExportRaster(request, DrawStar), ExportResult::Written);
            // The same cutting function that is checked on its own above tells which part of the
            // output each file has to hold.
            const std::vector<ExportTile> tiles = ExportTiles(request.output, request.tileSize, false);
            ASSERT_EQ(tiles.size(), 16u);
            for (const ExportTile& t : tiles) {
                const auto tile = Load(ExportTilePath(request.path, t.row, t.column));
                ASSERT_TRUE(tile) << t.row << ", " << t.column;
                ASSERT_EQ(int(tile->GetWidth()), t.rect.width);
                ASSERT_EQ(int(tile->GetHeight()), t.rect.height);
                // Differing pixels are counted and checked once per tile, so a shifted tile gives
                // one failure with a number rather than thousands of lines.
                int differing = 0;
                for (int y = 0; y < t.rect.height; ++y)
                    for (int x = 0; x < t.rect.width; ++x)
                        differing += PixelAt(tile.get(), x, y).GetValue() !=
                                     PixelAt(whole.get(), t.rect.x + x, t.rect.y + y).GetValue();
                EXPECT_EQ(differing, 0) << "tile row " << t.row << ", column " << t.column;
            }
        }
}

TEST(MapExport, FailuresAndCancelsLeaveNoFile)
{
    TempFolder folder;
    RasterExportRequest request;
    request.output = wxSize(40, 30);

    // a folder that does not exist
    request.path = folder.File("missing/map.png");
    // The export must not create the folder it is pointed to either; the check below would then
    // find an entry.
    EXPECT_EQ(ExportRaster(request, DrawItem), ExportResult::NotWritten);
    EXPECT_TRUE(folder.Names().empty());

    // a cancelled drawing of the second row of tiles removes the first row's tiles (each row drawn
    // on its own: the output is past the budget for one drawing)
    struct Budget {
        Budget() { SetTilesFromOneDrawingBudget(0); }
        ~Budget() { SetTilesFromOneDrawingBudget(512LL * 1024 * 1024); }
    } rows;
    request.path = folder.File("map.png");
    request.tiled = true;
    // The 40 x 30 output becomes two rows of two tiles, so there is a second row for the drawing
    // to stop at.
    request.tileSize = wxSize(20, 15);
    int calls = 0;
    // The first call draws the item and the second returns false. This reaches the second row only
    // because the budget of 0 makes each row a drawing of its own.
    const auto cancelSecond = [&](Graphics* g) { return ++calls < 2 && DrawItem(g); };
    // The same stopped drawing has two results: with a callback that confirms the cancel it is
    // Cancelled, and without a callback, below, it is NotRendered.
    EXPECT_EQ(ExportRaster(request, cancelSecond, [] { return true; }), ExportResult::Cancelled);
    EXPECT_TRUE(folder.Names().empty());
    // Without the reset the next export would already stop at its first row, and there would be no
    // finished tiles to discard.
    calls = 0;
    EXPECT_EQ(ExportRaster(request, cancelSecond), ExportResult::NotRendered);
    EXPECT_TRUE(folder.Names().empty());
    // a cancel told only once every tile is drawn and encoded (pressed while the last one was)
    // still writes no tile
    int asked = 0;
    // All drawings succeed here, so only the callback can stop the export; it answers yes the
    // first time it is asked.
    EXPECT_EQ(ExportRaster(request, DrawItem, [&] { return ++asked > 0; }), ExportResult::Cancelled);
    // One question is enough: the export acts on the first yes and does not ask again.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(folder.Names().empty());

    // an empty output, or one beyond what the library can draw into, has no bitmap; tiles of a
    // large output each get one
    request.tiled = false;
    int drawn = 0;
    // Counts the drawings, so that the check for 0 below proves the impossible sizes are refused
    // before any drawing starts.
    const auto count = [&](Graphics* g) { ++drawn; return DrawItem(g); };
    request.output = wxSize(0, 30);
    EXPECT_EQ(ExportRaster(request, count), ExportResult::NoBitmap);
    // past the library's side or the 2 GB buffer: too large, which tiles would mend
    for (const wxSize output : {wxSize(40000, 10), wxSize(30000, 30000)}) {
        // The second size fails by its area: at four bytes a pixel 30000 x 30000 needs
        // 3,600,000,000 bytes, past 2 GB, although its sides are shorter than 40000.
        request.output = output;
        EXPECT_EQ(ExportRaster(request, count), ExportResult::TooLarge) << output.x << " x " << output.y;
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(folder.Names().empty());
    request.output = wxSize(40000, 10);
    request.tiled = true;
    // The same 40000 x 10 output that was just refused becomes two tiles of 20000 x 10.
    request.tileSize = wxSize(20000, 10);
    EXPECT_EQ(ExportRaster(request, count), ExportResult::Written);
    // Both tiles stand in one row, yet the drawing runs twice: a bitmap for the whole row would
    // again be 40000 wide.
    EXPECT_EQ(drawn, 2);
    ASSERT_EQ(folder.Names().size(), 2u);
    // Empties the folder, since the checks that follow count its entries from nothing.
    for (const wxString& name : folder.Names())
        wxRemoveFile(folder.File(name));

    // a name a folder holds is refused, and nothing is written
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("taken.png")));
    request.path = folder.File("taken.png");
    request.tiled = false;
    request.output = wxSize(40, 30);
    EXPECT_EQ(ExportRaster(request, DrawItem), ExportResult::UnusableName);
    // The folder taken.png is itself the one entry, as the listing includes folders.
    ASSERT_EQ(folder.Names().size(), 1u);
    EXPECT_EQ(folder.Names()[0], "taken.png");
    // Removed so that the last check of this test can ask for an empty folder again.
    wxFileName::Rmdir(folder.File("taken.png"));

    EXPECT_EQ(ExportSvg(folder.File("missing/map.svg"), wxSize(10, 10), [](SvgGraphics*) {}, CVersionInformation()),
              ExportResult::NotWritten);
    EXPECT_TRUE(folder.Names().empty());
}

// Reads the SVG back as text and looks for the size and the fill colour, without parsing it. The
// attributes are matched with their exact spelling, unit and quotes, so a change in how the writer
// formats them shows up here.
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
    // The extension is glued straight onto "x", so it has to bring its own dot, and it has to lead
    // back to the type it came from.
    for (FileType t : {FILE_TYPE_PNG, FILE_TYPE_JPEG, FILE_TYPE_TIFF, FILE_TYPE_BMP, FILE_TYPE_GIF, FILE_TYPE_SVG})
        EXPECT_EQ(ExportTypeOfPath("x" + ExportExtension(t)), t) << ExportExtension(t);
    // The longer spelling and capital letters are accepted too, though the export's own extension
    // for the type is a different text.
    EXPECT_EQ(ExportTypeOfPath("x.JPEG"), FILE_TYPE_JPEG);
    EXPECT_EQ(ExportFormatName(FILE_TYPE_TIFF), "tiff");
    // Pins the enumerator's number as well: a type inserted before it would make this fail.
    EXPECT_EQ(int(FILE_TYPE_SVG), 5);
}

// ---------------------------------------------------------------- the file's own readers

// PNG through libpng: the pHYs chunk in pixels per inch (0 without one).
double PngResolution(const wxString& path)
{
    // Returns -1 when the file cannot be opened or libpng rejects it while reading the header
    // chunks, which keeps an unreadable file apart from one that carries no resolution.
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (file == nullptr)
        return -1;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    double ppi = -1;
    // libpng reports an error by jumping back here with a non-zero value; the block is then
    // skipped and the clean-up below still runs.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_uint_32 x = 0, y = 0;
        int unit = 0;
        ppi = 0;
        // pHYs holds whole pixels per metre. 300 per inch is stored as 11811, which comes back as
        // 299.9994, so callers compare with a small tolerance.
        if (png_get_pHYs(png, info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER && x == y)
            ppi = x * 0.0254;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ppi;
}

// The manager has to stay the first member: libjpeg hands back only a pointer to it, and the error
// handler casts that pointer to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// JPEG through libjpeg: the JFIF density when its unit is the inch (0 for another unit).
double JpegResolution(const wxString& path)
{
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (file == nullptr)
        return -1;
    jpeg_decompress_struct info;
    JpegError error;
    // Fills in libjpeg's default handlers, so it must come before error_exit is replaced on the
    // next line.
    info.err = jpeg_std_error(&error.manager);
    // The default error_exit ends the process, which would take the whole test run with it; this
    // one jumps out of the read instead.
    error.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
    double ppi = -1;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) {
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        // Density unit 1 is dots per inch. The result is also 0 when there is no JFIF marker or
        // the two axes differ.
        ppi = info.saw_JFIF_marker && info.density_unit == 1 && info.X_density == info.Y_density ? info.X_density : 0;
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return ppi;
}

// BMP: the information header's pixels per metre, in pixels per inch.
double BmpResolution(const wxString& path)
{
    const std::string bytes = ReadBytes(path);
    // 54 bytes are the 14 of the file header and the 40 of the information header, so the fields
    // read at 38 and 42 are inside the text.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return -1;
    auto le32 = [&](std::size_t at) {
        // The bytes are stored lowest first. The cast to BYTE comes before widening because a
        // plain char of 0x80 or more may be negative and would fill the upper bits with ones.
        return std::uint32_t(BYTE(bytes[at])) | std::uint32_t(BYTE(bytes[at + 1])) << 8 |
               std::uint32_t(BYTE(bytes[at + 2])) << 16 | std::uint32_t(BYTE(bytes[at + 3])) << 24;
    };
    // 300 pixels per inch is stored as 11811 per metre, bytes 23 2E 00 00 in hexadecimal. Unequal
    // axes give 0.
    return le32(38) == le32(42) ? le32(38) * 0.0254 : 0;
}

// Every warning and error libtiff reports while a test reads.
std::vector<std::string> tiffMessages;
// libtiff's handler receives no pointer of the caller's, so the messages go into a list at
// namespace level that ReadTiff empties and copies.
void CollectTiffMessage(const char* module, const char* format, va_list args)
{
    // A message longer than 511 characters is cut by vsnprintf rather than written past the
    // buffer.
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    tiffMessages.push_back(std::string(module ? module : "") + ": " + text);
}

// What one read of a TIFF found. The ppi stays -1 when the file does not open or has no horizontal
// resolution, and pixels is empty when the image could not be decoded.
struct TiffRead {
    double ppi = -1;
    uint16_t unit = 0;
    uint16_t samples = 0;
    uint32_t rowsPerStrip = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;  // ABGR as libtiff gives them, top row first
    std::vector<std::string> messages;
};

// Installs the collecting handlers before the file is opened, so complaints about its directory
// are caught too, and puts the old ones back after it is closed, because libtiff keeps them for
// the whole process.
TiffRead ReadTiff(const wxString& path)
{
    tiffMessages.clear();
    const TIFFErrorHandler oldWarning = TIFFSetWarningHandler(CollectTiffMessage);
    const TIFFErrorHandler oldError = TIFFSetErrorHandler(CollectTiffMessage);
    TiffRead read;
    if (TIFF* tiff = TIFFOpen(path.fn_str(), "r")) {
        uint32_t width = 0;
        float x = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &read.height);
        TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &read.samples);
        TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &read.rowsPerStrip);
        if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) == 1)
            read.ppi = x;
        // Where the tag is absent this gives the format's default unit, the inch, instead of
        // leaving the field at 0.
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &read.unit);
        // Widening to size_t first keeps the product from wrapping at 32 bits.
        read.pixels.resize(std::size_t(width) * read.height);
        // Emptying the pixels on failure lets a caller recognise a failed decode by the size
        // alone.
        if (!read.pixels.empty() &&
            TIFFReadRGBAImageOriented(tiff, width, read.height, read.pixels.data(), ORIENTATION_TOPLEFT, 0) != 1)
            read.pixels.clear();
        TIFFClose(tiff);
    }
    TIFFSetWarningHandler(oldWarning);
    TIFFSetErrorHandler(oldError);
    read.messages = tiffMessages;
    return read;
}

// Each format stores the resolution in its own way, so each is read by its own reader first and
// then through the graphics library.
TEST(MapExport, TheResolutionIsWrittenInEveryFormatThatHasAField)
{
    TempFolder folder;
    // 254 per inch is exactly 10000 per metre, while 300 and 72 have to be rounded. Rounding to a
    // whole pixel per metre costs at most 0.0127 per inch, which the 0.02 allowed for PNG and BMP
    // covers.
    for (const double ppi : {300.0, 72.0, 254.0}) {
        for (const FileType type : {FILE_TYPE_PNG, FILE_TYPE_JPEG, FILE_TYPE_TIFF, FILE_TYPE_BMP}) {
            SCOPED_TRACE(std::string(ExportFormatName(type).utf8_str()) + " at " + std::to_string(ppi));
            RasterExportRequest request;
            request.path = folder.File("map" + ExportExtension(type));
            request.type = type;
            request.output = wxSize(64, 48);
            request.resolution = ppi;
            ASSERT_EQ(ExportRaster(request, DrawItem), ExportResult::Written);
            switch (type) {
            case FILE_TYPE_PNG: EXPECT_NEAR(PngResolution(request.path), ppi, 0.02); break;
            // JPEG and TIFF can hold the value per inch directly, so no rounding is allowed for
            // them.
            case FILE_TYPE_JPEG: EXPECT_EQ(JpegResolution(request.path), ppi); break;
            case FILE_TYPE_BMP: EXPECT_NEAR(BmpResolution(request.path), ppi, 0.02); break;
            default: {
                const TiffRead tiff = ReadTiff(request.path);
                EXPECT_FLOAT_EQ(float(tiff.ppi), float(ppi));
                EXPECT_EQ(tiff.unit, RESUNIT_INCH);
                break;
            }
            }
            // The library's reader agrees (its BMP reader reads no resolution), and the pixels
            // are those drawn.
            auto bitmap = Load(request.path);
            ASSERT_NE(bitmap, nullptr);
            if (type != FILE_TYPE_BMP) {
                EXPECT_NEAR(bitmap->GetHorizontalResolution(), ppi, 0.5);
            }
            EXPECT_EQ(bitmap->GetWidth(), 64u);
            const Color inside = PixelAt(bitmap.get(), 20, 20);
            // The tolerance is the one JPEG needs; the lossless formats share it here, as their
            // exact colours are checked elsewhere.
            EXPECT_TRUE(Near(inside.GetR(), 200, 24) && Near(inside.GetG(), 0, 24)) << std::hex << inside.GetValue();
        }
    }
    // Twelve exports reuse four names, one per format, so each later resolution replaced the file
    // of the one before.
    EXPECT_EQ(folder.Names().size(), 4u);
}

TEST(MapExport, TheTiffIsReadByLibtiffWithoutAWarningAndHoldsThePixelsDrawn)
{
    TempFolder folder;
    RasterExportRequest request;
    request.path = folder.File("map.tif");
    request.type = FILE_TYPE_TIFF;
    request.output = wxSize(1400, 950);
    request.resolution = 300;
    // Seeded translucent rectangles over a transparent background.
    const auto draw = [](Graphics* graphics) {
        // Seeding inside the drawing restarts the sequence on each call, so the export and the
        // comparison bitmap get the same rectangles.
        std::srand(5);
        for (int i = 0; i < 60; ++i) {
            // The alpha runs from 60 to 255, so each rectangle leaves a visible mark and most of
            // them blend with what lies under them.
            SolidBrush brush(Color(BYTE(60 + std::rand() % 196), BYTE(std::rand()), BYTE(std::rand()), BYTE(std::rand())));
            graphics->FillRectangle(&brush, std::rand() % 1300, std::rand() % 900, 5 + std::rand() % 200,
                                    5 + std::rand() % 200);
        }
        return true;
    };
    ASSERT_EQ(ExportRaster(request, draw), ExportResult::Written);
    const TiffRead tiff = ReadTiff(request.path);
    EXPECT_TRUE(tiff.messages.empty()) << tiff.messages.front();
    EXPECT_EQ(tiff.samples, 4);
    EXPECT_LE(tiff.rowsPerStrip, tiff.height);
    // Also proves that the decode succeeded, since ReadTiff empties the pixels otherwise; the
    // indexing further down relies on it.
    ASSERT_EQ(tiff.pixels.size(), 1400u * 950u);

    // Against the same drawing in a bitmap: libtiff gives the alpha premultiplied into colour.
    Bitmap expected(1400, 950, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics object before the bitmap's pixels are read.
        Graphics graphics(&expected);
        // White with alpha 0, to start from the same transparent background as the export.
        graphics.Clear(Color(0x00FFFFFFU));
        draw(&graphics);
    }
    int worst = 0;
    // Samples each seventh row and each third column, 136 x 467 = 63,512 pixels, instead of all
    // 1,330,000.
    for (int y = 0; y < 950; y += 7)
        for (int x = 0; x < 1400; x += 3) {
            const Color c = PixelAt(&expected, x, y);
            const uint32_t t = tiff.pixels[std::size_t(y) * 1400 + x];
            const int a = c.GetA();
            // Multiplies the colour by the alpha with rounding, to match libtiff's form: red 200
            // at alpha 128 is (25600 + 127) / 255 = 100.
            const int channels[4][2] = {{int(TIFFGetR(t)), (c.GetR() * a + 127) / 255},
                                        {int(TIFFGetG(t)), (c.GetG() * a + 127) / 255},
                                        {int(TIFFGetB(t)), (c.GetB() * a + 127) / 255},
                                        {int(TIFFGetA(t)), a}};
            for (const auto& ch : channels)
                worst = std::max(worst, std::abs(ch[0] - ch[1]));
        }
    // One step of difference is left for two ways of rounding the same product.
    EXPECT_LE(worst, 1);
}

TEST(MapExport, EveryTypeIsCreatedWithTheUmasksPermissions)
{
    TempFolder folder;
    // With the mask 022 a file created with 0666 ends up as 0644. The mask is set here so that the
    // result does not depend on the environment of the test run.
    const mode_t old = umask(022);
    for (const FileType type : {FILE_TYPE_PNG, FILE_TYPE_JPEG, FILE_TYPE_TIFF, FILE_TYPE_BMP, FILE_TYPE_GIF}) {
        RasterExportRequest request;
        request.path = folder.File("map" + ExportExtension(type));
        request.type = type;
        request.output = wxSize(16, 16);
        ASSERT_EQ(ExportRaster(request, DrawItem), ExportResult::Written);
        // The word struct is needed, because stat is also the name of the function called below.
        struct stat info {};
        ASSERT_EQ(stat(request.path.fn_str(), &info), 0);
        // A file that kept the 0600 mkstemp gives to a temporary file would fail here.
        EXPECT_EQ(info.st_mode & 0777, 0644u) << request.path;
    }
    ASSERT_EQ(ExportSvg(folder.File("map.svg"), wxSize(10, 10), [](SvgGraphics*) {}, CVersionInformation()),
              ExportResult::Written);
    struct stat info {};
    ASSERT_EQ(stat(folder.File("map.svg").fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // The mask belongs to the process, so later tests get back the one they started with.
    umask(old);
}

TEST(MapExport, NamesAsLongAsTheFileSystemAllowsAreWritten)
{
    TempFolder folder;
    // 255 bytes is the usual limit for one name on Linux file systems. A temporary name made by
    // adding to such a name would be refused, so the export has to manage without lengthening it;
    // at 251 there is room for four more characters.
    for (const int length : {251, 255}) {
        // For 251 this is 247 letters and the four characters of ".png"; the letters are plain
        // ASCII, so characters and bytes agree.
        const wxString name = wxString('m', size_t(length - 4)) + ".png";
        RasterExportRequest request;
        request.path = folder.File(name);
        request.output = wxSize(16, 16);
        EXPECT_EQ(ExportRaster(request, DrawItem), ExportResult::Written) << length;
        EXPECT_TRUE(wxFileExists(request.path)) << length;
        const wxString svg = folder.File(wxString('s', size_t(length - 4)) + ".svg");
        EXPECT_EQ(ExportSvg(svg, wxSize(10, 10), [](SvgGraphics*) {}, CVersionInformation()), ExportResult::Written);
    }
    // Two lengths in two formats, and no temporary file beside them.
    EXPECT_EQ(folder.Names().size(), 4u);
}

// What a symbolic link names, or empty when the path is none.
wxString LinkText(const wxString& path)
{
    char text[4096];
    // readlink does not end the text with a zero, so the length it returns is passed on to the
    // string.
    const ssize_t n = readlink(path.fn_str(), text, sizeof text - 1);
    return n > 0 ? wxString(text, *wxConvFileName, size_t(n)) : wxString();
}

// Every file in a folder, hidden ones too.
wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString files;
    // Gives full paths, so callers compare with whole paths and not with bare names. Without the
    // flag for directories it does not go down into subfolders.
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files;
}

// Gives an empty string both for an empty file and for one that cannot be read, so callers look
// for a text they expect in it.
wxString ReadAll(const wxString& path)
{
    wxFile file(path);
    wxString text;
    return file.IsOpened() && file.ReadAll(&text) ? text : wxString();
}

// A chosen name, or a tile's, that is a link to a file elsewhere: the file it leads to gets the
// new picture and the link stays, with nothing left beside either. (The new file took the link's
// place, and the file it led to kept the old picture.)
TEST(MapExport, ANameThatIsALinkWritesTheFileItLeadsToAndKeepsTheLink)
{
    struct Case {
        const char* name;     // the link the export is given (a tile's, where tiled)
        FileType type;
        bool tiled;
    };
    // In the last case the export is asked for map.png and the link stands where its second tile
    // goes, so links are followed for the names the export derives as well.
    for (const Case& c : {Case{"map.png", FILE_TYPE_PNG, false}, Case{"map.jpg", FILE_TYPE_JPEG, false},
                          Case{"map.svg", FILE_TYPE_SVG, false}, Case{"map_r1_c2.png", FILE_TYPE_PNG, true}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(wxFileName::Mkdir(folder.File("elsewhere")));
        const wxString target = folder.File("elsewhere/picture") + ExportExtension(c.type);
        // The temporary wxFile closes at the end of this statement, so the old text is in the file
        // before the export runs.
        ASSERT_TRUE(wxFile(target, wxFile::write).Write("old picture"));
        ASSERT_EQ(symlink(target.fn_str(), folder.File(c.name).fn_str()), 0);
        ExportResult result;
        if (c.type == FILE_TYPE_SVG) {
            result = ExportSvg(folder.File(c.name), wxSize(40, 30), [](SvgGraphics*) {}, CVersionInformation());
        } else {
            RasterExportRequest request;
            request.path = folder.File("map.png");
            if (!c.tiled)
                request.path = folder.File(c.name);
            request.type = c.type;
            request.output = wxSize(40, 30);
            request.tiled = c.tiled;
            // Only used when tiled: 40 pixels cut by 25 give tiles of 25 and 15, so the link's
            // target has to become the 15-pixel one.
            request.tileSize = wxSize(25, 30);
            // The check a caller can make beforehand must agree with the export: a link to an
            // existing file is no problem.
            EXPECT_TRUE(ExportNameProblem(request).empty()) << ExportNameProblem(request);
            result = ExportRaster(request, DrawItem);
        }
        ASSERT_EQ(result, ExportResult::Written);
        // A regular file in the link's place would give an empty text here, and a link made anew
        // to another file a different one.
        EXPECT_EQ(LinkText(folder.File(c.name)), target) << "the link is kept";
        if (c.type == FILE_TYPE_SVG) {
            EXPECT_TRUE(ReadAll(target).StartsWith("<?xml ")) << "the file the link leads to is the new picture";
        } else {
            auto picture = Load(target);
            ASSERT_TRUE(picture) << "the file the link leads to is the new picture";
            EXPECT_EQ(picture->GetWidth(), c.tiled ? 15u : 40u);
        }
        wxArrayString expected;
        // The folder, the first tile where there is one, and the link: anything more in the
        // listing would be a leftover.
        expected.push_back("elsewhere");
        if (c.tiled)
            expected.push_back("map_r1_c1.png");
        expected.push_back(c.name);
        expected.Sort();
        EXPECT_EQ(folder.Names(), expected);
        // Temporary files may be made beside the link's target instead of beside the link, so that
        // folder is checked as well.
        EXPECT_EQ(FilesIn(folder.File("elsewhere")), wxArrayString(1, &target))
            << "nothing beside the file the link leads to";
    }
}

// A name that is a link to nothing, a link to a folder or a folder: refused before anything is
// drawn, told as such, and nothing there changes. (A link to nothing was replaced by the new file.)
TEST(MapExport, ANameThatIsALinkToNothingOrAFolderIsRefusedAndTold)
{
    TempFolder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("elsewhere")));
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("plain.png")));
    // The folder this link points into does exist, so an export that simply followed the link
    // could create missing.png there; the loop checks that it did not.
    ASSERT_EQ(symlink(folder.File("elsewhere/missing.png").fn_str(), folder.File("gone.png").fn_str()), 0);
    ASSERT_EQ(symlink(folder.File("elsewhere").fn_str(), folder.File("dir.png").fn_str()), 0);
    struct Case {
        const char* name;
        const char* told;
    };
    for (const Case& c : {Case{"gone.png", "which does not exist"}, Case{"dir.png", "a link to the folder"},
                          Case{"plain.png", "it is a folder"}})
        for (const bool svg : {false, true}) {
            SCOPED_TRACE(wxString(c.name) + (svg ? " as SVG" : ""));
            // The listing and the link's text are taken before the export, so that both can be
            // compared afterwards. For plain.png, which is no link, the text is empty both times.
            const wxArrayString before = folder.Names();
            const wxString link = LinkText(folder.File(c.name));
            RasterExportRequest request;
            request.path = folder.File(c.name);
            request.type = svg ? FILE_TYPE_SVG : FILE_TYPE_PNG;
            request.output = wxSize(40, 30);
            const wxString problem = ExportNameProblem(request);
            // The message has to name the path that was chosen, not just the one a link leads to,
            // together with the reason.
            EXPECT_TRUE(problem.Contains(folder.File(c.name)) && problem.Contains(c.told)) << problem;
            int drawn = 0;
            // Both exports have to give the same refusal for the same name, and the counter shows
            // that neither called its drawing.
            const ExportResult result =
                svg ? ExportSvg(request.path, request.output, [&](SvgGraphics*) { ++drawn; }, CVersionInformation())
                    : ExportRaster(request, [&](Graphics* g) { ++drawn; return DrawItem(g); });
            EXPECT_EQ(result, ExportResult::UnusableName);
            EXPECT_EQ(drawn, 0);
            EXPECT_EQ(folder.Names(), before);
            EXPECT_EQ(LinkText(folder.File(c.name)), link);
            EXPECT_FALSE(wxFileExists(folder.File("elsewhere/missing.png")));
            EXPECT_TRUE(FilesIn(folder.File("elsewhere")).empty());
        }
}

// A small file system of its own: a full disc on demand. Needs the right to mount (the tests
// run as root).
class FullDisc
{
public:
    // m_folder is a member, so it and its subfolder "disc" exist before this body mounts on it. If
    // the mount fails, Mounted() stays false and a test has to skip itself.
    FullDisc()
    {
        if (mount("vlt-full", m_folder.File("disc").fn_str(), "tmpfs", 0, "size=96k") == 0)
            m_mounted = true;
    }
    // The body runs before m_folder is destroyed, so the disc is unmounted before the folder
    // beneath it is removed. MNT_DETACH lets that succeed even while a file on it is still open.
    ~FullDisc()
    {
        if (m_mounted)
            umount2(m_folder.File("disc").fn_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    wxString File(const wxString& name) const { return m_folder.File("disc/" + name); }
    // Fills what is left but `keep` bytes.
    void FillBut(std::size_t keep)
    {
        // Opening with "wb" empties an earlier filler, so a second call measures the free room
        // afresh.
        std::FILE* filler = std::fopen(File(".filler").fn_str(), "wb");
        const std::vector<char> block(1024, 'x');
        // Flushing after each block makes a full disc show at once; otherwise the data would wait
        // in the stream's buffer and the loop would run on.
        while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        if (filler != nullptr)
            std::fclose(filler);
        // tmpfs counts pages: give back whole pages.
        const std::size_t size = std::size_t(wxFileName::GetSize(File(".filler")).GetValue());
        // Cuts the filler back by keep bytes. With one 4 KB file on the 96 KB disc the filler
        // reaches 92 KB, and a keep of 80 KB shortens it to 12 KB.
        truncate(File(".filler").fn_str(), off_t(size > keep ? size - keep : 0));
    }
    // Lists hidden names too, apart from the filler, so that a temporary file starting with a dot
    // is noticed.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(m_folder.File("disc").fn_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != ".." && name != ".filler")
                    names.push_back(name);
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // Creates the mount point in its constructor, which runs before the body of FullDisc's own
    // constructor.
    struct Folder : TempFolder {
        Folder() { wxFileName::Mkdir(File("disc")); }
    } m_folder;
    bool m_mounted = false;
};

// Files of this process still open though deleted, under the folder.
int OpenDeletedFilesUnder(const wxString& folder)
{
    int count = 0;
    // Each entry is a link to what the descriptor has open. Linux adds " (deleted)" to the target
    // of a file whose name is gone, so a descriptor left open on a removed temporary file is found
    // this way.
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(dir)) {
            char target[4096];
            const std::string link = std::string("/proc/self/fd/") + entry->d_name;
            const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
            // The entries "." and ".." are no links; readlink fails for them and they are passed
            // over.
            if (n <= 0)
                continue;
            const std::string name(target, std::size_t(n));
            // rfind from position 0 can match only at the start, which makes it a test for the
            // prefix.
            if (name.rfind(std::string(folder.fn_str()), 0) == 0 && name.find("(deleted)") != std::string::npos)
                ++count;
        }
        closedir(dir);
    }
    return count;
}

// Noise that no encoder can squeeze much, over 240 x 120 pixels.
bool DrawNoise(Graphics* graphics)
{
    // Made once and kept, so each later call draws the same noise without filling it again.
    static Bitmap noise(240, 120, PixelFormat32bppARGB);
    static bool made = false;
    if (!made) {
        BitmapData data;
        Rect rect(0, 0, 240, 120);
        noise.LockBits(&rect, ImageLockModeWrite, PixelFormat32bppARGB, &data);
        std::srand(3);
        for (int y = 0; y < 120; ++y) {
            // Stride counts bytes and the pointer steps in pixels of four bytes, hence the
            // division; the stride is used because a row may be longer than its pixels.
            auto* row = static_cast<std::uint32_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride / 4;
            // The upper byte makes the pixel opaque, so formats without alpha keep the noise too.
            for (int x = 0; x < 240; ++x)
                row[x] = 0xFF000000u | std::uint32_t(std::rand() & 0xFFFFFF);
        }
        // The lock has to be released before the bitmap is drawn below.
        noise.UnlockBits(&data);
        made = true;
    }
    return graphics->DrawImage(&noise, 0, 0, 240, 120) == Ok;
}

TEST(MapExport, AFullDiscKeepsTheOlderFilesAndLeavesNothingOpen)
{
    FullDisc disc;
    if (!disc.Mounted())
        GTEST_SKIP() << "no right to mount a small file system here";

    // An older file named like the first tile; the tiles need more than the disc has left.
    const wxString older = disc.File("map_r1_c1.png");
    {
        std::ofstream out(older.fn_str(), std::ios::binary);
        out << "the older file";
    }
    RasterExportRequest request;
    request.path = disc.File("map.png");
    request.output = wxSize(240, 120);
    request.tiled = true;
    request.tileSize = wxSize(120, 120);
    // Each tile holds 120 x 120 x 3 = 43,200 bytes of random colour, so one fits into 80 KB and
    // two, 86,400 bytes, do not. The first tile can therefore be complete when the second fails,
    // and still must not replace the older file.
    disc.FillBut(80 * 1024);
    EXPECT_EQ(ExportRaster(request, [](Graphics* g) { return DrawNoise(g); }), ExportResult::NotWritten);
    EXPECT_TRUE(ReadBytes(older) == "the older file") << "the older file was replaced";
    EXPECT_EQ(disc.Names(), std::vector<std::string>{"map_r1_c1.png"});

    // A GIF that does not fit: nothing left behind, nothing kept open.
    disc.FillBut(0);
    for (const FileType type : {FILE_TYPE_GIF, FILE_TYPE_PNG, FILE_TYPE_TIFF, FILE_TYPE_JPEG, FILE_TYPE_BMP}) {
        RasterExportRequest single;
        single.type = type;
        single.path = disc.File("single" + ExportExtension(type));
        single.output = wxSize(120, 120);
        EXPECT_EQ(ExportRaster(single, [](Graphics* g) { return DrawNoise(g); }), ExportResult::NotWritten)
            << ExportExtension(type);
    }
    // A deleted file that is still open would go on using the disc's room without showing in the
    // listing.
    EXPECT_EQ(OpenDeletedFilesUnder(disc.File("")), 0);
    // The older tile is still the only file after six failed exports.
    EXPECT_EQ(disc.Names(), std::vector<std::string>{"map_r1_c1.png"});
}

// An SVG larger than the room left: written as it is made, its file runs out of room part-way.
TEST(MapExport, AnSvgThatDoesNotFitKeepsTheOlderFileAndLeavesNothingOpen)
{
    FullDisc disc;
    if (!disc.Mounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    const wxString path = disc.File("map.svg");
    {
        std::ofstream out(path.fn_str(), std::ios::binary);
        out << "the older file";
    }
    // About 600 KB of paths, many times what is left.
    const auto draw = [](SvgGraphics* writer) {
        SolidBrush brush(Color(255, 10, 20, 30));
        for (int i = 0; i < 6000; ++i) {
            GraphicsPath shape;
            // The fractions are exact in binary and make each coordinate several characters long,
            // which helps the text outgrow the disc.
            shape.AddRectangle(RectF(float(i) + 0.25f, float(i % 97) + 0.5f, 13.125f, 7.75f));
            writer->FillPath(&brush, &shape);
        }
    };
    // 32 KB lets the first part of the text be written, so the failure comes in the middle of the
    // file and not when it is created.
    disc.FillBut(32 * 1024);
    EXPECT_EQ(ExportSvg(path, wxSize(6100, 200), draw, CVersionInformation()), ExportResult::NotWritten);
    EXPECT_TRUE(ReadBytes(path) == "the older file") << "the older file was replaced";
    EXPECT_EQ(disc.Names(), std::vector<std::string>{"map.svg"});
    EXPECT_EQ(OpenDeletedFilesUnder(disc.File("")), 0);
}

} // namespace

namespace {

// A decoded PNG with the facts of its header. The width and height stay 0 and colorType -1 when
// the header could not be read.
struct PngRead {
    int width = 0, height = 0, colorType = -1, bitDepth = 0;
    std::vector<unsigned char> rgba;   // 8-bit red, green, blue, alpha
    std::vector<std::string> messages; // libpng's warnings and errors
};

// Any PNG through libpng, expanded to 8-bit RGBA; messages holds what libpng complained about.
PngRead DecodePng(const std::string& bytes)
{
    PngRead result;
    // Both the message callbacks and the read callback get a pointer to this one struct, which
    // carries the source text, the position in it and the result to report into.
    struct Reader {
        const std::string* bytes;
        std::size_t at;
        PngRead* result;
    } reader{&bytes, 0, &result};
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, &reader,
        [](png_structp p, png_const_charp m) {
            static_cast<Reader*>(png_get_error_ptr(p))->result->messages.push_back(m);
            // libpng does not allow an error handler to return, so after noting the message it
            // jumps to the setjmp below. The warning handler does return, and decoding goes on.
            png_longjmp(p, 1);
        },
        [](png_structp p, png_const_charp m) {
            static_cast<Reader*>(png_get_error_ptr(p))->result->messages.push_back(m);
        });
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
            auto* r = static_cast<Reader*>(png_get_io_ptr(p));
            // Asking for more than is left is turned into a libpng error, so a cut-off file ends
            // as a message and not as a read past the text.
            if (r->at + n > r->bytes->size())
                png_error(p, "read past the end");
            std::memcpy(out, r->bytes->data() + r->at, n);
            r->at += n;
        });
        png_read_info(png, info);
        result.width = int(png_get_image_width(png, info));
        result.height = int(png_get_image_height(png, info));
        // Taken before the conversions below are requested, so they describe the file and not the
        // expanded pixels.
        result.colorType = png_get_color_type(png, info);
        result.bitDepth = png_get_bit_depth(png, info);
        // Together these four turn palette, grey, 16-bit and alpha-less images into four bytes a
        // pixel; an alpha of 255 is added only where the image has none.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        // Applies the conversions to the row layout, and so has to come before the rows are read
        // into the four-byte buffer.
        png_read_update_info(png, info);
        result.rgba.assign(std::size_t(result.width) * result.height * 4, 0);
        std::vector<png_bytep> rows(std::size_t(result.height));
        for (int y = 0; y < result.height; ++y)
            rows[std::size_t(y)] = result.rgba.data() + std::size_t(y) * result.width * 4;
        png_read_image(png, rows.data());
        // Reads the chunks after the image as well, so complaints about the end of the file are
        // also collected.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

} // namespace

// The export's PNG against the graphics library's own PNG encoder on the same drawing: libpng
// reads both without a complaint to exactly the same pixels, over sizes that cut bands in odd
// places, translucent, transparent and noisy content, and a one-pixel image.
TEST(MapExport, ThePngDecodesToExactlyThePixelsTheLibrarysEncoderWrites)
{
    TempFolder folder;
    CLSID png{};
    // A negative result means that no encoder was found for the type; the reference could not be
    // written then.
    ASSERT_GE(GetEncoderClsid(ToGdiplusString("image/png").c_str(), &png), 0);
    const wxSize sizes[] = {{1, 1}, {3, 300}, {517, 389}, {64, 1}};
    for (const wxSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.GetWidth() << " x " << size.GetHeight());
        const auto draw = [size](Graphics* graphics) {
            // Starts the same sequence on each call, so the export and the reference bitmap
            // receive the same shapes and dots.
            std::srand(13);
            for (int i = 0; i < 40; ++i) {
                SolidBrush brush(Color(BYTE(std::rand() % 256), BYTE(std::rand()), BYTE(std::rand()), BYTE(std::rand())));
                // The corner lies between -20 and the size less 20, so on small images the
                // ellipses reach over the edges; for a width of 1 it is -20 or -19.
                graphics->FillEllipse(&brush, std::rand() % (size.GetWidth() + 1) - 20,
                                      std::rand() % (size.GetHeight() + 1) - 20, 3 + std::rand() % 160,
                                      3 + std::rand() % 160);
            }
            // Noise in one corner: every filter gets rows that differ.
            for (int y = 0; y < std::min(size.GetHeight(), 40); ++y)
                for (int x = 0; x < std::min(size.GetWidth(), 40); ++x) {
                    SolidBrush dot(Color(BYTE(std::rand()), BYTE(std::rand()), BYTE(std::rand()), BYTE(std::rand())));
                    graphics->FillRectangle(&dot, x, y, 1, 1);
                }
            return true;
        };
        RasterExportRequest request;
        request.path = folder.File("map.png");
        request.output = size;
        request.resolution = 150;
        ASSERT_EQ(ExportRaster(request, draw), ExportResult::Written);
        const PngRead ours = DecodePng(ReadBytes(request.path));

        Bitmap reference(size.GetWidth(), size.GetHeight(), PixelFormat32bppARGB);
        {
            Graphics graphics(&reference);
            // The reference starts from white with alpha 0, the background the export is expected
            // to start from.
            graphics.Clear(Color(0x00FFFFFFU));
            draw(&graphics);
        }
        std::vector<BYTE> bytes;
        // Saved into memory, so the folder holds only the export's own file.
        ASSERT_EQ(reference.Save(&bytes, &png), Ok);
        const PngRead theirs = DecodePng(std::string(bytes.begin(), bytes.end()));

        EXPECT_TRUE(ours.messages.empty()) << ours.messages.front();
        ASSERT_TRUE(theirs.messages.empty()) << theirs.messages.front();
        EXPECT_EQ(ours.width, size.GetWidth());
        EXPECT_EQ(ours.height, size.GetHeight());
        EXPECT_EQ(ours.bitDepth, 8);
        EXPECT_NEAR(PngResolution(request.path), 150, 0.02);
        // The loops below index both buffers by the length of the first.
        ASSERT_EQ(ours.rgba.size(), theirs.rgba.size());
        std::size_t differ = 0, transparent = 0;
        for (std::size_t i = 0; i < ours.rgba.size(); ++i)
            differ += ours.rgba[i] != theirs.rgba[i];
        // The alpha is the fourth byte of each pixel, so the count starts at 3 and steps by 4.
        for (std::size_t i = 3; i < ours.rgba.size(); i += 4)
            transparent += ours.rgba[i] == 0;
        EXPECT_EQ(differ, 0u);
        // Only 517 x 389, with 201,113 pixels, is past this limit. It must keep some fully
        // transparent pixels; the smaller images may be covered entirely by the shapes.
        if (size.GetWidth() * size.GetHeight() > 10000) {
            EXPECT_GT(transparent, 0u);
        }
    }
}
