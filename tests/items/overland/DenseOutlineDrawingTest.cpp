// Items whose outline crowds many points below a pixel (an imported dense zigzag) draw in
// bounded time through a reduced copy of the outline, close to the full drawing; everyday items
// (points a pixel or more apart) draw exactly as before, and the stored points never change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "archive/AppServices.h"
#include "archive/settings/Theme.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DenseOutline.h"
#include "items/core/TrimmedPicture.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;

namespace {

enum class Kind { Region, Water, River, Road, Railroad, Route };
const char* Name(Kind kind)
{
    switch (kind) {
    case Kind::Region: return "region";
    case Kind::Water: return "water";
    case Kind::River: return "river";
    case Kind::Road: return "road";
    case Kind::Railroad: return "railroad";
    case Kind::Route: return "travel route";
    }
    return "";
}

bool IsLine(Kind kind)
{
    return kind != Kind::Region && kind != Kind::Water;
}

constexpr double kCentre = 60.0;

// count points round (60, 60) at the radius, alternately 3 px outside and inside it.
std::vector<PointF> Zigzag(int count, double radius = 30.0)
{
    std::vector<PointF> points;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * M_PI * k / count;
        const double r = radius + (k % 2 == 0 ? 3.0 : -3.0);
        points.emplace_back(REAL(kCentre + r * std::cos(a)), REAL(kCentre + r * std::sin(a)));
    }
    return points;
}

// An everyday outline: a wavy ring of 400 points, 2 to 7 px apart.
std::vector<PointF> WavyRing()
{
    std::vector<PointF> points;
    for (int k = 0; k < 400; ++k) {
        const double a = 2 * M_PI * k / 400;
        const double r = 250.0 + 30.0 * std::sin(7 * a);
        points.emplace_back(REAL(300 + r * std::cos(a)), REAL(300 + r * std::sin(a)));
    }
    return points;
}

// An everyday river line: a wave of 300 points, 2 px apart.
std::vector<PointF> Wave()
{
    std::vector<PointF> points;
    for (int k = 0; k < 300; ++k)
        points.emplace_back(REAL(20 + 2 * k), REAL(200 + 80 * std::sin(k / 25.0)));
    return points;
}

// An item made as an import makes it: the default theme's look, both paths, its own bitmap.
// A railroad is drawn in the given style (the theme's when none is given).
// The whole picture of the item's bounds a picture kept cut to its ink was cut from (the cut
// one's pixels at its place, transparent about them); the picture itself when kept whole.
Bitmap* WholePicture(Bitmap* picture, CItem& item)
{
    const Point at = trimmedpicture::OffsetOf(picture);
    INT w = 0, h = 0;
    if (picture == nullptr || !CachedBitmapSize(item.GetBounds(false), w, h) ||
        (at.X == 0 && at.Y == 0 && INT(picture->GetWidth()) == w && INT(picture->GetHeight()) == h))
        return picture;
    auto* whole = new Bitmap(w, h, PixelFormat32bppPARGB);
    BitmapData from, to;
    const Rect part(0, 0, INT(picture->GetWidth()), INT(picture->GetHeight())), all(0, 0, w, h);
    if (picture->LockBits(&part, ImageLockModeRead, PixelFormat32bppPARGB, &from) == Ok) {
        if (whole->LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &to) == Ok) {
            for (INT y = 0; y < h; ++y)
                std::memset(static_cast<BYTE*>(to.Scan0) + std::ptrdiff_t(y) * to.Stride, 0, size_t(w) * 4);
            for (INT y = 0; y < part.Height; ++y)
                std::memcpy(static_cast<BYTE*>(to.Scan0) + std::ptrdiff_t(y + at.Y) * to.Stride + size_t(at.X) * 4,
                            static_cast<BYTE*>(from.Scan0) + std::ptrdiff_t(y) * from.Stride, size_t(part.Width) * 4);
            whole->UnlockBits(&to);
        }
        picture->UnlockBits(&from);
    }
    delete picture;
    return whole;
}

struct Made {
    Made(Kind kind, const std::vector<PointF>& points, int railroadStyle = -1)
    {
        static CTheme theme;
        if (kind == Kind::Region)
            item = std::make_unique<CRegionItem>();
        else if (kind == Kind::Water)
            item = std::make_unique<CLakeItem>();
        else if (kind == Kind::River)
            item = std::make_unique<CRiverItem>();
        else if (kind == Kind::Road)
            item = std::make_unique<CRoadItem>();
        else if (kind == Kind::Railroad)
            item = std::make_unique<CRailroadItem>();
        else
            item = std::make_unique<CSearouteItem>();
        GraphicsPath path, control;
        if (IsLine(kind)) {
            path.AddLines(points.data(), INT(points.size()));
            control.AddLines(points.data(), INT(points.size()));
        } else {
            path.AddPolygon(points.data(), INT(points.size()));
            control.AddPolygon(points.data(), INT(points.size()));
        }
        if (CItemProperties* look = theme.GetItemThemeProperty(item->GetItemType()))
            item->SetProperties(look);
        if (auto* railroad = dynamic_cast<CRailroadItem*>(item.get()); railroad != nullptr && railroadStyle >= 0) {
            CRailroadProperties styled = railroad->properties;
            styled.m_style = RailroadStyle(railroadStyle);
            railroad->SetProperties(&styled);
        }
        item->AssignRenderBitmap(&bitmap);
        item->SetBothItemPaths(&path, &control);
        item->PreRenderItem(false, wxString(), RectF());
        // compared whole, as drawn into the item's bounds' box
        bitmap = WholePicture(bitmap, *item);
    }
    ~Made() { delete bitmap; }
    std::unique_ptr<CItem> item;
    Bitmap* bitmap = nullptr;
};

// The item drawn directly at the zoom into a white picture of w x h, its origin at the top left.
std::unique_ptr<Bitmap> DrawnAt(CItem* item, double zoom, int w, int h)
{
    auto picture = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    Graphics g(picture.get());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(Color(0xFFFFFFFF));
    item->Draw(&g, false, false, zoom);
    return picture;
}

// The largest channel difference of each pixel of two pictures of one size, listed.
std::vector<int> Differences(Bitmap* a, Bitmap* b)
{
    std::vector<int> out;
    const int w = int(a->GetWidth()), h = int(a->GetHeight());
    if (int(b->GetWidth()) != w || int(b->GetHeight()) != h)
        return std::vector<int>(1, 256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color p, q;
            a->GetPixel(x, y, &p);
            b->GetPixel(x, y, &q);
            const ARGB u = p.GetValue(), v = q.GetValue();
            int d = 0;
            for (int shift : {0, 8, 16, 24})
                d = std::max(d, std::abs(int((u >> shift) & 0xFF) - int((v >> shift) & 0xFF)));
            out.push_back(d);
        }
    return out;
}

int Differing(const std::vector<int>& d)
{
    int n = 0;
    for (int v : d)
        n += v != 0;
    return n;
}

// The pixels of a that differ from b's by more than near and that no pixel of b within one
// pixel matches within far.
int Unmatched(Bitmap* a, Bitmap* b, int near, int far, int reach = 1)
{
    const int w = int(a->GetWidth()), h = int(a->GetHeight());
    if (int(b->GetWidth()) != w || int(b->GetHeight()) != h)
        return w * h + 1;
    auto value = [](Bitmap* m, int x, int y) {
        Color c;
        m->GetPixel(x, y, &c);
        return c.GetValue();
    };
    auto apart = [](ARGB u, ARGB v) {
        int d = 0;
        for (int shift : {0, 8, 16, 24})
            d = std::max(d, std::abs(int((u >> shift) & 0xFF) - int((v >> shift) & 0xFF)));
        return d;
    };
    int unmatched = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ARGB u = value(a, x, y);
            if (apart(u, value(b, x, y)) <= near)
                continue;
            bool matched = false;
            for (int dy = -reach; dy <= reach && !matched; ++dy)
                for (int dx = -reach; dx <= reach && !matched; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    matched = qx >= 0 && qy >= 0 && qx < w && qy < h && apart(u, value(b, qx, qy)) <= far;
                }
            unmatched += !matched;
        }
    return unmatched;
}

// The pixels painted at all, black on clear.
std::unique_ptr<Bitmap> Footprint(Bitmap* a)
{
    const int w = int(a->GetWidth()), h = int(a->GetHeight());
    auto out = std::make_unique<Bitmap>(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c;
            a->GetPixel(x, y, &c);
            out->SetPixel(x, y, Color(c.GetA() > 0 ? 0xFF000000 : 0x00000000));
        }
    return out;
}

struct ReductionOff {
    ReductionOff() { denseoutline::SetAllowed(false); }
    ~ReductionOff() { denseoutline::SetAllowed(true); }
};

// Rivers look their parent up through the services: none here.
struct NoServices : CAppServices {
    NoServices() { SetAppServices(this); }
    ~NoServices() override { SetAppServices(nullptr); }
};

} // namespace

TEST(DenseOutlines, EverydayItemsDrawExactlyAsTheFullDrawing)
{
    NoServices services;
    struct Case {
        Kind kind;
        std::vector<PointF> points;
        int railroadStyle = -1;
    };
    const std::vector<Case> cases = {{Kind::Region, WavyRing()}, {Kind::Water, WavyRing()}, {Kind::River, Wave()},
                                     {Kind::Road, Wave()},       {Kind::Railroad, Wave()}, {Kind::Route, Wave()},
                                     {Kind::Railroad, Wave(), RAILROAD_STYLE_MULTI},
                                     {Kind::Railroad, Wave(), RAILROAD_STYLE_SUBWAY}};
    for (const Case& c : cases) {
        for (double zoom : {1.0, 0.5, 3.0}) {
            SCOPED_TRACE(testing::Message() << Name(c.kind) << " style " << c.railroadStyle << " at zoom " << zoom);
            std::unique_ptr<Bitmap> reduced, full;
            Made made(c.kind, c.points, c.railroadStyle);
            reduced = DrawnAt(made.item.get(), zoom, int(640 * zoom), int(640 * zoom));
            {
                ReductionOff off;
                Made plain(c.kind, c.points, c.railroadStyle);
                full = DrawnAt(plain.item.get(), zoom, int(640 * zoom), int(640 * zoom));
                if (zoom == 1.0) {
                    ASSERT_NE(made.bitmap, nullptr);
                    ASSERT_NE(plain.bitmap, nullptr);
                    EXPECT_EQ(Differing(Differences(made.bitmap, plain.bitmap)), 0) << "its own bitmap";
                }
            }
            EXPECT_EQ(Differing(Differences(reduced.get(), full.get())), 0);
        }
    }
}

// Against the full drawing of a small dense zigzag. The reduction moves no point by more than
// a quarter pixel cell: a region's or water's pixels that differ by more than 16 levels are
// matched within 32 levels by a pixel at most one pixel away in the full drawing. A river's band
// is built from samples a map unit apart along its line, and the zigzag's tips fall between
// them differently on the two lines: its edge is jagged by up to two pixels in both drawings, so
// its pixels are matched within two pixels, all but 1 % of them.
TEST(DenseOutlines, ADenseZigzagDrawsCloseToTheFullDrawing)
{
    NoServices services;
    for (Kind kind : {Kind::Region, Kind::Water, Kind::River, Kind::Road}) {
        SCOPED_TRACE(Name(kind));
        // 0.08 px between every other point: several to each cell
        const std::vector<PointF> points = Zigzag(1500, 10.0);
        Made made(kind, points);
        ASSERT_TRUE(made.item->GetItemPath() != nullptr);
        std::unique_ptr<GraphicsPath> reduced(denseoutline::Reduced(made.item->GetItemPath(), 1.0));
        ASSERT_NE(reduced, nullptr);
        EXPECT_LT(reduced->GetPointCount() * 2, made.item->GetItemPath()->GetPointCount()) << "reduced";
        ReductionOff off;
        Made plain(kind, points);
        ASSERT_NE(made.bitmap, nullptr);
        ASSERT_NE(plain.bitmap, nullptr);
        const int size = int(made.bitmap->GetWidth() * made.bitmap->GetHeight());
        if (kind == Kind::Road) {
            // A road's body is filled alternately where its bands overlap: a zigzag's overlaps
            // make a pattern of parities that any change of the line rearranges. What it paints
            // at all stays within a pixel.
            EXPECT_LE(Unmatched(Footprint(made.bitmap).get(), Footprint(plain.bitmap).get(), 0, 0) * 200, size);
            continue;
        }
        const bool river = kind == Kind::River;
        EXPECT_LE(Unmatched(made.bitmap, plain.bitmap, 16, 32, river ? 2 : 1) * (river ? 100 : 200), size);
        const std::vector<int> d = Differences(made.bitmap, plain.bitmap);
        int large = 0;
        for (int v : d)
            large += v > 16;
        EXPECT_LE(large * (river ? 5 : 10), int(d.size())) << large << " of " << d.size()
                                                          << " pixels differ by more than 16";
    }
}

// Railroads (in the plain, banded and station styles) and travel routes against the full
// drawing of a small dense zigzag, in their own bitmaps and drawn at zoom 8. Their ties, dashes
// and stations are spaced along the line's length, which the reduction shortens, so they fall
// elsewhere along the zigzag's teeth: what the strokes paint at all is matched within a pixel,
// all but 0.5 % of it, and their colours within two pixels, all but 2 %.
TEST(DenseOutlines, ADenseZigzagRouteDrawsCloseToTheFullDrawing)
{
    NoServices services;
    struct Case {
        Kind kind;
        int railroadStyle;
    };
    for (const Case c : {Case{Kind::Railroad, -1}, Case{Kind::Railroad, RAILROAD_STYLE_MULTI},
                         Case{Kind::Railroad, RAILROAD_STYLE_SUBWAY}, Case{Kind::Route, -1}}) {
        // the full drawing clips the line by a ring at each point: fewer of them for the stations
        const bool stations = c.railroadStyle == RAILROAD_STYLE_SUBWAY;
        const std::vector<PointF> points = Zigzag(stations ? 300 : 1500, 10.0);
        Made made(c.kind, points, c.railroadStyle);
        std::unique_ptr<Bitmap> reduced = DrawnAt(made.item.get(), 8.0, 900, 900);
        ReductionOff off;
        Made plain(c.kind, points, c.railroadStyle);
        std::unique_ptr<Bitmap> full = DrawnAt(plain.item.get(), 8.0, 900, 900);
        ASSERT_NE(made.bitmap, nullptr);
        ASSERT_NE(plain.bitmap, nullptr);
        struct Pair {
            const char* what;
            Bitmap* reduced;
            Bitmap* full;
        };
        for (const Pair& p : {Pair{"its own bitmap", made.bitmap, plain.bitmap}, Pair{"at zoom 8", reduced.get(), full.get()}}) {
            SCOPED_TRACE(testing::Message() << Name(c.kind) << " style " << c.railroadStyle << ", " << p.what);
            const int size = int(p.full->GetWidth() * p.full->GetHeight());
            const int unpainted = Unmatched(Footprint(p.reduced).get(), Footprint(p.full).get(), 0, 0);
            EXPECT_LE(unpainted * 200, size) << unpainted << " of " << size;
            const int recoloured = Unmatched(p.reduced, p.full, 16, 32, 2);
            EXPECT_LE(recoloured * 50, size) << recoloured << " of " << size;
        }
    }
}

// The reviewers' item: 100,000 points of the zigzag. Its own bitmap is drawn, the band is painted and the middle filled as in the small one, and the stored points are the
// ones given.
TEST(DenseOutlines, AHundredThousandPointZigzagIsDrawn)
{
    NoServices services;
    const std::vector<PointF> points = Zigzag(100000);
    for (Kind kind : {Kind::Region, Kind::Water, Kind::River, Kind::Road, Kind::Railroad, Kind::Route}) {
        SCOPED_TRACE(Name(kind));
        Made big(kind, points);
        Made small(kind, Zigzag(1500));
        ASSERT_NE(big.bitmap, nullptr);
        ASSERT_NE(small.bitmap, nullptr);
        ASSERT_EQ(big.bitmap->GetWidth(), small.bitmap->GetWidth());
        const std::vector<int> d = Differences(big.bitmap, small.bitmap);
        int large = 0;
        for (int v : d)
            large += v > 64;
        EXPECT_LE(large * 50, int(d.size())) << large << " of " << d.size() << " pixels differ";
        Color middle;
        big.bitmap->GetPixel(int(big.bitmap->GetWidth()) / 2, int(big.bitmap->GetHeight()) / 2, &middle);
        Color band;
        const int bx = int(kCentre - big.item->GetBounds(false).X + 30), by = int(kCentre - big.item->GetBounds(false).Y);
        big.bitmap->GetPixel(bx, by, &band);
        EXPECT_GT(int(band.GetA()), 0) << "the zigzag's band is painted";
        GraphicsPath* stored = big.item->GetItemPath();
        ASSERT_GE(stored->GetPointCount(), INT(points.size()));
        std::vector<PointF> kept(size_t(stored->GetPointCount()));
        stored->GetPathPoints(kept.data(), INT(kept.size()));
        int moved = 0;
        for (size_t i = 0; i < points.size(); ++i)
            moved += !kept[i].Equals(points[i]);
        EXPECT_EQ(moved, 0);
    }
}

// The reviewers' railroad (in the plain and the station style) and travel route of 100,000
// points drawn at zoom 20: the strokes paint what those of a zigzag of 1,500 points paint, within
// two pixels, all but 0.5 % of it.
TEST(DenseOutlines, AHundredThousandPointZigzagRouteIsDrawnAtZoom20)
{
    NoServices services;
    const std::vector<PointF> points = Zigzag(100000);
    struct Case {
        Kind kind;
        int railroadStyle;
    };
    for (const Case c : {Case{Kind::Railroad, -1}, Case{Kind::Railroad, RAILROAD_STYLE_SUBWAY}, Case{Kind::Route, -1}}) {
        SCOPED_TRACE(testing::Message() << Name(c.kind) << " style " << c.railroadStyle);
        Made big(c.kind, points, c.railroadStyle);
        Made small(c.kind, Zigzag(1500), c.railroadStyle);
        // the ring's upper left quarter, as a window of the view shows it
        std::unique_ptr<Bitmap> drawn = DrawnAt(big.item.get(), 20.0, 1200, 1200);
        std::unique_ptr<Bitmap> expected = DrawnAt(small.item.get(), 20.0, 1200, 1200);
        const std::unique_ptr<Bitmap> paint = Footprint(drawn.get()), wanted = Footprint(expected.get());
        Color band;
        paint->GetPixel(int(kCentre * 20), int((kCentre - 30) * 20), &band);
        EXPECT_GT(int(band.GetA()), 0) << "the zigzag is drawn";
        const int size = 1200 * 1200;
        const int unpainted = Unmatched(paint.get(), wanted.get(), 0, 0, 2);
        const int overpainted = Unmatched(wanted.get(), paint.get(), 0, 0, 2);
        EXPECT_LE(unpainted * 200, size) << unpainted << " of " << size;
        EXPECT_LE(overpainted * 200, size) << overpainted << " of " << size;
    }
}
