// The canvas layer: the transparency pattern, the fill, what the record setter takes, and the
// copy of the pre-rendered bitmap inside a clip.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "VltPaths.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "view/Canvas.h"
#include "items/ItemTestSupport.h"

using namespace Gdiplus;

namespace {

// Returns the pixel as one 0xAARRGGBB number, so a test can compare alpha and colour at once.
ARGB At(Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

// Texture and image are switched off, so just the fill and the pattern can show. Tests of the
// other layers start from this record and switch on what they need.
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

// Draws the record once while being constructed, into a bitmap four pixels larger each way than
// the scaled canvas, so a test can also read what lies beyond the edge. 64 x 48 at scale 2 gives
// 132 x 100.
struct Drawn {
    explicit Drawn(CCanvasProperties record, bool output, double scale = 1.0, wxSize size = wxSize(64, 48))
        : bitmap(int(size.x * scale) + 4, int(size.y * scale) + 4, PixelFormat32bppARGB)
    {
        canvas.SetProperties(&record);
        Graphics graphics(&bitmap);
        // Pixels the canvas does not touch stay 0, which the tests read as nothing drawn.
        graphics.Clear(Color(0u));
        canvas.DrawCanvas(&graphics, size, 1.0, scale, PreviewQuality(2), output);
    }
    CCanvas canvas;
    Bitmap bitmap;
};

TEST(Canvas, HiddenFillShowsPatternOnScreenOnly)
{
    // The squares are 16 pixels wide and white where column plus row is even. Pixel (47, 16) is in
    // column 2, row 1, sum 3, so it is grey; (47, 32) is in column 2, row 2, sum 4, so it is
    // white.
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

    // With the output flag set the pattern is left out and a hidden fill leaves the pixels
    // transparent, in a white square as in a grey one.
    Drawn output(Plain(false), true);
    EXPECT_EQ(0u, At(output.bitmap, 5, 5));
    EXPECT_EQ(0u, At(output.bitmap, 20, 5));
}

TEST(Canvas, OpaqueFillCoversOnePixelBeyondAndHidesPattern)
{
    // The canvas is 64 wide, so its last column is 63. Column 64 is the one extra pixel the fill
    // covers, and column 66 must be untouched.
    Drawn drawn(Plain(true, 100, 0xFF2050A0), false);
    EXPECT_EQ(0xFF2050A0u, At(drawn.bitmap, 20, 5));
    EXPECT_EQ(0xFF2050A0u, At(drawn.bitmap, 64, 47));
    EXPECT_EQ(0u, At(drawn.bitmap, 66, 20));
}

// A damaged map's opacity beyond a hundred percent covers as a hundred does, on the screen and in
// an export.
TEST(Canvas, AnOpacityBeyondAHundredCoversAsAHundred)
{
    for (const bool output : {false, true}) {
        Drawn full(Plain(true, 100, 0xFF2050A0), output);
        // 101 is the first value past the range. The two large ones would overflow 32 bits if
        // multiplied by 255 before being limited: 20,000,000 times 255 is 5,100,000,000.
        for (const int opacity : {101, 150, 20000000, 2147483647}) {
            Drawn beyond(Plain(true, opacity, 0xFF2050A0), output);
            int differing = 0;
            for (int y = 0; y < int(full.bitmap.GetHeight()); ++y)
                for (int x = 0; x < int(full.bitmap.GetWidth()); ++x)
                    differing += At(beyond.bitmap, x, y) != At(full.bitmap, x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << "opacity " << opacity << (output ? " exported" : " on the screen");
        }
    }
}

TEST(Canvas, TranslucentFillOverPattern)
{
    Drawn drawn(Plain(true, 50, 0xFFFF0000), false);
    Color c;
    // Pixel (20, 4) lies in a grey square, 0xD3 or 211. Green and blue keep 211 * 128 / 255, about
    // 106, and red adds 127 to that, about 233 or 0xE9. The tolerance of 2 takes up rounding.
    drawn.bitmap.GetPixel(20, 4, &c);
    // Red at alpha 127 over light grey.
    EXPECT_EQ(255, c.GetA());
    EXPECT_NEAR(0xE9, c.GetR(), 2);
    EXPECT_NEAR(0x69, c.GetG(), 2);
    EXPECT_NEAR(0x69, c.GetB(), 2);
}

TEST(Canvas, ScaleMagnifiesTheCanvas)
{
    // 64 x 48 at scale 2 ends at pixel (127, 95). Column 130 is past the scaled edge and past the
    // extra strip of the fill.
    Drawn drawn(Plain(true, 100, 0xFF00FF00), true, 2.0);
    EXPECT_EQ(0xFF00FF00u, At(drawn.bitmap, 127, 95));
    EXPECT_EQ(0u, At(drawn.bitmap, 130, 50));
}

TEST(Canvas, SetPropertiesByKind)
{
    CCanvas canvas;
    // Setting a record equal to the present one reports no change.
    CCanvasProperties own = canvas.GetCanvasProperties();
    EXPECT_FALSE(canvas.SetProperties(&own));
    // A river record is refused, whereas the region and landmass records below are taken.
    CRiverProperties river;
    EXPECT_FALSE(canvas.SetProperties(&river));
    CRegionProperties region;
    // The region is accepted although its fill is the canvas's own, so a true result does not mean
    // that the fill differs.
    region.m_fill = canvas.GetCanvasProperties().m_fill;
    EXPECT_TRUE(canvas.SetProperties(&region));
    CLandmassProperties land;
    // From a landmass the canvas takes over the fill, which the read-back of the colour confirms.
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
    // The clip covers columns 10 to 39 and rows 20 to 34. The checks sit on its first and last
    // pixels and on the neighbours just outside, which must keep the green of the clear.
    graphics.SetClip(Rect(10, 20, 30, 15));
    // No pre-render was asked for beforehand: RenderCanvas makes the bitmap itself, and it can be
    // read from GetBitmap afterwards.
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
    // The length of a side decides here, not the memory: 40,000 x 10 pixels would take 1.6 MB, far
    // less than the 8192 x 2048 canvas that another test renders.
    EXPECT_FALSE(canvas.PreRenderCanvas(wxSize(40000, 10), 1.0, 1.0, PreviewQuality(2)));
    EXPECT_EQ(nullptr, canvas.GetBitmap());
    Bitmap target(10, 10, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    // Rendering at the refused size reports failure as well.
    EXPECT_FALSE(canvas.RenderCanvas(&graphics, wxSize(40000, 10), PreviewQuality(2)));
}

TEST(Canvas, TextureTileTooLargeIsReportedAndOthersDraw)
{
    // The call creates an empty file to reserve its name. The file has to go before a folder can
    // be made under that name.
    wxString folder = wxFileName::CreateTempFileName("vlt-tex");
    wxRemoveFile(folder);
    const wxString tiles = folder + "/Set/Ground";
    wxFileName::Mkdir(tiles, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The handler list is shared by the whole process and takes ownership of what is added, so a
    // handler is added just when no earlier test has done so.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage tile(100, 100);
    tile.SetRGB(wxRect(0, 0, 100, 100), 20, 160, 60);
    tile.SaveFile(tiles + "/grass.png", wxBITMAP_TYPE_PNG);
    {
        // The library and the canvas live in an inner block, so they are destroyed before the
        // folder with their files is deleted.
        CTileImageList library;
        library.AddTileFolder(tiles);
        CTileImage* image = nullptr;
        ASSERT_TRUE(library.LoadTileImage(0, &image));
        CCanvas canvas;
        canvas.SetImageLists(&library);
        CCanvasProperties record = Plain(true, 100, 0xFF0000FF);
        record.m_texture.SetShow(true);
        // The record refers to a tile by name and category, so both are copied from the loaded
        // tile for the canvas to find it in the library.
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
        // The blue fill has no green in it, so a green near 160 can come only from the tile.
        EXPECT_NEAR(160, c.GetG(), 3);
        // At scale 400 the tile would be 40,000 pixels a side.
        EXPECT_FALSE(canvas.DrawCanvas(&graphics, wxSize(50, 50), 1.0, 400.0, PreviewQuality(2), true));
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The pixel bytes of a pre-rendered canvas, rows top first.
std::vector<BYTE> BytesOf(Bitmap* bitmap)
{
    // The result is empty for a null bitmap and when the pixels cannot be locked. Otherwise it
    // holds width * height * 4 bytes, such as 84 for 7 x 3.
    std::vector<BYTE> bytes;
    if (bitmap == nullptr)
        return bytes;
    const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
    BitmapData data;
    Rect all(0, 0, w, h);
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return bytes;
    bytes.resize(size_t(w) * size_t(h) * 4);
    // Rows are read at the bitmap's own stride and packed without gaps, so bitmaps with different
    // strides still compare equal when their pixels do.
    for (INT y = 0; y < h; ++y)
        std::memcpy(bytes.data() + size_t(y) * size_t(w) * 4, static_cast<BYTE*>(data.Scan0) + size_t(y) * size_t(data.Stride),
                    size_t(w) * 4);
    bitmap->UnlockBits(&data);
    return bytes;
}

// Leaves a kept piece of pixel memory of the size full of noise, so that a bitmap made over it
// without clearing shows any pixel its render leaves out.
void KeepNoise(INT w, INT h, std::mt19937& random)
{
    // Below this limit no noise is prepared, so the smallest sizes are compared without it.
    if (size_t(w) * size_t(h) * 4 < kKeptPixelsMinBytes)
        return;
    Bitmap* noise = NewClearedBitmap(w, h, PixelFormat32bppPARGB);
    if (BYTE* pixels = KeptPixelsOf(noise)) {
        // Setting the lowest bit keeps the value from being zero, which would look like cleared
        // memory.
        const BYTE value = BYTE(random() | 1);
        std::memset(pixels, value, size_t(w) * size_t(h) * 4);
    }
    // The deletion is what gives the noisy memory up for the next bitmap, so it has to happen
    // before the render under test.
    delete noise;
}

// The canvas of the record drawn whole into a new bitmap of its size.
std::unique_ptr<Bitmap> WholeCanvas(CCanvasProperties record, wxSize size, CTileImageList& library)
{
    // This reference calls DrawCanvas directly instead of pre-rendering, so neither the bands nor
    // the shortened strip can affect it. The output flag is false, so the pattern is drawn as in
    // the pre-render.
    CCanvas canvas;
    canvas.SetImageLists(&library);
    canvas.SetProperties(&record);
    auto bitmap = std::make_unique<Bitmap>(size.x, size.y, PixelFormat32bppPARGB);
    Graphics graphics(bitmap.get());
    graphics.Clear(Color(0u));
    canvas.DrawCanvas(&graphics, size, 1.0, 1.0, PreviewQuality(2), false);
    return bitmap;
}

// The pre-render drawn in bands on several threads and the one drawn on one thread copy out the
// canvas drawn whole, byte for byte, for fills, patterns, textures and images over sizes from
// one pixel to a wide map; a canvas of its fill alone keeps only a strip of its rows.
TEST(Canvas, PreRenderInBandsEqualsThePlainOne)
{
    wxString folder = wxFileName::CreateTempFileName("vlt-bands");
    wxRemoveFile(folder);
    const wxString tiles = folder + "/Set/Ground";
    wxFileName::Mkdir(tiles, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // A fixed seed gives the same sequence of numbers on every run, so a failing case can be
    // repeated.
    std::mt19937 random(20261220);
    // A tile and a picture of seeded colours with alpha, at odd sizes.
    const auto noisy = [&](int w, int h, const wxString& path) {
        wxImage image(w, h);
        // The alpha channel has to exist before SetAlpha can write to it.
        image.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                image.SetRGB(x, y, BYTE(random()), BYTE(random()), BYTE(random()));
                image.SetAlpha(x, y, BYTE(random()));
            }
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    };
    noisy(37, 23, tiles + "/stones.png");
    const wxString picture = folder + "/picture.png";
    noisy(91, 53, picture);
    {
        CTileImageList library;
        library.AddTileFolder(tiles);
        CTileImage* tile = nullptr;
        ASSERT_TRUE(library.LoadTileImage(0, &tile));

        struct Case {
            const char* what;
            CCanvasProperties record;
            bool uniform = false;  // the fill alone: one pixel value all over
        };
        std::vector<Case> cases;
        // A case is uniform when an opaque fill hides the pattern and no texture or image is
        // shown: this one, and the opacity of 130, which covers as 100 does. A translucent or
        // clear fill lets the two colours of the pattern through.
        cases.push_back({"opaque fill", Plain(true, 100, 0xFF2050A0), true});
        cases.push_back({"hidden fill: pattern", Plain(false)});
        cases.push_back({"translucent fill over pattern", Plain(true, 37, 0x80C01020)});
        cases.push_back({"clear fill over pattern", Plain(true, 0, 0xFFFFFFFF)});
        cases.push_back({"opacity past full", Plain(true, 130, 0xFF102030), true});
        // The record is passed by value, so each case gets its own copy with the texture settings
        // added on top of whatever fill or image it came with.
        const auto textured = [&](CCanvasProperties record, int scale, int opacity, BlendMode mode) {
            record.m_texture.SetShow(true);
            record.m_texture.SetTextureName(tile->GetName());
            record.m_texture.SetCategoryName(tile->GetCategory());
            record.m_texture.SetScale(scale);
            record.m_texture.SetOpacity(opacity);
            record.m_texture.SetColor(Color(0xFF7FC040));
            record.m_texture.SetBlendMode(mode);
            return record;
        };
        cases.push_back({"texture over fill", textured(Plain(true, 100, 0xFF334455), 100, 100, BLEND_MODE_MULTIPLY)});
        cases.push_back({"scaled translucent texture", textured(Plain(true, 60, 0xFF334455), 273, 45, BLEND_MODE_ADDITIVE)});
        cases.push_back({"texture blended by alpha", textured(Plain(false), 31, 80, BLEND_MODE_ALPHA)});
        // The name matches no tile, yet the pre-render must still succeed. The case is not marked
        // uniform: a shown texture makes the canvas keep its full height even when nothing can be
        // drawn for it.
        cases.push_back({"missing texture", [&] {
                             CCanvasProperties record = textured(Plain(true), 100, 100, BLEND_MODE_ALPHA);
                             record.m_texture.SetTextureName("no such tile");
                             return record;
                         }()});
        const auto pictured = [&](CCanvasProperties record, bool fit, int scale, int opacity, int x, int y) {
            record.m_image.SetShow(true);
            record.m_image.SetFileName(picture);
            record.m_image.SetAutoFit(fit);
            record.m_image.SetScale(scale);
            record.m_image.SetOpacity(opacity);
            record.m_image.SetXOffset(x);
            record.m_image.SetYOffset(y);
            return record;
        };
        cases.push_back({"fitted image", pictured(Plain(true, 100, 0xFF00FF00), true, 100, 100, 0, 0)});
        // The image is added first and the texture settings wrap it, so this case has both layers
        // over a translucent fill and the pattern.
        cases.push_back({"placed image under texture",
                         textured(pictured(Plain(true, 50), false, 350, 70, 13, -7), 120, 60, BLEND_MODE_MULTIPLY)});
        // An offset of a million pixels puts the picture outside every size below. The canvas
        // still counts as not uniform and keeps its full height.
        cases.push_back({"image far away", pictured(Plain(true), false, 100, 100, 1000000, -1000000)});

        // The sizes go from a single pixel to 64 MiB of pixels. Several lie just beside a power of
        // two, and 9 x 30001 is narrow and very tall, so rows and bands end at uneven places.
        const wxSize sizes[] = {{1, 1},     {7, 3},       {511, 513},   {600, 437},
                                {1031, 517}, {9, 30001}, {2049, 1025}, {8192, 2048}};
        for (const Case& c : cases) {
            for (wxSize size : sizes) {
                SCOPED_TRACE(testing::Message() << c.what << " at " << size.x << " x " << size.y);
                // Both canvases are new for each case and size, so no bitmap from an earlier
                // render can be reused in place of a new one.
                CCanvas plain, banded;
                for (CCanvas* canvas : {&plain, &banded}) {
                    CCanvasProperties record = c.record;
                    canvas->SetImageLists(&library);
                    canvas->SetProperties(&record);
                }
                // The number of workers is a setting shared by the process, so it is set right
                // before each pre-render and put back to 0 after the pair.
                concurrentprerender::SetWorkers(1);
                ASSERT_TRUE(plain.PreRenderCanvas(size, 1.0, 1.0, PreviewQuality(2)));
                concurrentprerender::SetWorkers(4);
                // The noise goes in between the two renders, directly before the banded one, so
                // that its bitmap is the one likely to take over the dirty memory.
                KeepNoise(size.x, size.y, random);
                ASSERT_TRUE(banded.PreRenderCanvas(size, 1.0, 1.0, PreviewQuality(2)));
                concurrentprerender::SetWorkers(0);
                // A canvas of its fill alone keeps a strip of its first rows; any other the whole.
                const bool strip = c.uniform;
                for (CCanvas* canvas : {&plain, &banded}) {
                    ASSERT_EQ(INT(size.x), INT(canvas->GetBitmap()->GetWidth()));
                    // A strip has at most 64 rows: 513 rows are kept as 64, while a canvas of 3
                    // rows keeps its 3. The width stays full in either case.
                    ASSERT_EQ(strip ? std::min(INT(size.y), INT(64)) : INT(size.y), INT(canvas->GetBitmap()->GetHeight()));
                    ARGB value = 0;
                    wxSize stands;
                    // GetUniformPixel must answer true for exactly the canvases that keep a strip,
                    // since their missing rows can be rebuilt only from that one value.
                    EXPECT_EQ(strip, canvas->GetUniformPixel(&value, &stands));
                }
                // Each copies out the pixels of the canvas drawn whole into a new bitmap.
                const std::vector<BYTE> expected = BytesOf(WholeCanvas(c.record, size, library).get());
                for (CCanvas* canvas : {&plain, &banded}) {
                    // The target is cleared to green first, so a row that RenderCanvas leaves out
                    // shows up. For a strip this covers the rows past 64, which the kept bitmap
                    // does not hold.
                    Bitmap target(size.x, size.y, PixelFormat32bppPARGB);
                    {
                        // The Graphics ends with this block, before the pixels of the target are
                        // locked and read.
                        Graphics graphics(&target);
                        graphics.Clear(Color(0xFF00FF00));
                        ASSERT_TRUE(canvas->RenderCanvas(&graphics, size, PreviewQuality(2)));
                    }
                    const std::vector<BYTE> got = BytesOf(&target);
                    ASSERT_EQ(expected.size(), got.size());
                    EXPECT_TRUE(expected == got) << (canvas == &plain ? "plain" : "banded");
                }
            }
        }
    }
    concurrentprerender::SetWorkers(0);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// A picture file drawn at an opacity below full is its colours at that opacity over what lies
// under it, whether the file carries alpha or not (an RGB PNG, a JPEG): the canvas image and an
// area's background picture, at zoom 1 and 2, against each pixel of the file as it decodes,
// inside the blocks of one colour (at zoom 2 away from their filtered edges). An RGB file and an
// ARGB file of the same pixels draw the same.
namespace {

// The two places a picture file is drawn, each drawing the whole picture of the size at (0, 0) at
// the zoom over `under`: the canvas picture and an area's background picture.
struct PicturePlace {
    const char* what;
    std::function<void(Graphics&, const wxString&, int opacity, int zoom)> draw;
};

// The first function copies the colour and the size, but the second holds a reference to the item,
// so the item must outlive the returned list.
std::vector<PicturePlace> PicturePlaces(Color under, wxSize size, itemtest::CFakeItem& item)
{
    return {
        {"canvas image",
         [under, size](Graphics& g, const wxString& file, int opacity, int zoom) {
             // The colour underneath is the canvas's own opaque fill here, while the area picture
             // below needs the target cleared to it.
             CCanvasProperties record = Plain(true, 100, under.GetValue());
             record.m_image.SetShow(true);
             record.m_image.SetFileName(file);
             record.m_image.SetAutoFit(false);
             record.m_image.SetScale(100);
             record.m_image.SetOpacity(opacity);
             CCanvas canvas;
             canvas.SetProperties(&record);
             canvas.DrawCanvas(&g, size, 1.0, zoom, PreviewQuality(2), true);
         }},
        {"area picture",
         [&item, under, size](Graphics& g, const wxString& file, int opacity, int zoom) {
             g.Clear(under);
             GraphicsPath area;
             // The area is given in target pixels and covers the whole picture: 30 x 24 at zoom 2
             // becomes 60 x 48.
             area.AddRectangle(RectF(0, 0, REAL(size.x * zoom), REAL(size.y * zoom)));
             item.DrawBackgroundImage(opacity, file, PointF(0, 0), zoom, &g, &area);
         }},
    };
}

// An opaque picture's pixel seen at the opacity a over `under`.
ARGB SeenOver(const Color& p, const Color& under, double a)
{
    // The usual blend, rounded to the nearest: 200 over 40 at opacity 0.5 gives 120. The colour
    // underneath is opaque, so the result has alpha 255.
    const auto over = [a](BYTE c, BYTE u) { return BYTE(std::lround(c * a + u * (1 - a))); };
    return Color(255, over(p.GetR(), under.GetR()), over(p.GetG(), under.GetG()), over(p.GetB(), under.GetB()))
        .GetValue();
}

// Compares alpha, red, green and blue one by one and allows a difference of 2 in each. The bytes
// become int before the subtraction, because an unsigned difference would wrap.
bool Near(ARGB got, ARGB expected)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

} // namespace

TEST(Canvas, PicturesWithoutAlphaDrawTranslucentAtTheirOpacity)
{
    // Twenty blocks of 6 x 6 pixels make a picture of 30 x 24.
    constexpr int kBlock = 6, kColumns = 5, kRows = 4, kW = kBlock * kColumns, kH = kBlock * kRows;
    std::mt19937 random(1808);
    std::vector<Color> blocks;
    for (int i = 0; i < kColumns * kRows; ++i)
        blocks.emplace_back(BYTE(255), BYTE(random()), BYTE(random()), BYTE(random()));
    // The integer division has to come before the multiplication: (13, 7) is row 1, column 2, so 1
    // * 5 + 2 picks block 7.
    const auto blockAt = [&](int x, int y) { return blocks[size_t(y / kBlock * kColumns + x / kBlock)]; };

    wxString folder = wxFileName::CreateTempFileName("vlt-rgb-picture");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The block colours are opaque, so saving without an alpha channel loses nothing and the two
    // PNG files hold the same pixels.
    const auto save = [&](PixelFormat format, const char16_t* mime, const char* name) {
        Bitmap bitmap(kW, kH, format);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                bitmap.SetPixel(x, y, blockAt(x, y));
        CLSID encoder;
        EXPECT_GE(GetEncoderClsid(mime, &encoder), 0);
        const wxString path = folder + "/" + name;
        EXPECT_EQ(Ok, bitmap.Save(ToGdiplusString(path).c_str(), &encoder));
        return path;
    };
    const wxString rgb = save(PixelFormat24bppRGB, u"image/png", "rgb.png");
    const wxString argb = save(PixelFormat32bppARGB, u"image/png", "argb.png");
    const wxString jpeg = save(PixelFormat24bppRGB, u"image/jpeg", "rgb.jpg");

    const Color under(255, 40, 180, 220);
    itemtest::CFakeItem item{ITEM_REGION, PATH_KIND_CLOSED};
    for (const PicturePlace& place : PicturePlaces(under, wxSize(kW, kH), item))
        for (int opacity : {50, 100})
            for (int zoom : {1, 2}) {
                // Filled by the ARGB file and compared with the RGB file in the same round, so the
                // ARGB file must stay first in the list below.
                std::vector<BYTE> fromArgb;
                for (const wxString& file : {argb, rgb, jpeg}) {
                    const bool lossy = file == jpeg;
                    // JPEG is lossy, so its blocks are not quite of one colour, and enlarged
                    // pixels would mix neighbours that differ. It is compared at zoom 1 only.
                    if (lossy && zoom != 1)
                        continue;
                    SCOPED_TRACE(testing::Message() << place.what << ", " << wxFileName(file).GetFullName()
                                                    << ", opacity " << opacity << ", zoom " << zoom);
                    // Expected colours come from the file as decoded, not from the block colours,
                    // so what JPEG changes on saving does not count as an error.
                    Bitmap decoded(ToGdiplusString(file).c_str());
                    ASSERT_EQ(Ok, decoded.GetLastStatus());
                    Bitmap target(kW * zoom, kH * zoom, PixelFormat32bppPARGB);
                    {
                        Graphics graphics(&target);
                        graphics.Clear(Color(0u));
                        place.draw(graphics, file, opacity, zoom);
                    }
                    const double a = opacity / 100.0;
                    // At zoom 2 a block is 12 pixels wide and a margin of 2 leaves 2 to 9 to be
                    // checked, away from the filtered edges. At zoom 1 the margin is 0 and no
                    // pixel is skipped.
                    const int margin = zoom == 1 ? 0 : 2, block = kBlock * zoom;
                    int wrong = 0;
                    for (int y = 0; y < kH * zoom; ++y)
                        for (int x = 0; x < kW * zoom; ++x) {
                            if (x % block < margin || y % block < margin || x % block >= block - margin ||
                                y % block >= block - margin)
                                continue;
                            Color p;
                            decoded.GetPixel(x / zoom, y / zoom, &p);
                            const ARGB expected = SeenOver(p, under, a);
                            const ARGB got = At(target, x, y);
                            // The counter goes up for each wrong pixel, but only the first three
                            // are printed, so a picture that fails as a whole does not flood the
                            // log.
                            if (!Near(got, expected) && wrong++ < 3)
                                ADD_FAILURE() << std::hex << "at (" << std::dec << x << ", " << y << ") 0x" << std::hex
                                              << got << " where 0x" << expected << " was right";
                        }
                    EXPECT_EQ(0, wrong);
                    if (file == argb) {
                        fromArgb = BytesOf(&target);
                    } else if (!lossy) {
                        // Both PNG files hold the same pixels, so their drawings must match to the
                        // byte, without the tolerance used against the expected colours.
                        EXPECT_TRUE(fromArgb == BytesOf(&target)) << "the RGB file draws otherwise than the ARGB one";
                    }
                }
            }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Pictures of one or four bits a pixel (as programs save pictures of few colours) whose rows end
// within a byte draw whole at every opacity: their last columns too.
TEST(Canvas, PicturesOfFewBitsAPixelDrawWholeAtTheirOpacity)
{
    const Color under(255, 40, 180, 220);
    itemtest::CFakeItem item{ITEM_REGION, PATH_KIND_CLOSED};
    // At one bit a pixel, 37 columns take four bytes and five bits; at four bits, eighteen and a
    // half bytes. The last columns therefore sit in a byte that is only partly used.
    for (const char* name : {"two-colours-37x6.png", "eight-colours-37x6.bmp"}) {
        const wxString file = wxString(VLT_TEST_DATA_DIR) + "/pictures/" + name;
        Bitmap decoded(ToGdiplusString(file).c_str());
        ASSERT_EQ(Ok, decoded.GetLastStatus());
        const wxSize size(int(decoded.GetWidth()), int(decoded.GetHeight()));
        for (const PicturePlace& place : PicturePlaces(under, size, item))
            for (int opacity : {50, 100}) {
                SCOPED_TRACE(testing::Message() << place.what << ", " << name << ", opacity " << opacity);
                Bitmap target(size.x, size.y, PixelFormat32bppPARGB);
                {
                    Graphics graphics(&target);
                    graphics.Clear(Color(0u));
                    place.draw(graphics, file, opacity, 1);
                }
                int wrong = 0;
                // No margin is left out here, so the last column and row are checked like the
                // rest. The drawing is at zoom 1, where each target pixel is one pixel of the
                // file.
                for (int y = 0; y < size.y; ++y)
                    for (int x = 0; x < size.x; ++x) {
                        Color p;
                        decoded.GetPixel(x, y, &p);
                        const ARGB expected = SeenOver(p, under, opacity / 100.0);
                        const ARGB got = At(target, x, y);
                        if (!Near(got, expected) && wrong++ < 3)
                            ADD_FAILURE() << std::hex << "at (" << std::dec << x << ", " << y << ") 0x" << std::hex
                                          << got << " where 0x" << expected << " was right";
                    }
                EXPECT_EQ(0, wrong);
            }
    }
}

// A picture of the size with seeded blocks of colour (some translucent), written in the format.
wxString WritePicture(const wxString& path, int w, int h, unsigned seed, PixelFormat format, const char16_t* mime)
{
    std::mt19937 random(seed);
    Bitmap bitmap(w, h, format);
    // Blocks are 1 to 7 pixels a side, chosen by the seed.
    const int block = 1 + int(random() % 7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A generator seeded from the block's position gives each pixel of a block the same
            // colour without storing a table. With blocks of 3, pixel (4, 7) is in column 1, row
            // 2, which adds 2 * 131 + 1 to the scaled seed.
            std::mt19937 at(seed * 7919u + unsigned(y / block) * 131u + unsigned(x / block));
            // The ARGB format gets an alpha from 60 to 255; the others have no alpha channel and
            // get 255.
            bitmap.SetPixel(x, y, Color(BYTE(format == PixelFormat32bppARGB ? 60 + at() % 196 : 255), BYTE(at()),
                                        BYTE(at()), BYTE(at())));
        }
    CLSID encoder;
    EXPECT_GE(GetEncoderClsid(mime, &encoder), 0);
    EXPECT_EQ(Ok, bitmap.Save(ToGdiplusString(path).c_str(), &encoder));
    return path;
}

// Sets the record on the given canvas and returns the bytes it draws. The canvas belongs to the
// caller, so calling again with the same one shows what it kept, and a new one shows a first draw.
std::vector<BYTE> DrawnBy(CCanvas& canvas, const CCanvasProperties& record, wxSize size, double scale)
{
    CCanvasProperties copy = record;
    canvas.SetProperties(&copy);
    // The two extra pixels each way bring anything drawn just past the edge into the comparison.
    Bitmap target(int(size.x * scale) + 2, int(size.y * scale) + 2, PixelFormat32bppPARGB);
    {
        Graphics graphics(&target);
        graphics.Clear(Color(0u));
        canvas.DrawCanvas(&graphics, size, 1.0, scale, PreviewQuality(2), false);
    }
    return BytesOf(&target);
}

// Makes an empty folder under a temporary name and deletes it with its contents on destruction,
// which also happens when a failed ASSERT leaves the test early.
struct PictureFolder {
    PictureFolder()
    {
        path = wxFileName::CreateTempFileName("vlt-canvas-picture");
        wxRemoveFile(path);
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~PictureFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    wxString path;
};

// Each draw of one canvas against a canvas made for that draw alone (which reads the file then),
// over seeded pictures and image settings, while the picture's file stays, is rewritten (another
// size; the same size at a later time) and is removed (the broken-link hint).
TEST(Canvas, AKeptPictureDrawsAsTheFileReadForEachDraw)
{
    PictureFolder folder;
    const std::filesystem::path native(std::string(folder.path.fn_str()));
    std::mt19937 random(4177);
    struct Format {
        PixelFormat format;
        const char16_t* mime;
        const char* name;
    };
    const Format formats[] = {{PixelFormat32bppARGB, u"image/png", "argb.png"},
                              {PixelFormat24bppRGB, u"image/png", "rgb.png"},
                              {PixelFormat24bppRGB, u"image/jpeg", "rgb.jpg"}};
    // Twelve rounds take the three formats in turn, four rounds each, with sizes and settings
    // drawn anew.
    for (int round = 0; round < 12; ++round) {
        const Format& f = formats[size_t(round) % 3];
        const wxString file = folder.path + "/" + f.name;
        const int w = 8 + int(random() % 40), h = 8 + int(random() % 40);
        WritePicture(file, w, h, random(), f.format, f.mime);
        CCanvasProperties record = Plain(random() % 2 == 0, 100, 0xFF208040);
        record.m_image.SetShow(true);
        record.m_image.SetFileName(file);
        record.m_image.SetAutoFit(random() % 2 == 0);
        record.m_image.SetScale(25 + int(random() % 200));
        // Half of the rounds on average use full opacity, the others 1 to 99.
        record.m_image.SetOpacity(random() % 2 == 0 ? 100 : 1 + int(random() % 99));
        // The cast to int comes before the subtraction, so the offset can be negative; it runs
        // from -10 to 19.
        record.m_image.SetXOffset(int(random() % 30) - 10);
        record.m_image.SetYOffset(int(random() % 30) - 10);
        const wxSize size(20 + int(random() % 50), 20 + int(random() % 50));
        // Either 1, or a step of a half from 0.5 to 2.5.
        const double scale = (random() % 2 == 0) ? 1.0 : 0.5 + double(random() % 5) * 0.5;
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << f.name << " " << w << " x " << h
                                        << ", opacity " << record.m_image.GetOpacity() << ", scale " << scale);

        CCanvas kept;
        // Each call makes a canvas that has no picture kept, so its drawing reflects the file as
        // it is at that moment.
        const auto fresh = [&] {
            CCanvas once;
            return DrawnBy(once, record, size, scale);
        };
        const std::vector<BYTE> first = fresh();
        // The first draw has to read the file; the second may use the kept picture and must give
        // the same bytes.
        EXPECT_TRUE(DrawnBy(kept, record, size, scale) == first);
        EXPECT_TRUE(DrawnBy(kept, record, size, scale) == first) << "drawn again";

        // another picture of another size
        WritePicture(file, w + 3, h + 1, random(), f.format, f.mime);
        const std::vector<BYTE> other = fresh();
        // If the new picture drew like the old one, the next check would pass even for a canvas
        // that had kept the old picture.
        EXPECT_FALSE(other == first);
        EXPECT_TRUE(DrawnBy(kept, record, size, scale) == other) << "the file rewritten at another size";

        // another picture of the same size, written later
        const auto time = std::filesystem::last_write_time(native / f.name);
        WritePicture(file, w + 3, h + 1, random(), f.format, f.mime);
        // Two writes in quick succession can get the same file time. Moving it two seconds past
        // the earlier one makes the change visible even if the size in bytes is equal too.
        std::filesystem::last_write_time(native / f.name, time + std::chrono::seconds(2));
        const std::vector<BYTE> later = fresh();
        EXPECT_FALSE(later == other);
        EXPECT_TRUE(DrawnBy(kept, record, size, scale) == later) << "the file rewritten later at the same size";

        // the file gone: the hint as a draw that cannot read it shows
        wxRemoveFile(file);
        // The kept canvas must drop its picture once the file is gone and draw the same as a
        // canvas that never read it.
        EXPECT_TRUE(DrawnBy(kept, record, size, scale) == fresh()) << "the file removed";
    }
}

// The picture is read from its file once: a file whose name, time and size are those of the
// picture read is not read again (here rewritten with other pixels and its time set back).
TEST(Canvas, APictureIsNotReadAgainWhileItsFileIsUnchanged)
{
    PictureFolder folder;
    // An uncompressed bitmap takes the same number of bytes whatever its colours: 24 x 16 at three
    // bytes is 1152 for the pixels. A compressed format could change the file's length with its
    // contents.
    const wxString file = WritePicture(folder.path + "/p.bmp", 24, 16, 11, PixelFormat24bppRGB, u"image/bmp");
    const std::filesystem::path native(std::string(file.fn_str()));
    CCanvasProperties record = Plain(true);
    record.m_image.SetShow(true);
    record.m_image.SetFileName(file);
    record.m_image.SetAutoFit(true);
    CCanvas canvas;
    // This draw reads the file; its bytes stand for the picture the canvas keeps.
    const std::vector<BYTE> first = DrawnBy(canvas, record, wxSize(48, 32), 1.0);
    const auto time = std::filesystem::last_write_time(native);
    const auto bytes = std::filesystem::file_size(native);
    // The same dimensions with another seed, so only the pixels differ.
    WritePicture(file, 24, 16, 12, PixelFormat24bppRGB, u"image/bmp");
    ASSERT_EQ(std::filesystem::file_size(native), bytes) << "the rewritten file must keep the size";
    // Writing the file has changed its time, so the old time is put back after the write, not
    // before it.
    std::filesystem::last_write_time(native, time);
    // A canvas without a kept picture shows that the file now really draws differently. Without
    // this the last check would also hold for a canvas that reads the file again.
    CCanvas other;
    ASSERT_FALSE(DrawnBy(other, record, wxSize(48, 32), 1.0) == first) << "the rewritten file draws alike";
    EXPECT_TRUE(DrawnBy(canvas, record, wxSize(48, 32), 1.0) == first) << "the picture was read again";
}

} // namespace
