// Places where the layer once departed from documented GDI+ behaviour, one row each, every row
// checked by pixels or returned values against the exact answer: region precision at high zoom,
// region fills and clips inside containers, nearest-neighbour upscaling, pen widths in page units,
// mirrored sources, character ranges of null-terminated strings and regions beyond the range of
// the infinite region.
#include <cmath>
#include <functional>
#include <string>
#include "WrapperTestSupport.h"

using namespace wrapper_test;

namespace {

using Check = ::testing::AssertionResult;

Check Pass() { return ::testing::AssertionSuccess(); }
Check Fail() { return ::testing::AssertionFailure(); }

// The tolerance of 8 lets only nearly black pixels count as painted, so a grey antialiased edge
// pixel counts as blank. The shape checks below build on this.
bool Painted(Canvas& c, INT x, INT y) { return ColorNear("", "", "", c.At(x, y), Black, 8); }

// Pixels of a w x h canvas whose painting disagrees with the exact disc (centre cx, cy, radius r)
// by more than a pixel: painted beyond r + 1 or left blank within r - 1.
int OffDisc(Canvas& c, INT w, INT h, double cx, double cy, double r)
{
    int wrong = 0;
    for (INT y = 0; y < h; ++y)
        for (INT x = 0; x < w; ++x) {
            // Distance is taken from the pixel's centre, hence the 0.5: for a disc centred on
            // (100, 100), pixel (100, 100) lies about 0.71 away, not 0.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            bool p = Painted(c, x, y);
            // With r = 90, black beyond 91 or blank within 89 is wrong, and the ring between
            // accepts either, which leaves room for antialiased edges.
            if ((p && d > r + 1) || (!p && d < r - 1))
                ++wrong;
        }
    return wrong;
}

// Pixels of the canvas that are not black exactly inside the rectangle and white elsewhere.
int OffRect(Canvas& c, INT w, INT h, const Rect& painted)
{
    // Rect::Contains leaves out the right and bottom edges, so Rect(0, 0, 10, 10) wants black in
    // columns and rows 0 to 9 and none from 10 on. There is no tolerance band here, so the
    // rectangles expected must end on whole pixels.
    int wrong = 0;
    for (INT y = 0; y < h; ++y)
        for (INT x = 0; x < w; ++x)
            if (Painted(c, x, y) != painted.Contains(x, y))
                ++wrong;
    return wrong;
}

Check WrongPixels(int wrong)
{
    return wrong == 0 ? Pass() : Fail() << wrong << " wrong pixels";
}

// The region filled on a 20 x 20 canvas whose transform moves it back by dx: black exactly on
// (0, 0)-(10, 10).
Check FillsBackAtOrigin(Region& region, REAL dx)
{
    Canvas canvas(20, 20);
    // A region starting at x = dx lands at 0. At the sizes used here neighbouring floats lie far
    // apart (256 at 3e9, 131072 at 2e12), so a right edge held as a float x + 10 would round back
    // to x and leave nothing to fill.
    canvas.graphics.TranslateTransform(-dx, 0);
    SolidBrush black(Color{Black});
    Status filled = canvas.graphics.FillRegion(&black, &region);
    if (filled != Ok)
        return Fail() << "filled " << filled;
    return WrongPixels(OffRect(canvas, 20, 20, Rect(0, 0, 10, 10)));
}

// A circle 0.9 units across, centred on (0.5, 0.5).
void SmallCircle(GraphicsPath& path) { path.AddEllipse(0.05f, 0.05f, 0.9f, 0.9f); }

// 4 x 4, every pixel its own opaque colour.
ARGB Swatch(INT x, INT y) { return 0xFF000000u | ARGB(40 + 60 * x) << 16 | ARGB(20 + 70 * y) << 8 | ARGB(200 - 40 * x); }

void PaintSwatches(Bitmap& image)
{
    for (INT y = 0; y < 4; ++y)
        for (INT x = 0; x < 4; ++x)
            image.SetPixel(x, y, Color(Swatch(x, y)));
}

// Rows painted across column x (pixels darker than mid grey), for a horizontal line's thickness.
int Thickness(Canvas& c, INT x, INT h)
{
    int n = 0;
    for (INT y = 0; y < h; ++y) {
        Color p;
        c.bitmap.GetPixel(x, y, &p);
        // One channel is enough for black on white. A partly covered edge row counts once it is
        // more than about half dark, so the count rounds the thickness to whole pixels.
        if (p.GetR() < 128)
            ++n;
    }
    return n;
}

// Width and lineY are in the page unit, expected is in pixels. At 96 dpi 4 mm is 4 / 25.4 * 96 =
// 15.1 px, 0.2 in is 19.2 px and 45 document units (1/300 in each) are 14.4 px. Each lineY puts
// the line near row 30, so its full thickness fits on the canvas.
Check PenThickness(Unit unit, REAL width, REAL lineY, int expected)
{
    Canvas canvas(60, 60);
    Graphics& g = canvas.graphics;
    // The unit must be set before TransformPoints, which converts by the page unit in force at the
    // time of the call.
    g.SetPageUnit(unit);
    Pen pen(Color(Black), width);
    PointF ends[2] = { PointF(0, 0), PointF(50, 30) };
    g.TransformPoints(CoordinateSpacePage, CoordinateSpaceDevice, ends, 2);   // device px to page units
    g.DrawLine(&pen, ends[0].X, lineY, ends[1].X, lineY);
    // The line spans device x 0 to 50, so column 25 crosses it well away from both ends.
    int got = Thickness(canvas, 25, 60);
    if (std::abs(got - expected) > 1)
        return Fail() << "thickness " << got << " px, expected " << expected;
    return Pass();
}

// One table entry: the text names the case in the failure trace, and the function makes its own
// objects and returns the verdict. No entry relies on another, so rows can be added or reordered
// freely.
struct Row {
    const char* fault;
    // Stored as a function so that building the table at static initialisation creates no GDI+
    // object; the work happens when the test calls it.
    std::function<Check()> check;
};

const Row rows[] = {
    { "a curved region filled at zoom 200 keeps within a pixel of the circle",
      [] {
          Canvas canvas(200, 200);
          canvas.graphics.ScaleTransform(200, 200);
          GraphicsPath circle;
          SmallCircle(circle);
          // The region is built in world units with no graphics at hand, so it cannot know the
          // zoom yet. Rounding it to whole units here would turn the circle into a 200 px square
          // or nothing.
          Region region(&circle);
          SolidBrush black(Color{Black});
          canvas.graphics.FillRegion(&black, &region);
          return WrongPixels(OffDisc(canvas, 200, 200, 100, 100, 90));
      } },
    { "a curved region clips at zoom 200 within a pixel of the circle",
      [] {
          Canvas canvas(200, 200);
          canvas.graphics.ScaleTransform(200, 200);
          GraphicsPath circle;
          SmallCircle(circle);
          Region region(&circle);
          canvas.graphics.SetClip(&region);
          SolidBrush black(Color{Black});
          // The unit square covers the whole 200 x 200 canvas, so whatever stays blank was held
          // back by the clip alone.
          canvas.graphics.FillRectangle(&black, RectF(0, 0, 1, 1));
          return WrongPixels(OffDisc(canvas, 200, 200, 100, 100, 90));
      } },
    { "a curved region tested with a graphics at zoom 200 answers for the circle",
      [] {
          // Nothing is painted: the graphics only supplies the scale, so a small canvas serves
          // although the tested points reach device x 191.5.
          Canvas canvas(10, 10);
          canvas.graphics.ScaleTransform(200, 200);
          GraphicsPath circle;
          SmallCircle(circle);
          Region region(&circle);
          int wrong = 0;
          // a 1 x 1 px square just inside the rim at the top, and one just outside
          const REAL px = 1 / 200.0f;
          // The rim's top is at device y = 10. This square spans y 11.5 to 12.5 and must be
          // visible; the next spans 7.5 to 8.5 and must not. Each wrong answer adds one.
          wrong += !region.IsVisible(RectF(0.5f, 0.05f + 1.5f * px, px, px), &canvas.graphics);
          wrong += region.IsVisible(RectF(0.5f, 0.05f - 2.5f * px, px, px), &canvas.graphics);
          for (int i = 0; i < 360; i += 3) {
              double a = i * M_PI / 180;
              // 1.5 device px inside and outside the rim, in world units
              REAL in = REAL((90 - 1.5) / 200), out = REAL((90 + 1.5) / 200);
              if (!region.IsVisible(REAL(0.5 + in * std::cos(a)), REAL(0.5 + in * std::sin(a)), &canvas.graphics))
                  ++wrong;
              if (region.IsVisible(REAL(0.5 + out * std::cos(a)), REAL(0.5 + out * std::sin(a)), &canvas.graphics))
                  ++wrong;
          }
          return wrong == 0 ? Pass() : Fail() << wrong << " wrong answers";
      } },
    { "a tiny rectangle region at zoom 1e5 fills its 50 x 50 pixels",
      [] {
          Canvas canvas(120, 120);
          canvas.graphics.ScaleTransform(1e5f, 1e5f);
          // 0.0005 * 1e5 = 50 px. The sides are tiny fractions of a world unit, so any rounding
          // before the scale is applied would empty the region.
          Region region(RectF(0, 0, 0.0005f, 0.0005f));
          SolidBrush black(Color{Black});
          canvas.graphics.FillRegion(&black, &region);
          return WrongPixels(OffRect(canvas, 120, 120, Rect(0, 0, 50, 50)));
      } },
    { "a region filled in a container under an outer clip is placed by the container's transform",
      [] {
          Canvas canvas(100, 40);
          Graphics& g = canvas.graphics;
          // The clip is set before the translation and so stays at device x 0 to 30; set after it,
          // it would lie at 50 to 80.
          g.SetClip(RectF(0, 0, 30, 40));
          g.TranslateTransform(50, 0);
          GraphicsContainer box = g.BeginContainer();
          // Inside the container the outer shift still applies: -50 + 50 = 0, so the region covers
          // device x 0 to 100 and the outer clip cuts it to 30. Were the shift applied twice, it
          // would start at 50 and nothing would be painted.
          Region region(RectF(-50, 0, 100, 20));
          SolidBrush black(Color{Black});
          g.FillRegion(&black, &region);
          g.EndContainer(box);
          return WrongPixels(OffRect(canvas, 100, 40, Rect(0, 0, 30, 20)));
      } },
    { "a clip intersected in a container under an outer clip is placed by the container's transform",
      [] {
          Canvas canvas(100, 40);
          Graphics& g = canvas.graphics;
          g.SetClip(RectF(0, 0, 30, 40));
          g.TranslateTransform(50, 0);
          GraphicsContainer box = g.BeginContainer();
          // This clip lands on device x 0 to 100 and must narrow the outer one, not replace it,
          // leaving 0 to 30. The height of 20 in the result comes from the fill, as the clip
          // reaches past the canvas.
          g.IntersectClip(RectF(-50, 0, 100, 100));
          SolidBrush black(Color{Black});
          g.FillRectangle(&black, RectF(-50, 0, 100, 20));
          g.EndContainer(box);
          return WrongPixels(OffRect(canvas, 100, 40, Rect(0, 0, 30, 20)));
      } },
    { "nearest-neighbour upscaling with half pixel offset copies source pixels",
      [] {
          Bitmap image(4, 4, PixelFormat32bppARGB);
          PaintSwatches(image);
          const PointF corners[3] = { PointF(0, 0), PointF(16, 0), PointF(0, 16) };
          // The same enlargement through three overloads: float rectangle, integer rectangle and
          // the three corners of a parallelogram (top left, top right, bottom left).
          const std::function<void(Graphics&)> draws[] = {
              [&](Graphics& g) { g.DrawImage(&image, RectF(0, 0, 16, 16), 0, 0, 4, 4, UnitPixel); },
              [&](Graphics& g) { g.DrawImage(&image, Rect(0, 0, 16, 16), 0, 0, 4, 4, UnitPixel); },
              [&](Graphics& g) { g.DrawImage(&image, corners, 3); },
          };
          int wrong = 0;
          for (const auto& draw : draws) {
              Canvas canvas(20, 20, 0);
              canvas.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
              // With the half pixel offset, destination pixel x samples source (x + 0.5) / 4:
              // pixel 3 gives 0.875, column 0, and pixel 4 gives 1.125, column 1. Each source
              // pixel thus becomes an exact 4 x 4 block, which is why the comparison below has no
              // tolerance.
              canvas.graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
              draw(canvas.graphics);
              for (INT y = 0; y < 20; ++y)
                  for (INT x = 0; x < 20; ++x)
                      if (canvas.At(x, y) != (x < 16 && y < 16 ? Swatch(x / 4, y / 4) : 0))
                          ++wrong;
          }
          return WrongPixels(wrong);
      } },
    { "a colour matrix drawn with one side scaled maps each pixel without blending",
      [] {
          Bitmap image(4, 4, PixelFormat32bppARGB);
          PaintSwatches(image);
          // swaps red and blue
          ColorMatrix swap = { { { 0, 0, 1, 0, 0 }, { 0, 1, 0, 0, 0 }, { 1, 0, 0, 0, 0 }, { 0, 0, 0, 1, 0 },
                                 { 0, 0, 0, 0, 1 } } };
          ImageAttributes attributes;
          attributes.SetColorMatrix(&swap);
          Canvas canvas(20, 8);
          canvas.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
          canvas.graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
          // Only the width grows, 4 to 16; the height stays 4, so each source pixel becomes a 4 x
          // 1 strip.
          canvas.graphics.DrawImage(&image, RectF(0, 0, 16, 4), 0, 0, 4, 4, UnitPixel, &attributes);
          int wrong = 0;
          for (INT y = 0; y < 4; ++y)
              for (INT x = 0; x < 16; ++x) {
                  ARGB s = Swatch(x / 4, y);
                  // Alpha and green stay in place, red moves down 16 bits and blue up: 0xFF2814C8
                  // becomes 0xFFC81428.
                  ARGB swapped = (s & 0xFF00FF00u) | (s >> 16 & 0xFF) | (s & 0xFF) << 16;
                  if (!ColorNear("", "", "", canvas.At(x, y), swapped, 1))
                      ++wrong;
              }
          return WrongPixels(wrong);
      } },
    { "a 4 mm pen is about 15 px thick at 96 dpi", [] { return PenThickness(UnitMillimeter, 4, 8, 15); } },
    { "a 0.2 in pen is about 19 px thick at 96 dpi", [] { return PenThickness(UnitInch, 0.2f, 0.3f, 19); } },
    { "a 45 document-unit pen is about 14 px thick at 96 dpi",
      [] { return PenThickness(UnitDocument, 45, 90, 14); } },
    { "a negative source width draws the image mirrored",
      [] {
          Bitmap image(4, 4, PixelFormat32bppARGB);
          PaintSwatches(image);
          Canvas canvas(8, 8);
          canvas.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
          // The source starts at its right edge, x = 4, and runs 4 px leftwards, so destination
          // column 0 shows source column 3 and column 3 shows column 0.
          Status s = canvas.graphics.DrawImage(&image, RectF(0, 0, 4, 4), 4, 0, -4, 4, UnitPixel);
          int wrong = 0;
          for (INT y = 0; y < 8; ++y)
              for (INT x = 0; x < 8; ++x)
                  if (!ColorNear("", "", "", canvas.At(x, y), x < 4 && y < 4 ? Swatch(3 - x, y) : White, 1))
                      ++wrong;
          if (s != Ok)
              return Fail() << "status " << s;
          return WrongPixels(wrong);
      } },
    { "character ranges of a null-terminated string measure as with its length",
      [] {
          Canvas canvas(10, 10);
          FontFamily family(u"Liberation Sans");
          Font font(&family, 20, FontStyleRegular, UnitPixel);
          StringFormat format;
          // Starts at index 2 and takes 3 characters: the "llo" of "Hello world".
          CharacterRange range(2, 3);
          format.SetMeasurableCharacterRanges(1, &range);
          const WCHAR text[] = u"Hello world";
          RectF layout(0, 0, 400, 100);
          Region byLength, byNull;
          Status s1 = canvas.graphics.MeasureCharacterRanges(text, 11, &font, layout, &format, 1, &byLength);
          Status s2 = canvas.graphics.MeasureCharacterRanges(text, -1, &font, layout, &format, 1, &byNull);
          RectF a, b;
          byLength.GetBounds(&a, &canvas.graphics);
          byNull.GetBounds(&b, &canvas.graphics);
          if (s1 != Ok || s2 != Ok)
              return Fail() << "status " << s1 << " with the length, " << s2 << " with -1";
          // Guards the comparison below: two empty regions, or two as wide as the 400 px layout,
          // would agree with each other without measuring the range.
          if (!(a.Width > 0 && a.Height > 0 && a.Width < 100))
              return Fail() << "the range measured " << a.Width << " x " << a.Height;
          if (a.X != b.X || a.Y != b.Y || a.Width != b.Width || a.Height != b.Height)
              return Fail() << "-1 gives " << b.X << ", " << b.Y << ", " << b.Width << ", " << b.Height;
          return Pass();
      } },
    { "a region at x = 3e9 keeps its size and fills where a transform brings it",
      [] {
          // 3e9 is also past the largest 32-bit signed integer, so neither whole numbers nor a
          // float right edge can hold this rectangle.
          Region region(RectF(3e9f, 0, 10, 10));
          RectF bounds;
          region.GetBounds(&bounds, nullptr);
          if (bounds.X != 3e9f || bounds.Width != 10 || bounds.Height != 10)
              return Fail() << "bounds " << bounds.X << ", " << bounds.Width << " x " << bounds.Height;
          return FillsBackAtOrigin(region, 3e9f);
      } },
    { "a region beyond the range of world coordinates answers ValueOverflow, and fills where brought back",
      [] {
          Region region(RectF(2e12f, 0, 10, 10));
          // Read before GetBounds so that it reports the constructor's outcome alone.
          Status made = region.GetLastStatus();
          RectF bounds;
          Status s = region.GetBounds(&bounds, nullptr);
          if (made != ValueOverflow || s != ValueOverflow)
              return Fail() << "made " << made << ", bounds " << s;
          // The overflow status does not empty the region: it must still fill once the transform
          // brings it near the origin.
          return FillsBackAtOrigin(region, 2e12f);
      } },
    { "scans of a region beyond the infinite region's range answer ValueOverflow",
      [] {
          // 5e6 lies beyond 4194304, where the infinite region ends, though floats there are still
          // fine enough to hold 5e6 + 10 exactly.
          Region region(RectF(0, 5e6f, 10, 10));
          INT count = -1;
          // A null array asks for the count alone; the cast picks the Rect overload over the RectF
          // one.
          Status s = region.GetRegionScans(nullptr, static_cast<Rect*>(nullptr), &count);
          if (s != ValueOverflow)
              return Fail() << "status " << s << ", " << count << " scans";
          Matrix back(1, 0, 0, 1, 0, -5e6f);
          Rect scan;
          // The matrix moves y from 5e6 to 0, back into range, so the same region now yields its
          // scan. The buffer holds one Rect, enough for a plain rectangle.
          s = region.GetRegionScans(&back, &scan, &count);
          if (s != Ok || count != 1 || !scan.Equals(Rect(0, 0, 10, 10)))
              return Fail() << "moved back: status " << s << ", " << count << " scans";
          return Pass();
      } },
};

} // namespace

TEST(DocumentedBehaviour, EachFaultAgainstTheExactAnswer)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        // EXPECT rather than ASSERT, so that one failing row does not keep the later ones from
        // running.
        EXPECT_TRUE(row.check());
    }
}
