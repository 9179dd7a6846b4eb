// The map border: its thickness, the strips, the pixels of every line style, margins, the
// outline, corner artwork mirrored into the four corners, and storage.
#include <gtest/gtest.h>
#include <filesystem>
#include "OverlayTestSupport.h"
#include "gdiplus/Gdiplus.h"
#include "items/art/TileImageList.h"
#include "view/overlays/BordersOverlay.h"

using namespace Gdiplus;
using namespace overlay_test;

namespace {

// The alpha of the pixels at these distances from the left edge, across the middle row.
std::vector<int> Row(Bitmap& bitmap, std::initializer_list<int> xs)
{
    std::vector<int> out;
    const int y = int(bitmap.GetHeight()) / 2;
    for (int x : xs)
        out.push_back(Alpha(bitmap, x, y) > 128 ? 1 : 0);
    return out;
}

std::unique_ptr<Bitmap> Drawn(CBordersOverlay& overlay, int w, int h, double scale = 1.0, bool output = false)
{
    auto bitmap = std::make_unique<Bitmap>(INT(w * scale), INT(h * scale), PixelFormat32bppPARGB);
    Graphics graphics(bitmap.get());
    overlay.DrawBordersOverlay(&graphics, wxSize(w, h), 1.0, scale, output);
    return bitmap;
}

// A library of one 64 x 32 image: its left half red, its right half blue.
struct CornerLibrary {
    std::filesystem::path folder = TempFile("x").parent_path() / "Borders" / "Corners";
    CTileImageList library;
    CornerLibrary()
    {
        std::filesystem::create_directories(folder);
        Bitmap image(64, 32, PixelFormat32bppARGB);
        {
            Graphics graphics(&image);
            SolidBrush red(Color(255, 255, 0, 0)), blue(Color(255, 0, 0, 255));
            graphics.FillRectangle(&red, 0, 0, 32, 32);
            graphics.FillRectangle(&blue, 32, 0, 32, 32);
        }
        CLSID png;
        GetEncoderClsid(u"image/png", &png);
        image.Save(ToGdiplusString(wxString((folder / "corner.png").string())).c_str(), &png);
        library.AddTileFolder(wxString(folder.string()));
    }
    ~CornerLibrary() { std::filesystem::remove_all(folder.parent_path().parent_path()); }
};

// A library of one solid tile in the given art folder (".../Set/Category/name").
struct TileLibrary {
    std::filesystem::path root = TempFile("x").parent_path();
    CTileImageList library;
    TileLibrary(const std::string& category, const std::string& name, int w, int h, Color colour)
    {
        const auto folder = root / "Set" / category;
        std::filesystem::create_directories(folder);
        Bitmap image(w, h, PixelFormat32bppARGB);
        {
            Graphics graphics(&image);
            graphics.Clear(colour);
        }
        CLSID png;
        GetEncoderClsid(u"image/png", &png);
        image.Save(ToGdiplusString(wxString((folder / name).string())).c_str(), &png);
        library.AddTileFolder(wxString(folder.string()));
    }
    ~TileLibrary() { std::filesystem::remove_all(root); }
};

} // namespace

TEST(BordersOverlay, FrameArtworkAndTexturedLines)
{
    // a frame image 16 high: a band 16 deep along the edges, in the image's colour
    TileLibrary frames("Frames", "frame.png", 40, 16, Color(255, 0, 0, 255));
    CBordersOverlay overlay;
    CBorderOptions o;
    o.SetShowBorderLine(false);
    o.SetShowFrameImage(true);
    o.SetFrameImageName("frame.png");
    overlay.SetBorderOverlayOptions(o);
    overlay.SetImageList(&frames.library, nullptr);
    EXPECT_DOUBLE_EQ(16.0, overlay.GetBorderThickness());
    auto framed = Drawn(overlay, 400, 300);
    Color c;
    framed->GetPixel(8, 150, &c);
    EXPECT_GT(c.GetA(), 200);
    EXPECT_GT(c.GetB(), 200);
    EXPECT_EQ(0, Alpha(*framed, 24, 150));
    EXPECT_EQ(0, Alpha(*framed, 200, 150));

    // the line's texture over a ground of the line colour; without a texture library, the pen
    TileLibrary textures("Cartography", "Dots.png", 16, 16, Color(255, 0, 255, 0));
    CBordersOverlay lined;
    CBorderOptions t;
    CPropertyTexture texture = t.GetBorderLineTexture();
    texture.SetShow(true);
    t.SetBorderLineTexture(texture);
    lined.SetBorderOverlayOptions(t);
    auto plain = Drawn(lined, 400, 300);
    plain->GetPixel(5, 150, &c);
    EXPECT_EQ(0, c.GetG());
    EXPECT_EQ(255, c.GetA());
    lined.SetImageList(nullptr, &textures.library);
    auto textured = Drawn(lined, 400, 300);
    textured->GetPixel(5, 150, &c);
    EXPECT_GT(c.GetA(), 200);
    EXPECT_GT(c.GetG(), 40);
    EXPECT_EQ(0, Alpha(*textured, 14, 150));
}

TEST(BordersOverlay, ThicknessOfEveryStyleAndOfTheArtwork)
{
    CBordersOverlay overlay;
    EXPECT_DOUBLE_EQ(10.0, overlay.GetBorderThickness());
    CBorderOptions o;
    o.SetBorderLineSize(4);
    const struct {
        BorderLineStyle style;
        double thickness;
    } cases[] = {{BORDER_LINE_STYLE_SINGLE, 4}, {BORDER_LINE_STYLE_DOUBLE, 14}, {BORDER_LINE_STYLE_DOUBLE_THIN, 12},
                 {BORDER_LINE_STYLE_TRIPLE_THIN, 16}, {BORDER_LINE_STYLE_DASH, 4}, {BorderLineStyle(7), 0}};
    for (const auto& c : cases) {
        o.SetBorderStyle(c.style);
        overlay.SetBorderOverlayOptions(o);
        EXPECT_DOUBLE_EQ(c.thickness, overlay.GetBorderThickness()) << c.style;
    }
    // a frame image the library does not hold counts 32 pixels at its scale
    CTileImageList empty;
    o.SetShowFrameImage(true);
    o.SetFrameImageName("missing.png");
    overlay.SetBorderOverlayOptions(o);
    EXPECT_DOUBLE_EQ(0.0, overlay.GetBorderThickness());  // no library yet
    overlay.SetImageList(&empty, nullptr);
    EXPECT_DOUBLE_EQ(32.0, overlay.GetBorderThickness());
    o.SetFrameImageScale(50);
    overlay.SetBorderOverlayOptions(o);
    EXPECT_DOUBLE_EQ(16.0, overlay.GetBorderThickness());
    // a corner image adds its width at its scale; a missing one adds nothing
    CornerLibrary corners;
    o.SetShowFrameImage(false);
    o.SetShowCornerImage(true);
    o.SetCornerImageName("corner.png");
    o.SetCornerImageScale(50);
    overlay.SetBorderOverlayOptions(o);
    overlay.SetImageList(&corners.library, nullptr);
    EXPECT_DOUBLE_EQ(32.0, overlay.GetBorderThickness());
    o.SetCornerImageName("other.png");
    overlay.SetBorderOverlayOptions(o);
    EXPECT_DOUBLE_EQ(0.0, overlay.GetBorderThickness());
}

TEST(BordersOverlay, LineStylesDrawTheirBands)
{
    CBordersOverlay overlay;
    // single line of 10: the rectangle (5, 5, 990, 790), a band over 0 to 10 from every edge
    auto single = Drawn(overlay, 1000, 800);
    EXPECT_EQ((std::vector<int> {1, 1, 1, 0, 0, 1, 1}), Row(*single, {0, 5, 9, 10, 500, 990, 999}));
    EXPECT_EQ(255, Alpha(*single, 500, 0));
    EXPECT_EQ(0, Alpha(*single, 500, 10));

    const struct {
        BorderLineStyle style;
        int size;
        std::initializer_list<int> xs;
        std::vector<int> expected;
    } cases[] = {
        // double, size 4: bands 0-4 and 6-10
        {BORDER_LINE_STYLE_DOUBLE, 4, {1, 3, 5, 7, 9, 11}, {1, 1, 0, 1, 1, 0}},
        // triple thin, size 8: bands 0-8, 12-20 and 24-28
        {BORDER_LINE_STYLE_TRIPLE_THIN, 8, {1, 7, 10, 13, 19, 22, 25, 27, 29}, {1, 1, 0, 1, 1, 0, 1, 1, 0}},
        // double thin, size 8: bands 0-8 and 12-16
        {BORDER_LINE_STYLE_DOUBLE_THIN, 8, {1, 7, 10, 13, 15, 17}, {1, 1, 0, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        CBorderOptions o;
        o.SetBorderStyle(c.style);
        o.SetBorderLineSize(c.size);
        overlay.SetBorderOverlayOptions(o);
        auto bitmap = Drawn(overlay, 1000, 800);
        EXPECT_EQ(c.expected, Row(*bitmap, c.xs)) << c.style;
    }
    // an unknown style draws nothing
    CBorderOptions none;
    none.SetBorderStyle(BorderLineStyle(7));
    overlay.SetBorderOverlayOptions(none);
    EXPECT_EQ(0, MaxAlpha(*Drawn(overlay, 200, 100), 0, 0, 200, 100));
}

TEST(BordersOverlay, DashesLieBetweenTwoThinRules)
{
    CBordersOverlay overlay;
    CBorderOptions o;
    o.SetBorderStyle(BORDER_LINE_STYLE_DASH);
    overlay.SetBorderOverlayOptions(o);
    auto bitmap = Drawn(overlay, 1000, 800);
    // the rules, even without outline: 2 pixels inside the band's outer edge and 2 inside the
    // rectangle its inner edge bounds (where an inset pen lies)
    for (int y : {100, 400, 613})
        EXPECT_EQ((std::vector<int> {1, 1, 1, 0}),
                  std::vector<int>({Alpha(*bitmap, 0, y) > 128, Alpha(*bitmap, 1, y) > 128, Alpha(*bitmap, 11, y) > 128,
                                    Alpha(*bitmap, 13, y) > 128}));
    // dashes 30 long with 30-pixel gaps along the top, centred on the side's middle
    std::vector<int> runs;
    int run = 0, last = -1;
    for (int x = 40; x < 960; ++x) {
        const int on = Alpha(*bitmap, x, 5) > 128;
        if (on == last)
            ++run;
        else {
            if (last != -1)
                runs.push_back(run);
            run = 1;
            last = on;
        }
    }
    ASSERT_GT(runs.size(), 6u);
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_NEAR(30, runs[i], 1);
    EXPECT_EQ(Alpha(*bitmap, 500 - 40, 5) > 128, Alpha(*bitmap, 500 + 40, 5) > 128);
}

TEST(BordersOverlay, MarginsScaleAndOutline)
{
    CBordersOverlay overlay;
    CBorderOptions o;
    o.SetShowMargin(true);
    o.SetXMargin(30);
    o.SetYMargin(20);
    overlay.SetBorderOverlayOptions(o);
    // output at scale 2: the single line's band starts at (60, 40), its rectangle at (70, 50)
    auto bitmap = Drawn(overlay, 1000, 800, 2.0, true);
    EXPECT_EQ((std::vector<int> {0, 1, 1, 0}), Row(*bitmap, {59, 60, 79, 80}));
    EXPECT_EQ(255, Alpha(*bitmap, 1000, 40));
    EXPECT_EQ(0, Alpha(*bitmap, 1000, 39));

    // a map 20 pixels wide: the rectangle (5, 5, 20, 90) keeps its least width
    CBordersOverlay narrow;
    auto thin = Drawn(narrow, 20, 100);
    EXPECT_EQ((std::vector<int> {1, 1, 0, 0}), Row(*thin, {0, 9, 10, 19}));

    // the outline strokes 2 pixels inside the band's outer edge and inside the rectangle its
    // inner edge bounds, in its own colour
    o = CBorderOptions();
    o.SetBorderLineSize(20);
    o.SetBorderLineColor(Color(255, 0, 0, 255));
    o.SetShowBorderOutline(true);
    o.SetBorderOutlineColor(Color(255, 255, 0, 0));
    overlay.SetBorderOverlayOptions(o);
    auto outlined = Drawn(overlay, 400, 300);
    Color c;
    outlined->GetPixel(0, 150, &c);
    EXPECT_EQ(255, c.GetR());
    outlined->GetPixel(10, 150, &c);
    EXPECT_EQ(255, c.GetB());
    outlined->GetPixel(19, 150, &c);
    EXPECT_EQ(255, c.GetB());
    outlined->GetPixel(21, 150, &c);
    EXPECT_EQ(255, c.GetR());
    EXPECT_EQ(0, Alpha(*outlined, 23, 150));
}

TEST(BordersOverlay, StripsHoldTheBandAlongEachEdge)
{
    CBordersOverlay overlay;
    CBorderOptions o;
    o.SetShowMargin(true);
    o.SetXMargin(30);
    o.SetYMargin(20);
    o.SetBorderLineColor(Color(255, 0, 128, 0));
    overlay.SetBorderOverlayOptions(o);
    Bitmap target(1000, 800, PixelFormat32bppPARGB);
    {
        Graphics graphics(&target);
        overlay.RenderBorders(&graphics, wxSize(1000, 800));
    }
    ASSERT_NE(nullptr, overlay.GetStrip(0));
    EXPECT_EQ(940u, overlay.GetStrip(0)->GetWidth());
    EXPECT_EQ(10u, overlay.GetStrip(1)->GetHeight());
    EXPECT_EQ(10u, overlay.GetStrip(2)->GetWidth());
    EXPECT_EQ(760u, overlay.GetStrip(3)->GetHeight());
    // the right strip at x 960, the bottom one at y 770
    EXPECT_EQ((std::vector<int> {0, 1, 1, 0, 0, 1, 1, 0}), Row(target, {29, 30, 39, 40, 959, 960, 969, 970}));
    EXPECT_EQ(255, Alpha(target, 500, 770));
    EXPECT_EQ(255, Alpha(target, 500, 779));
    EXPECT_EQ(0, Alpha(target, 500, 780));
    EXPECT_EQ(0, Alpha(target, 500, 769));
    EXPECT_EQ(0, Alpha(target, 500, 400));
}

TEST(BordersOverlay, CornerPieceIsMirroredIntoEveryCorner)
{
    CornerLibrary corners;
    CBordersOverlay overlay;
    CBorderOptions o;
    o.SetShowBorderLine(false);
    o.SetShowCornerImage(true);
    o.SetCornerImageName("corner.png");
    o.SetCornerImageScale(50);
    overlay.SetBorderOverlayOptions(o);
    overlay.SetImageList(&corners.library, nullptr);
    auto bitmap = Drawn(overlay, 400, 300);
    const auto colour = [&](int x, int y) {
        Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetA() < 128 ? 'n' : c.GetR() > 128 ? 'r' : c.GetB() > 128 ? 'b' : '?';
    };
    // a 32 x 16 piece: red then blue from the outer side in the left corners, mirrored right
    EXPECT_EQ(std::string("rbn"), std::string({colour(4, 4), colour(28, 4), colour(36, 4)}));
    EXPECT_EQ(std::string("rbn"), std::string({colour(4, 295), colour(28, 295), colour(4, 280)}));
    EXPECT_EQ(std::string("brn"), std::string({colour(372, 4), colour(395, 4), colour(360, 4)}));
    EXPECT_EQ(std::string("brn"), std::string({colour(372, 295), colour(395, 295), colour(395, 280)}));
}

TEST(BordersOverlay, StoredWithItsVisibility)
{
    for (bool xml : {false, true}) {
        CBordersOverlay overlay, back;
        CBorderOptions o;
        o.SetBorderStyle(BORDER_LINE_STYLE_TRIPLE_THIN);
        o.SetFrameImageName("Frame.png");
        overlay.SetBorderOverlayOptions(o);
        overlay.SetVisible(true);
        const std::string text = RoundTrip(
            xml, [&](CXMLArchive& ar) { overlay.Serialize(ar, 0, 27); },
            [&](CXMLArchive& ar) { back.Serialize(ar, 0, 27); });
        EXPECT_TRUE(back.GetVisible());
        EXPECT_TRUE(back.GetBorderOverlayOptions() == o);
        if (xml) {
            EXPECT_NE(std::string::npos, text.find("<Border>"));
        }
    }
}

TEST(BordersOverlay, HugeStripsAreRefusedBeforeAllocation)
{
    CBordersOverlay overlay;
    CBorderOptions o;
    o.SetBorderLineSize(1000);
    o.SetBorderStyle(BORDER_LINE_STYLE_TRIPLE_THIN);
    overlay.SetBorderOverlayOptions(o);
    overlay.PreRenderBorders(wxSize(40000, 40000), 1, 1);
    EXPECT_EQ(nullptr, overlay.GetStrip(0));
    EXPECT_EQ(nullptr, overlay.GetStrip(3));
    Bitmap target(10, 10, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    overlay.RenderBorders(&graphics, wxSize(40000, 40000));
    EXPECT_EQ(0, Alpha(target, 5, 5));
}
