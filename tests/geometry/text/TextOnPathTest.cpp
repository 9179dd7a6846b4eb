// Text laid out along paths: advances, positions and turns of the glyphs along straight and
// curved paths, alignment and position, repeats, caret lines, character hit tests, copies, and
// the guarded ends of the point list. Geometry only: glyph shapes are the library's.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "geometry/text/TextOnPath.h"

using namespace Gdiplus;

namespace {

constexpr double kSize = 12.0; // em size of the layouts below (points, measured at 96 dpi)

struct Layout {
    CTextOnPath text;
    GraphicsPath path;
};

// A layout of text in Arial along the straight line a-b.
std::unique_ptr<Layout> OnLine(const wchar_t* text, TextPathAlign align, PointF a = PointF(10, 50),
                               PointF b = PointF(110, 50), TextPathPosition position = TEXT_PATH_POSITION_ACROSS,
                               double size = 1.0)
{
    auto layout = std::make_unique<Layout>();
    layout->path.AddLine(a, b);
    layout->text.SetText(text);
    layout->text.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), kSize);
    layout->text.SetTextPathAlignTop(align);
    layout->text.SetTextPathPathPosition(position);
    layout->text.BuildTextOnPath(&layout->path, size);
    return layout;
}

RectF Bounds(const GraphicsPath* path)
{
    RectF b;
    path->GetBounds(&b);
    return b;
}

PointF Middle(const LineF& line)
{
    return PointF((line.P1.X + line.P2.X) / 2, (line.P1.Y + line.P2.Y) / 2);
}

// The turn of the text at a caret line, degrees: the line runs from one em above the text's
// baseline direction to one em below it.
double CaretAngle(const LineF& line)
{
    return std::atan2(-(double(line.P2.X) - line.P1.X), double(line.P2.Y) - line.P1.Y) * 180.0 / std::numbers::pi;
}

// Truncated advance of character i, as the layout steps along the points.
int Advance(const CTextOnPath& text, size_t i)
{
    return int(text.GetCharacterBoxes().at(i).Width);
}

void ExpectRectNear(const RectF& expected, const RectF& actual, double tolerance)
{
    EXPECT_NEAR(expected.X, actual.X, tolerance);
    EXPECT_NEAR(expected.Y, actual.Y, tolerance);
    EXPECT_NEAR(expected.Width, actual.Width, tolerance);
    EXPECT_NEAR(expected.Height, actual.Height, tolerance);
}

void ExpectSameLayout(const CTextOnPath& expected, const CTextOnPath& actual, double tolerance)
{
    ASSERT_EQ(expected.GetGlyphPaths().size(), actual.GetGlyphPaths().size());
    ASSERT_EQ(expected.GetCursorLines().size(), actual.GetCursorLines().size());
    for (size_t i = 0; i < expected.GetGlyphPaths().size(); ++i) {
        SCOPED_TRACE(i);
        ExpectRectNear(Bounds(expected.GetGlyphPaths()[i]), Bounds(actual.GetGlyphPaths()[i]), tolerance);
        EXPECT_EQ(expected.GetGlyphPaths()[i]->GetPointCount(), actual.GetGlyphPaths()[i]->GetPointCount());
    }
    for (size_t i = 0; i < expected.GetCursorLines().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected.GetCursorLines()[i].P1.X, actual.GetCursorLines()[i].P1.X, tolerance);
        EXPECT_NEAR(expected.GetCursorLines()[i].P1.Y, actual.GetCursorLines()[i].P1.Y, tolerance);
        EXPECT_NEAR(expected.GetCursorLines()[i].P2.X, actual.GetCursorLines()[i].P2.X, tolerance);
        EXPECT_NEAR(expected.GetCursorLines()[i].P2.Y, actual.GetCursorLines()[i].P2.Y, tolerance);
    }
}

// count points (x = index, y = 0) that end exactly where an inaccessible page begins: a read
// one past the last point faults.
class GuardedPoints
{
public:
    explicit GuardedPoints(int count) : page_(size_t(::sysconf(_SC_PAGESIZE)))
    {
        void* base = ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED || size_t(count) * sizeof(PointF) > page_)
            return;
        base_ = base;
        ::mprotect(static_cast<char*>(base) + page_, page_, PROT_NONE);
        points_ = reinterpret_cast<PointF*>(static_cast<char*>(base) + page_ - size_t(count) * sizeof(PointF));
        for (int i = 0; i < count; ++i)
            new (&points_[i]) PointF(REAL(i), 0.0f);
    }
    ~GuardedPoints()
    {
        if (base_)
            ::munmap(base_, 2 * page_);
    }
    GuardedPoints(const GuardedPoints&) = delete;
    GuardedPoints& operator=(const GuardedPoints&) = delete;
    const PointF* Get() const { return points_; }

private:
    size_t page_;
    void* base_ = nullptr;
    PointF* points_ = nullptr;
};

} // namespace

TEST(TextOnPath, MeasuresAdvancesInPointsAndPlacesEachCharacterWhereThePreviousEnds)
{
    auto l = OnLine(L"AB", TEXT_PATH_ALIGN_START);
    const CTextOnPath& t = l->text;

    // One box per character and one for the sentinel; the advance of Arial's "A" (1366 of 2048
    // units) at 12 points on a 96 dpi surface.
    ASSERT_EQ(3u, t.GetCharacterBoxes().size());
    EXPECT_NEAR(12.0 * 96 / 72 * 1366 / 2048, t.GetCharacterBoxes()[0].Width, 1.0);
    EXPECT_DOUBLE_EQ(double(t.GetCharacterBoxes()[0].Width) + t.GetCharacterBoxes()[1].Width, t.GetTextWidth());

    // Two glyphs (the sentinel's removed) and three caret lines, the last after "B".
    ASSERT_EQ(2u, t.GetGlyphPaths().size());
    ASSERT_EQ(3u, t.GetCursorLines().size());
    const double starts[3] = {10.0, 10.0 + Advance(t, 0), 10.0 + Advance(t, 0) + Advance(t, 1)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LineF& line = t.GetCursorLines()[size_t(i)];
        EXPECT_NEAR(starts[i], Middle(line).X, 0.01);
        EXPECT_NEAR(50.0, Middle(line).Y, 0.01);
        EXPECT_NEAR(50.0 - kSize, line.P1.Y, 0.01);  // one em either side, upright
        EXPECT_NEAR(50.0 + kSize, line.P2.Y, 0.01);
        EXPECT_NEAR(0.0, CaretAngle(line), 0.01);
    }
    // Each glyph starts at its caret (whole units) and straddles the path.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RectF b = Bounds(t.GetGlyphPaths()[size_t(i)]);
        EXPECT_GE(b.X, std::floor(starts[i]) - 0.5);
        EXPECT_LT(b.GetRight(), starts[i] + Advance(t, size_t(i)) + 0.5);
        EXPECT_LT(b.Y, 50.0);
        EXPECT_GT(b.GetBottom(), 50.0);
    }

    // Advances follow the font size.
    CTextOnPath larger = t;
    larger.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), 2 * kSize);
    larger.BuildTextOnPath(&l->path, 1.0);
    EXPECT_NEAR(2 * t.GetTextWidth(), larger.GetTextWidth(), 2.0);
    EXPECT_NEAR(10.0 + Advance(larger, 0), Middle(larger.GetCursorLines()[1]).X, 0.01);
}

TEST(TextOnPath, AlignmentChoosesTheStartPoint)
{
    // 101 points, one per unit from x = 10 to 110.
    struct Case {
        int align;
        size_t glyphs, carets;
    } cases[] = {{0, 2, 3}, {1, 2, 3}, {2, 2, 2}, {7, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        auto l = OnLine(L"AB", TextPathAlign(c.align));
        const CTextOnPath& t = l->text;
        ASSERT_EQ(c.glyphs, t.GetGlyphPaths().size());
        ASSERT_EQ(c.carets, t.GetCursorLines().size());
        const double width = t.GetTextWidth();
        const PointF first = Middle(t.GetCursorLines()[0]);
        const double second = Middle(t.GetCursorLines()[1]).X;
        switch (c.align) {
        case 0:
            EXPECT_NEAR(10.0, first.X, 0.01);
            break;
        case 1:
            EXPECT_NEAR(10.0 + int((101 - width) * 0.5), first.X, 0.01);
            break;
        case 2:
            // The text ends at the path's end: "B" ends one step past the last point.
            EXPECT_NEAR(10.0 + int(101 - width), first.X, 0.01);
            EXPECT_NEAR(10.0 + 101, second + Advance(t, 1), 0.01);
            break;
        default:
            // Any other value starts at the origin, then steps along the points from the start.
            EXPECT_NEAR(0.0, first.X, 0.01);
            EXPECT_NEAR(0.0, first.Y, 0.01);
            EXPECT_NEAR(10.0 + Advance(t, 0), second, 0.01);
            break;
        }
        if (c.align != 7) {
            EXPECT_NEAR(first.X + Advance(t, 0), second, 0.01);
            EXPECT_NEAR(50.0, first.Y, 0.01);
        }
    }
}

TEST(TextOnPath, PositionPutsTheTextAboveAcrossOrBelowThePath)
{
    // Top of the text box at y0 - em, y0 - em / 1.5 and y0 (whole units).
    const RectF below = Bounds(OnLine(L"AB", TEXT_PATH_ALIGN_START, PointF(10, 50), PointF(110, 50),
                                      TEXT_PATH_POSITION_BELOW)->text.GetGlyphPaths()[0]);
    const struct {
        TextPathPosition position;
        double shift;
    } cases[] = {{TEXT_PATH_POSITION_ABOVE, -12}, {TEXT_PATH_POSITION_ACROSS, -8}, {TEXT_PATH_POSITION_BELOW, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        auto l = OnLine(L"AB", TEXT_PATH_ALIGN_START, PointF(10, 50), PointF(110, 50), c.position);
        const RectF b = Bounds(l->text.GetGlyphPaths()[0]);
        EXPECT_NEAR(below.Y + c.shift, b.Y, 0.01);
        EXPECT_NEAR(below.X, b.X, 0.01);
    }
    EXPECT_GT(below.Y, 50.0);  // wholly below the path
    EXPECT_LT(Bounds(OnLine(L"AB", TEXT_PATH_ALIGN_START, PointF(10, 50), PointF(110, 50), TEXT_PATH_POSITION_ABOVE)
                         ->text.GetGlyphPaths()[0])
                  .GetBottom(),
              50.0);  // wholly above it

    // Any other position: glyphs without outlines, caret lines as usual.
    auto none = OnLine(L"AB", TEXT_PATH_ALIGN_START, PointF(10, 50), PointF(110, 50), TextPathPosition(5));
    ASSERT_EQ(2u, none->text.GetGlyphPaths().size());
    for (const GraphicsPath* glyph : none->text.GetGlyphPaths())
        EXPECT_EQ(0, glyph->GetPointCount());
    EXPECT_EQ(3u, none->text.GetCursorLines().size());
    const RectF empty = none->text.GetBounds();
    EXPECT_EQ(0.0f, empty.Width);
    EXPECT_EQ(0.0f, empty.X);
}

TEST(TextOnPath, FlipReadsARightToLeftPathFromItsFarEnd)
{
    auto forwards = OnLine(L"AB", TEXT_PATH_ALIGN_START);
    auto flipped = std::make_unique<Layout>();
    flipped->path.AddLine(PointF(110, 50), PointF(10, 50));
    flipped->text.SetText(L"AB");
    flipped->text.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), kSize);
    flipped->text.SetTextPathAlignTop(TEXT_PATH_ALIGN_START);
    flipped->text.SetPostionFlip(true);
    flipped->text.BuildTextOnPath(&flipped->path, 1.0);
    ExpectSameLayout(forwards->text, flipped->text, 0.05);

    // Without the flip the text follows the path upside down from its start.
    auto upsideDown = OnLine(L"AB", TEXT_PATH_ALIGN_START, PointF(110, 50), PointF(10, 50));
    const CTextOnPath& t = upsideDown->text;
    ASSERT_EQ(2u, t.GetGlyphPaths().size());
    ASSERT_EQ(3u, t.GetCursorLines().size());
    EXPECT_NEAR(110.0, Middle(t.GetCursorLines()[0]).X, 0.01);
    EXPECT_NEAR(110.0 - Advance(t, 0), Middle(t.GetCursorLines()[1]).X, 0.01);
    for (const LineF& line : t.GetCursorLines())
        EXPECT_NEAR(180.0, std::abs(CaretAngle(line)), 0.01);
    const RectF first = Bounds(t.GetGlyphPaths()[0]);
    EXPECT_LE(first.GetRight(), 110.1);  // turned about its start point
    EXPECT_GT(first.Y + first.Height / 2, 50.0);

    // A left-to-right path is never turned round by the flip.
    auto kept = OnLine(L"AB", TEXT_PATH_ALIGN_START);
    kept->text.SetPostionFlip(true);
    kept->text.BuildTextOnPath(&kept->path, 1.0);
    ExpectSameLayout(forwards->text, kept->text, 0.001);
}

TEST(TextOnPath, GlyphsFollowACurvedPath)
{
    // The upper half of a circle of radius 100 about (150, 150), from left to right over the top.
    const PointF centre(150, 150);
    const double radius = 100.0;
    Layout l;
    l.path.AddArc(RectF(50, 50, 200, 200), 180, 180);
    l.text.SetText(L"VELTRANA");
    l.text.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), kSize);
    l.text.SetTextPathAlignTop(TEXT_PATH_ALIGN_CENTER);
    l.text.SetTextPathPathPosition(TEXT_PATH_POSITION_ABOVE);
    l.text.BuildTextOnPath(&l.path, 1.0);
    const CTextOnPath& t = l.text;
    ASSERT_EQ(8u, t.GetGlyphPaths().size());
    ASSERT_EQ(9u, t.GetCursorLines().size());

    // Path points are about 1 unit of arc apart: the half circle of length 314.16 in 314 parts.
    const double spacing = std::numbers::pi * radius / 314.0;
    std::vector<double> angles;  // polar angle of each caret's point
    for (size_t i = 0; i < t.GetCursorLines().size(); ++i) {
        SCOPED_TRACE(i);
        const LineF& line = t.GetCursorLines()[i];
        const PointF m = Middle(line);
        const double rx = double(m.X) - centre.X, ry = double(m.Y) - centre.Y;
        EXPECT_NEAR(radius, std::hypot(rx, ry), 0.05);  // on the path
        angles.push_back(std::atan2(ry, rx));
        // Across the path: the caret runs from outside to inside, along the radius, within the
        // half-character chord's turn.
        const double dx = double(line.P2.X) - line.P1.X, dy = double(line.P2.Y) - line.P1.Y;
        const double off = std::acos(std::clamp(-(dx * rx + dy * ry) / (std::hypot(dx, dy) * radius), -1.0, 1.0));
        EXPECT_LT(off * 180 / std::numbers::pi, 4.0);
    }
    // Consecutive characters are their truncated advance apart along the arc.
    for (size_t i = 1; i < angles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Advance(t, i - 1) * spacing, (angles[i] - angles[i - 1]) * radius, 0.05);
    }
    // Centred: as much arc before the first character as after the last caret (whole steps).
    const double before = (angles.front() + std::numbers::pi) * radius;
    const double after = -angles.back() * radius;
    EXPECT_NEAR(before, after, 1.5);
    // Above the path: every glyph lies outside the circle.
    for (const GraphicsPath* glyph : t.GetGlyphPaths()) {
        const RectF b = Bounds(glyph);
        const double distance = std::hypot(b.X + b.Width / 2 - centre.X, b.Y + b.Height / 2 - centre.Y);
        EXPECT_GT(distance, radius + 1);
        EXPECT_LT(distance, radius + kSize);
    }
}

TEST(TextOnPath, SizeScalesTheLayoutAboutTheOrigin)
{
    auto unit = OnLine(L"Map", TEXT_PATH_ALIGN_CENTER);
    auto scaled = OnLine(L"Map", TEXT_PATH_ALIGN_CENTER, PointF(10, 50), PointF(110, 50), TEXT_PATH_POSITION_ACROSS,
                         2.5);
    EXPECT_DOUBLE_EQ(2.5, scaled->text.GetLayoutSize());
    ASSERT_EQ(unit->text.GetGlyphPaths().size(), scaled->text.GetGlyphPaths().size());
    ASSERT_EQ(unit->text.GetCursorLines().size(), scaled->text.GetCursorLines().size());
    for (size_t i = 0; i < unit->text.GetGlyphPaths().size(); ++i) {
        const RectF a = Bounds(unit->text.GetGlyphPaths()[i]), b = Bounds(scaled->text.GetGlyphPaths()[i]);
        ExpectRectNear(RectF(a.X * 2.5f, a.Y * 2.5f, a.Width * 2.5f, a.Height * 2.5f), b, 0.01);
    }
    for (size_t i = 0; i < unit->text.GetCursorLines().size(); ++i) {
        const LineF& a = unit->text.GetCursorLines()[i];
        const LineF& b = scaled->text.GetCursorLines()[i];
        EXPECT_NEAR(a.P1.X * 2.5, b.P1.X, 0.01);
        EXPECT_NEAR(a.P1.Y * 2.5, b.P1.Y, 0.01);
        EXPECT_NEAR(a.P2.X * 2.5, b.P2.X, 0.01);
        EXPECT_NEAR(a.P2.Y * 2.5, b.P2.Y, 0.01);
    }
}

TEST(TextOnPath, RepeatAfterLengthPlacesOneCopyPer800Units)
{
    // 1,700 units: two copies on the runs of 850 points that start at points 0 and 850; only the
    // second carries the sentinel, whose glyph is removed again.
    auto make = [](double length, bool repeat) {
        auto l = std::make_unique<Layout>();
        l->path.AddLine(PointF(0, 100), PointF(REAL(length), 100));
        l->text.SetText(L"AB");
        l->text.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), kSize);
        l->text.SetTextPathAlignTop(TEXT_PATH_ALIGN_START);
        l->text.SetRepeatAfterLength(repeat);
        l->text.BuildTextOnPath(&l->path, 1.0);
        return l;
    };
    auto twice = make(1700, true);
    const CTextOnPath& t = twice->text;
    ASSERT_EQ(4u, t.GetGlyphPaths().size());
    ASSERT_EQ(5u, t.GetCursorLines().size());
    const double a = Advance(t, 0), b = Advance(t, 1);
    const double expected[5] = {0, a, 850, 850 + a, 850 + a + b};
    for (int i = 0; i < 5; ++i)  // points sampled on one long segment: within a quarter unit
        EXPECT_NEAR(expected[i], Middle(t.GetCursorLines()[size_t(i)]).X, 0.25) << i;

    // Off, or a path shorter than 1,600 units: one copy.
    for (auto [length, repeat] : {std::pair{1700.0, false}, std::pair{1500.0, true}}) {
        auto once = make(length, repeat);
        EXPECT_EQ(2u, once->text.GetGlyphPaths().size());
        EXPECT_EQ(3u, once->text.GetCursorLines().size());
    }
}

TEST(TextOnPath, TextLongerThanThePathLosesCharactersAtTheFarSide)
{
    // 41 points, room for about four of the eight characters.
    const PointF a(10, 50), b(50, 50);
    auto start = OnLine(L"ABCDEFGH", TEXT_PATH_ALIGN_START, a, b);
    const CTextOnPath& s = start->text;
    ASSERT_FALSE(s.GetGlyphPaths().empty());
    EXPECT_LT(s.GetGlyphPaths().size(), 8u);
    EXPECT_EQ(s.GetGlyphPaths().size() + 1, s.GetCursorLines().size());
    EXPECT_NEAR(10.0, Middle(s.GetCursorLines().front()).X, 0.01);
    for (const LineF& line : s.GetCursorLines())
        EXPECT_LT(Middle(line).X, 50.0 + 0.01);

    auto end = OnLine(L"ABCDEFGH", TEXT_PATH_ALIGN_END, a, b);
    const CTextOnPath& e = end->text;
    ASSERT_FALSE(e.GetGlyphPaths().empty());
    EXPECT_LT(e.GetGlyphPaths().size(), 8u);
    EXPECT_EQ(e.GetGlyphPaths().size(), e.GetCursorLines().size());
    EXPECT_GE(Middle(e.GetCursorLines().front()).X, 10.0 - 0.01);
    // The last glyph is "H", ending one step past the last point.
    EXPECT_NEAR(10.0 + 41, Middle(e.GetCursorLines().back()).X + Advance(e, 7), 0.01);
    auto h = OnLine(L"H", TEXT_PATH_ALIGN_START);
    EXPECT_NEAR(Bounds(h->text.GetGlyphPaths()[0]).Width, Bounds(e.GetGlyphPaths().back()).Width, 0.001);
}

TEST(TextOnPath, EmptyTextAndEmptyPaths)
{
    // An empty text lays out only the sentinel: with alignment 0 or 1 its glyph is removed and
    // its caret line stays; with alignment 2 it starts one past the last point (the start point
    // is taken from the last) and is not placed.
    const struct {
        TextPathAlign align;
        size_t carets;
        double x;
    } cases[] = {{TEXT_PATH_ALIGN_START, 1, 10.0}, {TEXT_PATH_ALIGN_CENTER, 1, 10.0 + 50}, {TEXT_PATH_ALIGN_END, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.align));
        auto l = OnLine(L"", c.align);
        EXPECT_TRUE(l->text.GetGlyphPaths().empty());
        EXPECT_EQ(0.0, l->text.GetTextWidth());
        EXPECT_EQ(1u, l->text.GetCharacterBoxes().size());
        ASSERT_EQ(c.carets, l->text.GetCursorLines().size());
        if (c.carets) {
            EXPECT_NEAR(c.x, Middle(l->text.GetCursorLines()[0]).X, 0.01);
        }
        EXPECT_EQ(-1, l->text.GetCharFromPoint(RectF(), PointF(20, 50)));
    }
    {
        // The same start on a list of exactly count points followed by an inaccessible page: the
        // start point one past the last must not be read.
        auto l = OnLine(L"", TEXT_PATH_ALIGN_END);
        const int count = 30;
        GuardedPoints points(count);
        ASSERT_NE(nullptr, points.Get());
        FontFamily family(u"Arial");
        Font font(&family, REAL(kSize), FontStyleRegular, UnitPoint);
        EXPECT_EQ(count, l->text.BuildTextOnPoints(L"", points.Get(), count, &font));
        EXPECT_EQ(count, l->text.BuildTextOnPoints(L"a", points.Get(), count, &font) - Advance(l->text, 0));
        EXPECT_TRUE(l->text.GetGlyphPaths().empty());
        EXPECT_TRUE(l->text.GetCursorLines().empty());
    }

    // No path, a path without points, a path of one point: measured, nothing placed.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        GraphicsPath path;
        if (kind == 2)
            path.AddLine(PointF(5, 5), PointF(5, 5));
        CTextOnPath t;
        t.SetText(L"AB");
        t.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), kSize);
        t.BuildTextOnPath(kind == 0 ? nullptr : &path, 1.0);
        EXPECT_EQ(3u, t.GetCharacterBoxes().size());
        EXPECT_GT(t.GetTextWidth(), 0.0);
        EXPECT_TRUE(t.GetGlyphPaths().empty());
        EXPECT_TRUE(t.GetCursorLines().empty());
        const RectF b = t.GetBounds();
        EXPECT_EQ(0.0f, b.X);
        EXPECT_EQ(0.0f, b.Width);
        EXPECT_EQ(-1, t.GetCharFromPoint(RectF(), PointF(0, 0)));
    }

    // A font size the library refuses measures nothing usable: nothing is placed.
    CTextOnPath zero;
    zero.SetText(L"AB");
    zero.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), 0.0);
    GraphicsPath line;
    line.AddLine(PointF(0, 0), PointF(100, 0));
    zero.BuildTextOnPath(&line, 1.0);
    EXPECT_TRUE(zero.GetGlyphPaths().empty());
    EXPECT_TRUE(zero.GetCursorLines().empty());
}

TEST(TextOnPath, DirectionPointOnePastTheLastPointIsTheLastPoint)
{
    // A character of odd advance w whose middle lies on the last of count = w / 2 + 1 points
    // would take its direction from points[count]; a trap there would turn it steeply.
    CTextOnPath t;
    t.SetText(L"A");
    t.SetTextPathAlignTop(TEXT_PATH_ALIGN_START);
    int w = 0;
    double size = 0;
    for (double s = 10; s < 40 && w % 2 == 0; s += 1) {
        t.SetFont(L"Arial", FontStyleRegular, Color(Color::Black), s);
        t.BuildTextOnPath(nullptr, 1.0);
        w = Advance(t, 0);
        size = s;
    }
    ASSERT_EQ(1, w % 2) << "no size gives an odd advance";
    const int count = w / 2 + 1;
    std::vector<PointF> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(REAL(i), 0.0f);
    points.emplace_back(REAL(count), 1000.0f);  // one past the end

    FontFamily family(u"Arial");
    Font font(&family, REAL(size), FontStyleRegular, UnitPoint);
    EXPECT_EQ(w, t.BuildTextOnPoints(L"A", points.data(), count, &font));
    ASSERT_EQ(1u, t.GetGlyphPaths().size());
    ASSERT_EQ(1u, t.GetCursorLines().size());
    EXPECT_NEAR(0.0, CaretAngle(t.GetCursorLines()[0]), 0.01);
    const RectF b = Bounds(t.GetGlyphPaths()[0]);
    EXPECT_GT(b.Width, b.Height * 0.5);  // upright, not turned by 90 degrees
    EXPECT_LT(b.Height, size);
}

TEST(TextOnPath, CursorLinesByIndex)
{
    auto l = OnLine(L"AB", TEXT_PATH_ALIGN_START);
    const CTextOnPath& t = l->text;
    PointF a, b;
    t.GetCursorLine(nullptr, nullptr, nullptr, 1, &a, &b);
    EXPECT_FLOAT_EQ(t.GetCursorLines()[1].P1.X, a.X);
    EXPECT_FLOAT_EQ(t.GetCursorLines()[1].P2.Y, b.Y);

    Matrix m;
    m.Translate(5, 7);
    m.Scale(2, 2);
    t.GetCursorLine(nullptr, &l->path, &m, 2, &a, &b);
    EXPECT_NEAR(5 + 2 * t.GetCursorLines()[2].P1.X, a.X, 0.001);
    EXPECT_NEAR(7 + 2 * t.GetCursorLines()[2].P1.Y, a.Y, 0.001);
    EXPECT_NEAR(7 + 2 * t.GetCursorLines()[2].P2.Y, b.Y, 0.001);

    // Indexes without a caret line, before or after the list, give (0, 0) untransformed.
    for (int index : {-1, -1000, 3, 100}) {
        SCOPED_TRACE(index);
        a = b = PointF(9, 9);
        t.GetCursorLine(nullptr, nullptr, &m, index, &a, &b);
        EXPECT_EQ(0.0f, a.X);
        EXPECT_EQ(0.0f, a.Y);
        EXPECT_EQ(0.0f, b.X);
        EXPECT_EQ(0.0f, b.Y);
    }
}

TEST(TextOnPath, CharacterUnderAPoint)
{
    auto l = OnLine(L"ABCD", TEXT_PATH_ALIGN_START);
    const CTextOnPath& t = l->text;
    ASSERT_EQ(4u, t.GetGlyphPaths().size());
    const RectF c = Bounds(t.GetGlyphPaths()[2]);
    const REAL midY = c.Y + c.Height / 2;
    const struct {
        PointF p;
        int index;
    } cases[] = {
        {PointF(c.X + c.Width * 0.75f, midY), 3},  // right half of the third glyph
        {PointF(c.X + c.Width * 0.25f, midY), 2},  // left half
        {PointF(500, midY), 4},                    // far right: after the last glyph
        {PointF(-100, midY), 0},                   // far left: before the first
        {PointF(c.X + c.Width / 2, c.Y - 30), 2},  // above the glyph: nearest centre, not past its right
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.index, t.GetCharFromPoint(RectF(), k.p)) << k.p.X << ", " << k.p.Y;

    // At layout size 2 the point is scaled by 2 (empty origin) or moved and divided by 2.
    auto big = OnLine(L"ABCD", TEXT_PATH_ALIGN_START, PointF(10, 50), PointF(110, 50), TEXT_PATH_POSITION_ACROSS, 2.0);
    const RectF c2 = Bounds(big->text.GetGlyphPaths()[2]);
    const PointF right(c2.X + c2.Width * 0.75f, c2.Y + c2.Height / 2);
    EXPECT_EQ(3, big->text.GetCharFromPoint(RectF(), PointF(right.X / 2, right.Y / 2)));
    EXPECT_EQ(3, big->text.GetCharFromPoint(RectF(30, 40, 10, 10), PointF(30 + right.X * 2, 40 + right.Y * 2)));
}

TEST(TextOnPath, BoundsPathsAndTransformsOfTheGlyphs)
{
    // A space has an empty glyph: the bounds start at the first glyph with a width and skip it.
    auto l = OnLine(L" A B", TEXT_PATH_ALIGN_START);
    CTextOnPath& t = l->text;
    ASSERT_EQ(4u, t.GetGlyphPaths().size());
    EXPECT_EQ(0, t.GetGlyphPaths()[0]->GetPointCount());
    RectF expected;
    RectF::Union(expected, Bounds(t.GetGlyphPaths()[1]), Bounds(t.GetGlyphPaths()[3]));
    ExpectRectNear(expected, t.GetBounds(), 0.001);

    // All glyphs as separate figures of one path.
    GraphicsPath all;
    all.AddLine(PointF(0, 0), PointF(1, 0));
    t.GetTextPath(&all);
    INT points = 2;
    for (const GraphicsPath* glyph : t.GetGlyphPaths())
        points += glyph->GetPointCount();
    EXPECT_EQ(points, all.GetPointCount());
    RectF joined;
    RectF::Union(joined, expected, RectF(0, 0, 1, 0));
    ExpectRectNear(joined, Bounds(&all), 0.001);

    // A transform moves the glyphs only.
    const std::vector<LineF> carets = t.GetCursorLines();
    Matrix move;
    move.Translate(100, 20);
    t.TransformTextPath(&move);
    t.TransformTextPath(nullptr);
    ExpectRectNear(RectF(expected.X + 100, expected.Y + 20, expected.Width, expected.Height), t.GetBounds(), 0.001);
    ASSERT_EQ(carets.size(), t.GetCursorLines().size());
    for (size_t i = 0; i < carets.size(); ++i)
        EXPECT_EQ(carets[i].P1.X, t.GetCursorLines()[i].P1.X);
}

TEST(TextOnPath, CopiesOwnTheirGlyphs)
{
    auto source = OnLine(L"AB", TEXT_PATH_ALIGN_START);
    auto target = OnLine(L"XYZW", TEXT_PATH_ALIGN_CENTER, PointF(0, 0), PointF(200, 90));
    ASSERT_EQ(4u, target->text.GetGlyphPaths().size());
    target->text = source->text;
    EXPECT_EQ(source->text.GetText(), target->text.GetText());
    EXPECT_EQ(source->text.GetTextWidth(), target->text.GetTextWidth());
    EXPECT_EQ(source->text.GetCharacterBoxes().size(), target->text.GetCharacterBoxes().size());
    ExpectSameLayout(source->text, target->text, 0.0);
    // The settings travel too: laid out again, the copy gives the source's layout.
    target->text.BuildTextOnPath(&source->path, 1.0);
    ExpectSameLayout(source->text, target->text, 0.0);

    // Independent glyphs.
    Matrix move;
    move.Translate(40, 0);
    const RectF before = target->text.GetBounds();
    source->text.TransformTextPath(&move);
    ExpectRectNear(before, target->text.GetBounds(), 0.0);

    CTextOnPath copy(source->text);
    ExpectSameLayout(source->text, copy, 0.0);
    EXPECT_NE(source->text.GetGlyphPaths()[0], copy.GetGlyphPaths()[0]);

    CTextOnPath& self = copy;
    copy = self;
    ExpectSameLayout(source->text, copy, 0.0);

    copy.Reset();
    EXPECT_TRUE(copy.GetText().empty());
    EXPECT_TRUE(copy.GetGlyphPaths().empty());
    EXPECT_TRUE(copy.GetCursorLines().empty());
    EXPECT_TRUE(copy.GetCharacterBoxes().empty());
    EXPECT_EQ(2u, source->text.GetGlyphPaths().size());
}

TEST(TextOnPath, FontStyleAndCharactersAboveTheBasicPlane)
{
    CTextOnPath t;
    t.SetFont(L"Liberation Sans", FontStyleBold, Color(Color::Red), 12.0);
    EXPECT_EQ(int(FontStyleBold), t.GetFontStyle());
    EXPECT_EQ(12.0, t.GetFontSize());
    EXPECT_EQ(wxString(L"Liberation Sans"), t.GetFaceName());
    t.SetText(L"AAAA");
    t.BuildTextOnPath(nullptr, 1.0);
    const double bold = t.GetTextWidth();
    t.SetFont(L"Liberation Sans", FontStyleRegular, Color(Color::Red), 12.0);
    t.BuildTextOnPath(nullptr, 1.0);
    EXPECT_GT(bold, t.GetTextWidth());  // the style is used for measuring
    t.SetFont(L"No Such Family Xyzzy", FontStyleItalic, Color(Color::Red), 12.0);
    EXPECT_EQ(int(FontStyleItalic), t.GetFontStyle());

    // One box, glyph and caret per character, though it takes two code units.
    auto l = OnLine(L"A\U0001F5FAB", TEXT_PATH_ALIGN_START);
    EXPECT_EQ(4u, l->text.GetCharacterBoxes().size());
    EXPECT_EQ(3u, l->text.GetGlyphPaths().size());
    ASSERT_EQ(4u, l->text.GetCursorLines().size());
    EXPECT_GT(l->text.GetCharacterBoxes()[1].Width, 0.0f);
    EXPECT_NEAR(Middle(l->text.GetCursorLines()[1]).X + Advance(l->text, 1), Middle(l->text.GetCursorLines()[2]).X,
                0.01);
}

TEST(TextOnPath, DrawFillsAndOutlinesTheGlyphsWhereTheMatrixPutsThem)
{
    auto l = OnLine(L"MAP", TEXT_PATH_ALIGN_START, PointF(10, 40), PointF(110, 40));
    CTextOnPath& t = l->text;
    t.SetFont(L"Arial", FontStyleRegular, Color(0xFF0000FF), kSize);
    t.BuildTextOnPath(&l->path, 1.0);
    const RectF glyphs = t.GetBounds();

    auto count = [](Bitmap& bitmap, const Rect& r, ARGB want) {
        int n = 0;
        for (INT y = std::max(0, r.Y); y < std::min<INT>(INT(bitmap.GetHeight()), r.GetBottom()); ++y)
            for (INT x = std::max(0, r.X); x < std::min<INT>(INT(bitmap.GetWidth()), r.GetRight()); ++x) {
                Color c;
                bitmap.GetPixel(x, y, &c);
                n += (c.GetValue() & 0x00FFFFFF) == (want & 0x00FFFFFF) && c.GetAlpha() > 128;
            }
        return n;
    };
    Matrix move;
    move.Translate(60, 30);
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline);
        // The glyphs' bounds moved, with room for anti-aliasing and for the outline pen (3 wide,
        // mitred corners reach up to 10 half widths out).
        const INT margin = outline ? 16 : 2;
        const Rect moved(INT(glyphs.X) + 60 - margin, INT(glyphs.Y) + 30 - margin, INT(glyphs.Width) + 2 * margin + 2,
                         INT(glyphs.Height) + 2 * margin + 2);
        t.SetOutlineParameters(outline, Color(0xFFFF0000), 1.5);
        Bitmap bitmap(200, 120, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        g.Clear(Color(0));
        t.DrawTextOnPath(&g, &move, 2.0);
        const int blue = count(bitmap, moved, 0xFF0000FF), red = count(bitmap, moved, 0xFFFF0000);
        if (!outline) {
            EXPECT_GT(blue, 20);
        }
        EXPECT_EQ(outline, red > 0) << red;
        // Nothing outside the moved glyphs.
        int elsewhere = 0;
        for (INT y = 0; y < 120; ++y)
            for (INT x = 0; x < 200; ++x) {
                Color c;
                bitmap.GetPixel(x, y, &c);
                elsewhere += c.GetAlpha() != 0 && !moved.Contains(x, y);
            }
        EXPECT_EQ(0, elsewhere);
    }
    // Nothing to draw, or no graphics: no effect, no fault.
    CTextOnPath empty;
    Bitmap bitmap(10, 10, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.Clear(Color(0));
    empty.DrawTextOnPath(&g, nullptr, 1.0);
    t.DrawTextOnPath(nullptr, nullptr, 1.0);
    Color c;
    bitmap.GetPixel(5, 5, &c);
    EXPECT_EQ(0u, c.GetValue());
}

// A layout along no points (a point label's) measures its boxes only when they are asked for,
// with the text and font it was laid out with: its boxes and width are, bit for bit, those of
// the same text laid out along a path, for seeded texts (empty, line feeds, blanks, characters
// above the basic plane), faces (a missing one too), sizes and styles; also when the font
// changes before they are asked for, in a copy made before, after a reset, and for text placed
// on points after it.
TEST(TextOnPath, BoxesOfALayoutAlongNoPointsAreThoseAlongAPath)
{
    const wchar_t* const texts[] = {L"Portsalt", L"", L"Grey\nSound", L"  a  b ", L"x\U0001D400y", L"W"};
    const wchar_t* const faces[] = {L"DejaVu Sans", L"Liberation Serif", L"No Such Face"};
    GraphicsPath along;
    along.AddLine(PointF(0, 40), PointF(2000, 40));
    GraphicsPath none;
    const std::vector<PointF> points{PointF(0, 0), PointF(100, 0), PointF(200, 0)};
    const auto same = [](const std::vector<RectF>& a, const std::vector<RectF>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RectF)) == 0);
    };
    int measured = 0;
    for (int i = 0; i < 36; ++i) {
        const wchar_t* text = texts[i % 6];
        const wchar_t* face = faces[i % 3];
        const double size = 6.0 + (i * 7) % 40 + 0.5 * (i % 2);
        const int style = (i / 6) % 4;
        CTextOnPath eager, lazy;
        for (CTextOnPath* t : {&eager, &lazy}) {
            t->SetText(text);
            t->SetFont(face, style, Color(Color::Black), size);
        }
        eager.BuildTextOnPath(&along, 1.0);
        lazy.BuildTextOnPath(i % 4 == 0 ? nullptr : &none, 1.0);
        EXPECT_TRUE(lazy.GetGlyphPaths().empty());
        EXPECT_TRUE(lazy.GetCursorLines().empty());
        const CTextOnPath copy(lazy);
        CTextOnPath reset(lazy);
        // Changes after the layout do not reach its boxes.
        lazy.SetText(L"other");
        lazy.SetFont(L"DejaVu Sans Mono", FontStyleBold, Color(Color::Black), size * 2 + 3);
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(eager.GetCharacterBoxes(), lazy.GetCharacterBoxes()));
        EXPECT_EQ(eager.GetTextWidth(), lazy.GetTextWidth());
        EXPECT_TRUE(same(eager.GetCharacterBoxes(), copy.GetCharacterBoxes()));
        EXPECT_EQ(eager.GetTextWidth(), copy.GetTextWidth());
        reset.Reset();
        EXPECT_TRUE(reset.GetCharacterBoxes().empty());
        EXPECT_EQ(eager.GetTextWidth(), reset.GetTextWidth()) << "the width outlives a reset";
        // Placing on points uses the boxes of the last layout.
        CTextOnPath placedEager(eager), placedLazy;
        placedLazy.SetText(text);
        placedLazy.SetFont(face, style, Color(Color::Black), size);
        placedLazy.BuildTextOnPath(&none, 1.0);
        const std::u16string f16(face, face + std::wcslen(face));
        FontFamily family(reinterpret_cast<const WCHAR*>(f16.c_str()));
        Font font(&family, REAL(size), style, UnitPoint);
        EXPECT_EQ(placedEager.BuildTextOnPoints(text, points.data(), int(points.size()), &font),
                  placedLazy.BuildTextOnPoints(text, points.data(), int(points.size()), &font));
        // the eager copy keeps the lines of its path and appends the new ones
        const size_t kept = eager.GetCursorLines().size();
        ASSERT_EQ(placedEager.GetCursorLines().size() - kept, placedLazy.GetCursorLines().size());
        for (size_t j = 0; j < placedLazy.GetCursorLines().size(); ++j) {
            EXPECT_EQ(placedEager.GetCursorLines()[kept + j].P1.X, placedLazy.GetCursorLines()[j].P1.X);
            EXPECT_EQ(placedEager.GetCursorLines()[kept + j].P2.Y, placedLazy.GetCursorLines()[j].P2.Y);
        }
        measured += eager.GetCharacterBoxes().size() > 1 ? 1 : 0;
    }
    EXPECT_GT(measured, 20);
}
