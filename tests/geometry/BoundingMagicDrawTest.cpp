// Drawing the rotated box, checked by pixels on a transparent canvas (no anti-aliasing): handle
// squares and the crosshair read back as the overlay colour, the dashed outline as opaque black
// and white, and the hint images as the solid colours of stand-in images the test writes into a
// temporary application folder.
#include "VltPaths.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/BoundingMagic.h"
#include "geometry/XorGdi.h"

using namespace Gdiplus;

namespace {

constexpr ARGB kOverlay = 0xC839FF14;
constexpr ARGB kRotateColour = 0xFF0000FF;    // stand-in "rotatehandle.png", 6 x 6
constexpr ARGB kRotateHotColour = 0xFFFF0000; // stand-in "rotatehandleHot.png", 6 x 6
constexpr ARGB kGroupedColour = 0xFFFF00FF;   // stand-in "GroupedItem.png", 4 x 4
constexpr ARGB kLockedColour = 0xFF00FFFF;    // stand-in "LockedItem.png", 4 x 4

bool Near(ARGB a, ARGB b, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

std::u16string Wide(const std::filesystem::path& path)
{
    return ToGdiplusString(wxString(path.string()));
}

void WriteSolidPng(const std::filesystem::path& file, int size, ARGB colour)
{
    Bitmap bitmap(size, size, PixelFormat32bppARGB);
    {
        Graphics graphics(&bitmap);
        graphics.Clear(Color(colour));
    }
    CLSID png;
    ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
    ASSERT_EQ(Ok, bitmap.Save(Wide(file).c_str(), &png));
}

// Points the application path at a temporary folder for the test, restoring it afterwards.
class ApplicationFolder {
public:
    ApplicationFolder() : saved_(GetApplicationPath())
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vlt-box-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_ / "Item Hints");
        SetApplicationPath(wxString(path_.string()));
    }
    ~ApplicationFolder()
    {
        SetApplicationPath(saved_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    void WriteStandInHints()
    {
        WriteSolidPng(path_ / "Item Hints" / "rotatehandle.png", 6, kRotateColour);
        WriteSolidPng(path_ / "Item Hints" / "rotatehandleHot.png", 6, kRotateHotColour);
        WriteSolidPng(path_ / "Item Hints" / "GroupedItem.png", 4, kGroupedColour);
        WriteSolidPng(path_ / "Item Hints" / "LockedItem.png", 4, kLockedColour);
    }

private:
    wxString saved_;
    std::filesystem::path path_;
};

struct Canvas {
    Bitmap bitmap;
    Graphics graphics;
    Canvas(int width = 220, int height = 160) : bitmap(width, height, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(0, 0, 0, 0));
    }
    ARGB At(int x, int y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    bool Is(int x, int y, ARGB colour) { return Near(At(x, y), colour); }
    bool Empty(int x, int y) { return (At(x, y) >> 24) == 0; }
    int CountOverlay()
    {
        int n = 0;
        for (int y = 0; y < int(bitmap.GetHeight()); ++y)
            for (int x = 0; x < int(bitmap.GetWidth()); ++x)
                n += Is(x, y, kOverlay) ? 1 : 0;
        return n;
    }
};

// The outline of a 1-pixel handle square of size 7 about (x, y) (pixels x - 3 to x + 4): its four
// sides are overlay coloured, its middle is empty. The sides are probed off row y and column x,
// where the outline of the box runs under them and mixes with the translucent colour.
::testing::AssertionResult HandleSquareAt(Canvas& canvas, int x, int y)
{
    const int sides[4][2] = {{x - 3, y - 2}, {x + 4, y - 2}, {x - 2, y - 3}, {x - 2, y + 4}};
    for (const auto& p : sides)
        if (!canvas.Is(p[0], p[1], kOverlay))
            return ::testing::AssertionFailure() << "no square side at (" << p[0] << ", " << p[1] << ") around ("
                                                 << x << ", " << y << ")";
    if (!canvas.Empty(x, y))
        return ::testing::AssertionFailure() << "the square around (" << x << ", " << y << ") is not hollow";
    return ::testing::AssertionSuccess();
}

bool NoSquareAt(Canvas& canvas, int x, int y)
{
    return !canvas.Is(x, y - 3, kOverlay) && !canvas.Is(x, y + 4, kOverlay);
}

// Inner (20, 20, 100, 60), outer 2 larger on every side, centre (70, 50). At zoom 1 the handles
// are drawn at the outer rectangle's points.
const RectF kInner(20, 20, 100, 60);
const RectF kOuter(18, 18, 104, 64);
const PointF kCentre(70, 50);
const int kHandles[8][2] = {{18, 18}, {70, 18}, {122, 18}, {122, 50}, {122, 82}, {70, 82}, {18, 82}, {18, 50}};
const int kRotate[2] = {152, 50};   // 30 pixels beyond the outer right-edge handle
const int kIcon12[2] = {134, 82};   // 12 pixels beyond the outer bottom-right corner
const int kIcon30[2] = {152, 82};   // 30 pixels beyond it

CBoundingMagic MakeBox(double angle = 0)
{
    CBoundingMagic box;
    box.Set(kOuter, kInner, angle, kCentre, 1.0);
    return box;
}

struct Flags {
    bool hot = false, handles = true, dragging = false, locked = false, grouped = false;
};

void Draw(Canvas& canvas, const CBoundingMagic& box, const Flags& f, double zoom = 1, double uiScale = 1,
          double angle = 0)
{
    box.DrawBoundingRectangle(&canvas.graphics, kCentre, zoom, angle, f.hot, f.handles, f.dragging, f.locked,
                              f.grouped, uiScale);
}

// The crosshair at (70, 50) at UI scale 1: circle of 9 (half 4), ticks 4 long outside it.
bool CrosshairAt(Canvas& canvas, int x, int y)
{
    return canvas.Is(x - 6, y, kOverlay) && canvas.Is(x + 6, y, kOverlay) && canvas.Is(x, y - 6, kOverlay) &&
           canvas.Is(x, y + 6, kOverlay) && canvas.Empty(x, y);
}

// Every pixel of the run is opaque, and both black and white occur: a black-and-white dashed line.
::testing::AssertionResult DashedRun(Canvas& canvas, int x0, int x1, int y, bool vertical = false)
{
    int black = 0, white = 0;
    for (int i = x0; i <= x1; ++i) {
        const ARGB c = vertical ? canvas.At(y, i) : canvas.At(i, y);
        if (Near(c, 0xFF000000))
            ++black;
        else if (Near(c, 0xFFFFFFFF))
            ++white;
        else
            return ::testing::AssertionFailure() << "pixel " << i << " of the run is neither black nor white";
    }
    if (black == 0 || white == 0)
        return ::testing::AssertionFailure() << black << " black and " << white << " white pixels";
    return ::testing::AssertionSuccess();
}

class BoundingMagicDraw : public ::testing::Test {
protected:
    void SetUp() override { folder.WriteStandInHints(); }
    ApplicationFolder folder;
};

} // namespace

TEST_F(BoundingMagicDraw, TransformToolShowsEightSquaresGapsCrosshairAndRotateHandle)
{
    Canvas canvas;
    Draw(canvas, MakeBox(), Flags{});
    for (const auto& h : kHandles)
        EXPECT_TRUE(HandleSquareAt(canvas, h[0], h[1]));
    // The outline leaves half a handle free at the ends of each piece: the middle of each square
    // stays empty, and between the handles the line is dashed black on white.
    EXPECT_TRUE(DashedRun(canvas, 26, 62, 18));
    EXPECT_TRUE(DashedRun(canvas, 78, 114, 82));
    EXPECT_TRUE(DashedRun(canvas, 26, 42, 18, true));
    EXPECT_TRUE(DashedRun(canvas, 58, 74, 122, true));
    EXPECT_TRUE(CrosshairAt(canvas, 70, 50));
    EXPECT_TRUE(canvas.Is(kRotate[0], kRotate[1], kRotateColour));
    EXPECT_TRUE(canvas.Empty(kIcon12[0], kIcon12[1]));
    EXPECT_EQ(Ok, canvas.graphics.GetLastStatus());
}

TEST_F(BoundingMagicDraw, RotateHandleImageFollowsHoverAndDragging)
{
    const struct {
        bool hot, dragging;
        ARGB expected; // 0: nothing drawn there
    } cases[] = {
        {false, false, kRotateColour},
        {true, false, kRotateHotColour},
        {true, true, kRotateHotColour}, // the hot image is drawn while dragging
        {false, true, 0},               // the plain one is not
    };
    for (const auto& c : cases) {
        Canvas canvas;
        Flags f;
        f.hot = c.hot;
        f.dragging = c.dragging;
        Draw(canvas, MakeBox(), f);
        if (c.expected)
            EXPECT_TRUE(canvas.Is(kRotate[0], kRotate[1], c.expected)) << c.hot << c.dragging;
        else
            EXPECT_TRUE(canvas.Empty(kRotate[0], kRotate[1])) << c.hot << c.dragging;
        EXPECT_TRUE(CrosshairAt(canvas, 70, 50)) << c.hot << c.dragging;
    }
}

TEST_F(BoundingMagicDraw, LockedShowsTheWholeOutlineAndTheLockIcon)
{
    Canvas canvas;
    Flags f;
    f.locked = true;
    Draw(canvas, MakeBox(), f);
    EXPECT_EQ(0, canvas.CountOverlay()); // no squares, no crosshair
    EXPECT_FALSE(canvas.Empty(18, 18));  // the outline runs through the corners
    EXPECT_FALSE(canvas.Empty(70, 18));
    EXPECT_TRUE(DashedRun(canvas, 19, 121, 18));
    EXPECT_TRUE(canvas.Empty(kRotate[0], kRotate[1]));
    EXPECT_TRUE(canvas.Is(kIcon12[0], kIcon12[1], kLockedColour));
    EXPECT_TRUE(canvas.Empty(kIcon30[0], kIcon30[1]));

    Canvas both;
    f.grouped = true;
    Draw(both, MakeBox(), f);
    EXPECT_TRUE(both.Is(kIcon12[0], kIcon12[1], kGroupedColour));
    EXPECT_TRUE(both.Is(kIcon30[0], kIcon30[1], kLockedColour));
}

TEST_F(BoundingMagicDraw, WithoutHandlesOnlyTheOutlineAndIcons)
{
    Canvas canvas;
    Flags f;
    f.handles = false;
    f.grouped = true;
    f.hot = true;
    Draw(canvas, MakeBox(), f);
    EXPECT_EQ(0, canvas.CountOverlay());
    EXPECT_TRUE(DashedRun(canvas, 19, 121, 82));
    EXPECT_TRUE(canvas.Empty(kRotate[0], kRotate[1]));
    EXPECT_TRUE(canvas.Is(kIcon12[0], kIcon12[1], kGroupedColour));
    EXPECT_TRUE(canvas.Empty(kIcon30[0], kIcon30[1]));
}

TEST_F(BoundingMagicDraw, CornerOnlyBoxesDrawFourSquaresAndTheCrosshairOnlyWithTheRotateHandle)
{
    CBoundingMagic box = MakeBox();
    box.SetCornerHandlesOnly(true);
    Canvas canvas;
    Draw(canvas, box, Flags{});
    for (int i : {0, 2, 4, 6})
        EXPECT_TRUE(HandleSquareAt(canvas, kHandles[i][0], kHandles[i][1])) << i;
    for (int i : {1, 3, 5, 7})
        EXPECT_TRUE(NoSquareAt(canvas, kHandles[i][0], kHandles[i][1])) << i;
    EXPECT_TRUE(DashedRun(canvas, 26, 114, 18)); // one piece from corner gap to corner gap
    EXPECT_TRUE(CrosshairAt(canvas, 70, 50));
    EXPECT_TRUE(canvas.Is(kRotate[0], kRotate[1], kRotateColour));

    box.SetShowRotateHandle(false);
    Canvas still;
    Draw(still, box, Flags{});
    EXPECT_TRUE(HandleSquareAt(still, kHandles[0][0], kHandles[0][1]));
    EXPECT_TRUE(still.Empty(70, 44)); // no crosshair
    EXPECT_TRUE(still.Empty(64, 50));
    EXPECT_TRUE(still.Empty(kRotate[0], kRotate[1]));
}

TEST_F(BoundingMagicDraw, WithoutScaleHandlesTheCrosshairStays)
{
    CBoundingMagic box = MakeBox();
    box.SetShowScaleHandles(false);
    Canvas canvas;
    Draw(canvas, box, Flags{});
    for (const auto& h : kHandles)
        EXPECT_TRUE(NoSquareAt(canvas, h[0], h[1]));
    EXPECT_TRUE(DashedRun(canvas, 19, 121, 18)); // whole edges
    EXPECT_TRUE(CrosshairAt(canvas, 70, 50));
    EXPECT_TRUE(canvas.Is(kRotate[0], kRotate[1], kRotateColour));

    // The same box with its rotate handle hidden: crosshair yes, image no.
    box.SetShowRotateHandle(false);
    Canvas hidden;
    Draw(hidden, box, Flags{});
    EXPECT_TRUE(CrosshairAt(hidden, 70, 50));
    EXPECT_TRUE(hidden.Empty(kRotate[0], kRotate[1]));
}

TEST_F(BoundingMagicDraw, SquaresSitAtTheTurnedZoomedHandlesAndKeepTheirScreenSize)
{
    // Turned a quarter about (70, 50) and drawn at zoom 2: outer handle i turned, times 2.
    const CBoundingMagic box = MakeBox(90);
    Canvas canvas(320, 260);
    box.DrawBoundingRectangle(&canvas.graphics, kCentre, 2, 90, false, true, false, false, false, 1);
    for (int i = 0; i < 8; ++i) {
        const PointF h = box.GetHandlePosition(i, 90);
        const int x = int(std::lround(h.X * 2)), y = int(std::lround(h.Y * 2));
        if (x < 4 || y < 4)
            continue; // off the canvas
        EXPECT_TRUE(HandleSquareAt(canvas, x, y)) << i;
    }
    EXPECT_TRUE(CrosshairAt(canvas, 140, 100));
    const PointF p = box.GetRotateHandleCenter(2, 1);
    EXPECT_NEAR(140, p.X, 1e-3);
    EXPECT_NEAR(100 + 2 * 52 + 30, p.Y, 1e-3); // below: the turned horizontal axis points down
    EXPECT_TRUE(canvas.Is(int(p.X), int(p.Y), kRotateColour));
}

TEST_F(BoundingMagicDraw, UiScaleWidensPensAndSquares)
{
    // UI scale 2: squares 14 wide (half 7) drawn with a pen 2 wide, crosshair of 18 with 4-pixel
    // ticks, image twice its size.
    Canvas canvas(300, 200);
    Draw(canvas, MakeBox(), Flags{}, 1, 2);
    const int x = kHandles[0][0], y = kHandles[0][1];
    EXPECT_TRUE(canvas.Is(x - 7, y, kOverlay));
    EXPECT_TRUE(canvas.Is(x - 8, y, kOverlay)); // two pixels wide
    EXPECT_TRUE(canvas.Empty(x - 9, y));
    EXPECT_TRUE(canvas.Is(x + 7, y - 3, kOverlay));
    EXPECT_TRUE(canvas.Is(x + 6, y - 3, kOverlay));
    EXPECT_TRUE(canvas.Is(x - 3, y - 7, kOverlay));
    EXPECT_TRUE(canvas.Empty(x, y));
    EXPECT_TRUE(canvas.Empty(x - 3, y));
    EXPECT_TRUE(canvas.Is(70 - 11, 50, kOverlay)); // tick between 9 and 13 from the centre
    EXPECT_TRUE(canvas.Empty(70 - 6, 50));         // inside the larger circle
    // Rotate handle 60 pixels beyond the right-edge handle, the image 12 x 12.
    EXPECT_TRUE(canvas.Is(182, 50, kRotateColour));
    EXPECT_TRUE(canvas.Is(178, 46, kRotateColour)); // a 6 x 6 image would span 179 to 184
    EXPECT_TRUE(canvas.Is(186, 54, kRotateColour));
    EXPECT_TRUE(canvas.Empty(174, 50));
    EXPECT_TRUE(canvas.Empty(190, 50));
}

TEST_F(BoundingMagicDraw, InfoIconsFollowTheStoredBottomEdge)
{
    // Turned a quarter: the bottom edge runs downwards on the screen, whatever angle is passed.
    const CBoundingMagic box = MakeBox(90);
    Canvas canvas(220, 200);
    box.DrawInfoIcons(&canvas.graphics, 1, 0, true, true, 1);
    // Outer bottom-right corner: inner (120, 80) turned to (40, 100), offset (2, 2) turned to (-2, 2).
    EXPECT_TRUE(canvas.Is(38, 114, kGroupedColour));
    EXPECT_TRUE(canvas.Is(38, 132, kLockedColour));
    EXPECT_EQ(0, canvas.CountOverlay());
}

TEST_F(BoundingMagicDraw, DegenerateBoxesAndZoomsDrawWithoutFailing)
{
    // No size: the icons go along the unturned axis from the outer corner.
    CBoundingMagic dot;
    dot.Set(RectF(48, 48, 4, 4), RectF(50, 50, 0, 0), 0, PointF(50, 50), 1);
    Canvas canvas;
    dot.DrawBoundingRectangle(&canvas.graphics, PointF(50, 50), 1, 0, false, true, false, true, false, 1);
    EXPECT_TRUE(canvas.Is(64, 52, kLockedColour));
    EXPECT_EQ(Ok, canvas.graphics.GetLastStatus());

    // A zoom of 0 or NaN, or a NaN UI scale, draws as at 1.
    for (double zoom : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        Canvas c;
        Draw(c, MakeBox(), Flags{}, zoom, std::numeric_limits<double>::quiet_NaN());
        EXPECT_TRUE(HandleSquareAt(c, kHandles[4][0], kHandles[4][1])) << zoom;
        EXPECT_TRUE(c.Is(kRotate[0], kRotate[1], kRotateColour)) << zoom;
    }
    // No graphics: nothing happens.
    MakeBox().DrawBoundingRectangle(nullptr, kCentre, 1, 0, true, true, false, true, true, 1);
    MakeBox().DrawInfoIcons(nullptr, 1, 0, true, true, 1);
    CBoundingMagic::DrawRotationCenter(nullptr, kCentre, 1);
}

TEST(BoundingMagicDrawImages, MissingHintImagesDrawNothing)
{
    ApplicationFolder empty; // no "Item Hints" images in it
    Canvas canvas;
    Flags f;
    f.hot = true;
    Draw(canvas, MakeBox(), f);
    EXPECT_TRUE(canvas.Empty(kRotate[0], kRotate[1]));
    EXPECT_TRUE(HandleSquareAt(canvas, kHandles[0][0], kHandles[0][1])); // the rest is drawn
    f.handles = false;
    f.locked = f.grouped = true;
    Canvas icons;
    Draw(icons, MakeBox(), f);
    EXPECT_TRUE(icons.Empty(kIcon12[0], kIcon12[1]));
    EXPECT_TRUE(icons.Empty(kIcon30[0], kIcon30[1]));
}

TEST(BoundingMagicDrawImages, ShippedHintImagesLoadAndShow)
{
    const wxString saved = GetApplicationPath();
    SetApplicationPath(VLT_RESOURCES_DIR);
    for (const char* name : {"rotatehandle.png", "rotatehandleHot.png", "GroupedItem.png", "LockedItem.png",
                             "link-broken-4x.png"}) {
        Bitmap image(Wide(std::filesystem::path(VLT_RESOURCES_DIR) / "Item Hints" / name).c_str());
        ASSERT_EQ(Ok, image.GetLastStatus()) << name;
        EXPECT_GE(image.GetWidth(), 8u) << name;
        EXPECT_LE(image.GetWidth(), 32u) << name;
        EXPECT_EQ(image.GetWidth(), image.GetHeight()) << name;
    }
    Canvas canvas;
    Draw(canvas, MakeBox(), Flags{});
    EXPECT_FALSE(canvas.Empty(kRotate[0], kRotate[1]));
    EXPECT_FALSE(canvas.Empty(kRotate[0] - 10, kRotate[1])); // the handle is 26 pixels across
    Flags f;
    f.locked = f.grouped = true;
    Canvas icons;
    Draw(icons, MakeBox(), f);
    EXPECT_FALSE(icons.Empty(kIcon12[0], kIcon12[1]));
    EXPECT_FALSE(icons.Empty(kIcon30[0], kIcon30[1]));
    SetApplicationPath(saved);
}
