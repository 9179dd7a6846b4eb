// The river item: width lists in step with the figures, records, bounds, delta fans, the built
// outline and its ends, drawing and vector export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "archive/AppServices.h"
#include "io/SvgGraphics.h"
#include "items/ItemTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;
using areatest::Near;
using areatest::ParentServices;
using areatest::PixelOf;
using areatest::Slot;

namespace {

int Figures(CRiverItem& r) { return itemfigures::CountFigures(r.GetItemPath()); }
int ClickFigures(CRiverItem& r) { return itemfigures::CountFigures(r.GetItemClickPath()); }

// A river of straight segments, one per pair of points, with the widths given.
void Segments(CRiverItem& r, const std::vector<std::pair<PointF, PointF>>& lines, std::vector<int> starts,
              std::vector<int> ends)
{
    for (const auto& l : lines) {
        r.GetItemPath()->StartFigure();
        r.GetItemPath()->AddLine(l.first, l.second);
        r.GetItemClickPath()->StartFigure();
        r.GetItemClickPath()->AddLine(l.first, l.second);
    }
    r.startWidths = std::move(starts);
    r.endWidths = std::move(ends);
}

// A plain look: opaque fill, the outline and shore lines as asked.
void Look(CRiverProperties& p, bool outline, bool shore)
{
    p.m_fill.Set(true, 100, Color(0xFF0000FF), OUTLINE_STYLE_SOLID);
    p.m_outline.Set(outline, 2, OUTLINE_STYLE_SOLID, Color(0xFF00FF00), 100, wxString(), wxString());
    p.m_texture.SetShow(false);
    p.m_showShorelines = shore;
    p.m_shorelineSize = 1;
    p.m_shorelineOpacity = 100;
    p.m_shorelineColor = Color(0xFFFF0000);
}

// Rows of a column painted in a colour.
int RowsOf(items_test::Canvas& c, int x, int from, int to, ARGB colour)
{
    int n = 0;
    for (int y = from; y < to; ++y)
        n += Near(c.At(x, y), colour, 40) ? 1 : 0;
    return n;
}

} // namespace

TEST(RiverWidths, UniformWidthsReported)
{
    struct Case {
        std::vector<int> starts, ends;
        bool uniform;
    };
    for (const Case& c : {Case{{10, 10}, {4, 6}, false}, Case{{10, 10}, {4, 4}, true}, Case{{10, 12}, {4, 4}, false}}) {
        CRiverItem r;
        Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, c.starts, c.ends);
        EXPECT_EQ(static_cast<CRiverProperties*>(r.GetProperties())->m_uniformSize, c.uniform);
    }
    // A selected segment reports its own widths.
    CRiverItem r;
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, {10, 12}, {4, 6});
    r.selectedSegment = 1;
    auto* p = static_cast<CRiverProperties*>(r.GetProperties());
    EXPECT_TRUE(p->m_uniformSize);
    EXPECT_EQ(p->m_size, 12);
    EXPECT_EQ(p->m_endSize, 6);
}

TEST(RiverWidths, DeletingASegmentKeepsTheFourListsInStep)
{
    CRiverItem r;
    Slot slot;
    r.AssignRenderBitmap(&slot.bitmap);
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}, {PointF(0, 40), PointF(50, 40)}},
             {1, 2, 3}, {4, 5, 6});
    r.selectedSegment = 1;
    r.DeleteSegmentSelected();
    EXPECT_EQ(Figures(r), 2);
    EXPECT_EQ(ClickFigures(r), 2);
    EXPECT_EQ(r.startWidths, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.endWidths, (std::vector<int>{4, 6}));
    EXPECT_EQ(r.GetSelectedSegment(), -1);
    // The only segment stays.
    CRiverItem one;
    Segments(one, {{PointF(0, 0), PointF(50, 0)}}, {7}, {8});
    one.selectedSegment = 0;
    one.DeleteSegmentSelected();
    EXPECT_EQ(Figures(one), 1);
    EXPECT_EQ(one.startWidths.size(), 1u);
}

TEST(RiverWidths, BoundsGrowByTheWidestWidthAndHalfTheOutline)
{
    CRiverItem r;
    Segments(r, {{PointF(100, 100), PointF(300, 100)}}, {10}, {6});
    r.properties.m_outline.SetSize(2);
    const RectF b = r.GetBounds(false);
    EXPECT_EQ(b.X, 89);
    EXPECT_EQ(b.Y, 89);
    EXPECT_EQ(b.Width, 222);
    EXPECT_EQ(b.Height, 22);
    EXPECT_EQ(r.GetPenWidth(), 12.0);
}

TEST(RiverRecords, WaterRecordsTakeFillOutlineTexturesAndLocksRefuseAll)
{
    CRiverItem r;
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, {10, 12}, {4, 6});
    CLakeProperties water;
    water.m_fill.SetColor(Color(0xFF112233));
    water.m_outline.SetSize(5);
    water.m_shoreEdge.SetLevel(7);
    water.m_name.SetName("Lake");
    const int shoreSize = r.properties.m_shorelineSize;
    EXPECT_TRUE(r.SetProperties(&water));
    EXPECT_EQ(r.properties.m_fill.GetColor().GetValue() & 0xFFFFFFu, 0x112233u);
    EXPECT_EQ(r.properties.m_outline.GetSize(), 5);
    EXPECT_EQ(r.properties.m_shorelineSize, shoreSize);
    EXPECT_NE(r.properties.m_name.GetName(), "Lake");
    EXPECT_EQ(r.startWidths, (std::vector<int>{10, 12}));
    EXPECT_EQ(r.endWidths, (std::vector<int>{4, 6}));

    CRiverProperties same = r.properties;
    EXPECT_FALSE(r.SetProperties(&same));
    r.propertiesLocked = true;
    water.m_fill.SetColor(Color(0xFF445566));
    CRiverProperties other = r.properties;
    other.m_fill.SetColor(Color(0xFF445566));
    EXPECT_FALSE(r.SetProperties(&water));
    EXPECT_FALSE(r.SetProperties(&other));
    EXPECT_EQ(r.properties.m_fill.GetColor().GetValue() & 0xFFFFFFu, 0x112233u);
    CRegionProperties region;
    r.propertiesLocked = false;
    EXPECT_FALSE(r.SetProperties(&region));
}

TEST(RiverRecords, OwnRecordWidthsBySelection)
{
    CRiverItem r;
    Slot slot;
    r.AssignRenderBitmap(&slot.bitmap);
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, {10, 12}, {4, 6});
    CRiverProperties p = r.properties;
    p.m_size = 20;
    p.m_endSize = 9;
    r.selectedSegment = 0;
    EXPECT_TRUE(r.SetProperties(&p));
    EXPECT_EQ(r.startWidths, (std::vector<int>{20, 12}));
    EXPECT_EQ(r.endWidths, (std::vector<int>{9, 6}));
    // No selection, several segments: every width whose flag is set.
    r.selectedSegment = -1;
    CRiverProperties q = r.properties;
    q.m_size = 3;
    q.m_endSize = 2;
    q.m_flags &= ~static_cast<unsigned long long>(CRiverProperties::FLAG_END_SIZE);
    EXPECT_TRUE(r.SetProperties(&q));
    EXPECT_EQ(r.startWidths, (std::vector<int>{3, 3}));
    EXPECT_EQ(r.endWidths, (std::vector<int>{9, 6}));
}

TEST(RiverDelta, FansOfTwoThreeAndFiveBranches)
{
    struct Case {
        int branches;
        int figures;
        std::vector<int> widths;  // sorted: each level two thirds of the one above (5 = 2 + 3)
    };
    for (const Case& c : {Case{2, 2, {4, 4}}, Case{3, 4, {2, 2, 4, 4}}, Case{5, 8, {1, 1, 2, 2, 2, 2, 4, 4}}}) {
        CRiverItem r;
        r.toolSettings.m_Branches = c.branches;
        r.toolSettings.PenType = PEN_FRACTAL;
        r.properties.m_endSize = 6;
        r.startWidths.clear();
        r.endWidths.clear();
        GraphicsPath parent;
        parent.AddLine(PointF(0, 200), PointF(400, 200));
        GraphicsPath centre, clicks;
        std::vector<int> starts, ends;
        r.AddDeltaToPath(&parent, &centre, &clicks, &starts, &ends, PointF(200, 50), PointF(200, 200), false);
        EXPECT_EQ(itemfigures::CountFigures(&centre), c.figures) << c.branches;
        EXPECT_EQ(itemfigures::CountFigures(&clicks), c.figures) << c.branches;
        std::sort(starts.begin(), starts.end());
        std::sort(ends.begin(), ends.end());
        EXPECT_EQ(starts, c.widths) << c.branches;
        EXPECT_EQ(ends, c.widths) << c.branches;
        // Every branch end lies on the parent or on another branch: the first branch leaves the apex.
        EXPECT_EQ(itemfigures::ReadFigures(&centre).front().points.front().X, 200.0f);
    }
    // Width 1 stays 1; a fan from the parent runs from the parent to the apex.
    CRiverItem r;
    r.properties.m_endSize = 1;
    GraphicsPath parent;
    parent.AddLine(PointF(0, 200), PointF(400, 200));
    GraphicsPath centre;
    std::vector<int> starts, ends;
    r.AddDeltaToPath(&parent, &centre, nullptr, &starts, &ends, PointF(200, 50), PointF(200, 200), true);
    EXPECT_EQ(starts, (std::vector<int>{1, 1}));
    const auto figs = itemfigures::ReadFigures(&centre);
    ASSERT_EQ(figs.size(), 2u);
    EXPECT_EQ(figs[0].points.back().Y, 50.0f);
    EXPECT_EQ(figs[0].points.front().Y, 200.0f);
    // An anchor away from every parent figure builds nothing.
    GraphicsPath none;
    r.AddDeltaToPath(&parent, &none, nullptr, &starts, &ends, PointF(200, 50), PointF(200, 100), true);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(RiverDelta, AddPointCasesAndTheSnappedException)
{
    GraphicsPath parent;
    parent.AddLine(PointF(0, 200), PointF(400, 200));
    auto river = [&]() {
        auto r = std::make_unique<CRiverItem>();
        CRiverToolSettings s;
        s.PenType = PEN_FRACTAL;
        s.m_Delta = true;
        s.m_Branches = 2;
        r->SetToolSettings(&s);
        r->SetRiverDeltaParentPath(&parent);
        return r;
    };
    // a: the first point on the parent: a fan from it, then a new segment.
    {
        auto r = river();
        r->AddPoint(PointF(200, 200));
        r->previewPoint = PointF(200, 50);
        r->AddPoint(PointF(200, 50));
        EXPECT_EQ(Figures(*r), 2);
        EXPECT_EQ(r->startWidths.size(), 3u);  // first entry dropped, 2 branches, the new segment
        EXPECT_EQ(r->endWidths.size(), 3u);
    }
    // b: only the first point off the parent and the preview on it: a fan to the parent.
    {
        auto r = river();
        r->AddPoint(PointF(200, 50));
        r->previewPoint = PointF(200, 200);
        r->AddPoint(PointF(200, 200));
        EXPECT_EQ(Figures(*r), 2);
        EXPECT_EQ(r->startWidths.size(), 2u);
    }
    // c: several points, the preview on the parent: the fan adds to the widths.
    {
        auto r = river();
        r->AddPoint(PointF(200, 0));
        r->previewPoint = PointF(200, 40);
        r->AddPoint(PointF(200, 40));
        ASSERT_EQ(Figures(*r), 1);
        r->previewPoint = PointF(200, 200);
        r->AddPoint(PointF(200, 200));
        EXPECT_EQ(Figures(*r), 3);
        EXPECT_EQ(r->startWidths.size(), 3u);
    }
    // A second click within half a pixel adds nothing, unless snapped to the landmass.
    {
        CRiverItem r;
        CRiverToolSettings s;
        s.PenType = PEN_LINE;
        r.SetToolSettings(&s);
        r.AddPoint(PointF(10, 10));
        r.AddPoint(PointF(10.4f, 10.5f));
        EXPECT_EQ(r.GetItemPath()->GetPointCount(), 0);
        r.SetLandmassSnapped(true);
        r.AddPoint(PointF(10.4f, 10.5f));
        EXPECT_EQ(r.GetItemPath()->GetPointCount(), 2);
    }
}

TEST(RiverOutline, RoundEndsWithoutAParentAndAnExtendedEndAtTheCoast)
{
    CRiverItem r;
    Segments(r, {{PointF(100, 100), PointF(200, 100)}}, {12}, {12});
    r.properties.m_outline.SetShow(true);
    r.properties.m_outline.SetSize(2);
    r.BuildRiverPath();
    RectF b;
    r.GetRiverOutline()->GetBounds(&b);
    // Width 12 - 1 - 1 = 10: round ends reach 5 beyond each end.
    EXPECT_NEAR(b.X, 95, 0.6);
    EXPECT_NEAR(b.X + b.Width, 205, 0.6);
    EXPECT_NEAR(b.Height, 10, 0.6);
    ASSERT_EQ(r.GetSegmentOutlines().size(), 1u);
    EXPECT_FALSE(r.GetRiverOutline()->IsVisible(PointF(203, 104.5f)));  // a round corner

    // A landmass whose outline runs through the segment's end: that end runs on into the coast.
    ParentServices services;
    CRegionItem land;
    land.properties.m_outline.SetShow(true);
    land.properties.m_outline.SetSize(4);
    land.SetRect(RectF(200, 0, 300, 300));
    services.parent = &land;
    r.BuildRiverPath();
    r.GetRiverOutline()->GetBounds(&b);
    EXPECT_NEAR(b.X, 95, 0.6);                 // the start stays round
    EXPECT_GT(b.X + b.Width, 205.5);           // the end is carried on past the point
    EXPECT_TRUE(r.GetRiverOutline()->IsVisible(PointF(203, 104.5f)));  // square, not round
}

TEST(RiverOutline, NarrowWidthsAndDashedRivers)
{
    CRiverItem r;
    Segments(r, {{PointF(100, 100), PointF(200, 100)}}, {3}, {3});
    r.properties.m_outline.SetShow(true);
    r.properties.m_outline.SetSize(4);
    r.BuildRiverPath();
    RectF b;
    r.GetRiverOutline()->GetBounds(&b);
    EXPECT_NEAR(b.Height, 1, 0.6);  // 3 - 2 - 1 = 0, raised to 1
    // Dashed: constant bands of the start width, the end width plays no part.
    CRiverItem d;
    Segments(d, {{PointF(100, 100), PointF(200, 100)}}, {12}, {30});
    d.properties.m_outline.SetShow(false);
    d.properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    d.BuildRiverPath();
    d.GetRiverOutline()->GetBounds(&b);
    EXPECT_NEAR(b.Height, 11, 1.1);
}

TEST(RiverDrawing, ShoreLinesCentreLinesAndScale)
{
    auto draw = [](int width, double scale, bool outline, bool shore) {
        auto c = std::make_unique<items_test::Canvas>(500, 300);
        CRiverItem r;
        Look(r.properties, outline, shore);
        r.properties.m_fill.SetShow(false);
        Segments(r, {{PointF(50, 100), PointF(200, 100)}}, {width}, {width});
        r.Draw(&c->graphics, false, false, scale);
        return c;
    };
    // Width 20: shore offset 7 (lines 3.5 each side of the centre) and a centre line.
    auto c20 = draw(20, 1.0, false, true);
    EXPECT_TRUE(Near(c20->At(120, 100), 0xFFFF0000, 80));
    EXPECT_GT(RowsOf(*c20, 120, 95, 98, 0xFFFF0000), 0);
    EXPECT_EQ(RowsOf(*c20, 120, 80, 95, 0xFFFF0000), 0);
    // Width 14: no centre line; 15: one.
    EXPECT_EQ(RowsOf(*draw(14, 1.0, false, true), 120, 99, 101, 0xFFFF0000), 0);
    EXPECT_GT(RowsOf(*draw(15, 1.0, false, true), 120, 99, 101, 0xFFFF0000), 0);
    // Scale 2 doubles the outline pen but not the shore pen.
    const int outline1 = RowsOf(*draw(20, 1.0, true, false), 120, 80, 100, 0xFF00FF00);
    const int outline2 = RowsOf(*draw(20, 2.0, true, false), 240, 160, 200, 0xFF00FF00);
    EXPECT_NEAR(outline2, 2 * outline1, 1);
    const int shore1 = RowsOf(*draw(40, 1.0, false, true), 120, 80, 99, 0xFFFF0000);
    const int shore2 = RowsOf(*draw(40, 2.0, false, true), 240, 160, 198, 0xFFFF0000);
    EXPECT_NEAR(shore2, shore1, 1);
}

TEST(RiverDrawing, SvgWritesOnePathPerSegmentAtItsStartWidth)
{
    CRiverItem r;
    Look(r.properties, true, true);
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, {7, 9}, {3, 3});
    SvgGraphics svg(200, 200);
    r.Draw(&svg, 2.0);
    EXPECT_EQ(svg.GetPathCount(), 2);
    const std::string& body = svg.Body();
    EXPECT_NE(body.find(SvgGraphics::attribute("stroke-width", 14.0f)), std::string::npos);
    EXPECT_NE(body.find(SvgGraphics::attribute("stroke-width", 18.0f)), std::string::npos);
    EXPECT_NE(body.find("100"), std::string::npos);  // scaled by 2
}

TEST(RiverDrawing, AFullDrawingOfAMapRiverRebuildsItsOutline)
{
    CRiverItem r;
    Slot slot;
    r.AssignRenderBitmap(&slot.bitmap);
    Look(r.properties, true, false);
    Segments(r, {{PointF(50, 100), PointF(200, 100)}}, {10}, {10});
    items_test::Canvas c(300, 200);
    r.WriteAppData().m_bDragging = true;
    r.Draw(&c.graphics, false, false, 1.0);
    EXPECT_EQ(r.GetRiverOutline()->GetPointCount(), 0);
    EXPECT_EQ(c.At(100, 104) >> 24, 0u);        // only the thin centre line
    EXPECT_NE(c.At(100, 100) >> 24, 0u);
    r.WriteAppData().m_bDragging = false;
    r.Draw(&c.graphics, false, false, 1.0);
    EXPECT_GT(r.GetRiverOutline()->GetPointCount(), 0);
    EXPECT_TRUE(Near(c.At(100, 101), 0xFF0000FF, 10));
}

TEST(RiverDrawing, ThePreviewShowsTheFanWhenThePointerIsOnTheDeltaParent)
{
    GraphicsPath parent;
    parent.AddLine(PointF(0, 200), PointF(400, 200));
    auto preview = [&](bool delta) {
        auto c = std::make_unique<items_test::Canvas>(450, 300);
        CRiverItem r;
        Look(r.properties, false, false);
        r.properties.m_size = r.properties.m_endSize = 20;
        r.Reset();
        CRiverToolSettings s;
        s.PenType = PEN_FRACTAL;
        s.m_Delta = delta;
        r.SetToolSettings(&s);
        r.SetRiverDeltaParentPath(&parent);
        // The fractal pen draws from the process's random numbers: the same ones for every run,
        // whatever ran before.
        std::srand(1);
        r.AddPoint(PointF(200, 150));
        r.previewPoint = PointF(200, 200);
        r.Draw(&c->graphics, true, false, 1.0);
        EXPECT_GT(r.GetPreviewBounds(false).Width, 0.0f);
        return c;
    };
    EXPECT_TRUE(Near(preview(false)->At(200, 180), 0xFF0000FF, 10));  // the segment to the pointer
    auto fan = preview(true);
    EXPECT_EQ(fan->At(200, 180) >> 24, 0u);                           // two branches spread instead
    EXPECT_TRUE(Near(fan->At(200, 152), 0xFF0000FF, 10));
}

TEST(RiverPoints, AutoSegmentFreehandAndNewSegments)
{
    // Auto Segment: a chord of 250 is cut into 3 pieces, one of exactly 100 into 1.
    for (const auto& [length, pieces] : {std::pair{250.0f, 3}, std::pair{100.0f, 1}}) {
        CRiverItem r;
        CRiverToolSettings s;
        s.PenType = PEN_FRACTAL;
        s.AutoSegment = true;
        s.FractalFactor = 0;  // straight pieces
        r.SetToolSettings(&s);
        r.AddPoint(PointF(0, 0));
        r.AddPoint(PointF(length, 0));
        std::vector<PointF> pts = itemtest::Points(r.GetItemPath());
        int ends = 0;
        for (const PointF& p : pts)
            for (int k = 1; k <= pieces; ++k)
                ends += std::fabs(p.X - length * k / pieces) < 0.01f && std::fabs(p.Y) < 0.01f ? 1 : 0;
        EXPECT_GE(ends, pieces) << length;
        EXPECT_EQ(itemfigures::CountFigures(r.GetItemClickPath()), 1);
    }
    // Freehand: four samples after the first point make the first curve.
    CRiverItem f;
    CRiverToolSettings s;
    s.PenType = PEN_FREEHAND;
    f.SetToolSettings(&s);
    f.AddPoint(PointF(0, 0));
    for (int i = 1; i <= 3; ++i)
        f.AddPoint(PointF(10.0f * i, 5));
    EXPECT_EQ(f.GetItemPath()->GetPointCount(), 0);
    f.AddPoint(PointF(40, 5));
    EXPECT_EQ(f.GetItemPath()->GetPointCount(), 4);
    // A new segment adds one entry to each list.
    f.NewPath();
    EXPECT_EQ(f.startWidths.size(), 2u);
    EXPECT_EQ(f.endWidths.size(), 2u);
}

TEST(RiverOutline, MatchesTheDistanceToTheCentreLineOverRandomRivers)
{
    // Constant widths and round ends: a point is water when it lies within half the offset width
    // of some segment's centre line. Points within a pixel of that edge are not judged.
    std::mt19937 rng(41);
    std::uniform_real_distribution<float> coord(20, 280);
    std::uniform_int_distribution<int> width(4, 30);
    auto distance = [](PointF p, PointF a, PointF b) {
        const double dx = b.X - a.X, dy = b.Y - a.Y, len = dx * dx + dy * dy;
        double t = len > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
    };
    for (int trial = 0; trial < 20; ++trial) {
        CRiverItem r;
        r.properties.m_outline.SetShow(false);
        const int segments = 1 + trial % 3;
        std::vector<std::vector<PointF>> lines;
        r.startWidths.clear();
        r.endWidths.clear();
        for (int s = 0; s < segments; ++s) {
            std::vector<PointF> pts;
            for (int k = 0; k < 3; ++k)
                pts.emplace_back(coord(rng), coord(rng));
            if (trial == 0)
                pts[1] = pts[0];  // a repeated point
            r.GetItemPath()->StartFigure();
            r.GetItemPath()->AddLines(pts.data(), 3);
            r.GetItemClickPath()->StartFigure();
            r.GetItemClickPath()->AddLines(pts.data(), 3);
            const int w = width(rng);
            r.startWidths.push_back(w);
            r.endWidths.push_back(w);
            lines.push_back(pts);
        }
        r.BuildRiverPath();
        int judged = 0;
        for (int i = 0; i < 400; ++i) {
            const PointF p(coord(rng), coord(rng));
            bool inside = false, nearEdge = false;
            for (size_t s = 0; s < lines.size(); ++s) {
                const double half = (r.startWidths[s] - 1) / 2.0;
                double d = 1e9;
                for (int k = 0; k + 1 < 3; ++k)
                    d = std::min(d, distance(p, lines[s][static_cast<size_t>(k)], lines[s][static_cast<size_t>(k) + 1]));
                inside = inside || d < half - 1.0;
                nearEdge = nearEdge || std::fabs(d - half) <= 1.0;
            }
            if (nearEdge && !inside)
                continue;
            ++judged;
            EXPECT_EQ(r.GetRiverOutline()->IsVisible(p) != FALSE, inside)
                << "trial " << trial << " point " << p.X << "," << p.Y;
        }
        EXPECT_GT(judged, 300);
    }
}

TEST(RiverPoints, TheToolRecordStartsFromTheRiverToolsDefaultsAndTravelsWhole)
{
    const CRiverToolSettings s;
    EXPECT_EQ(s.PenType, PEN_FRACTAL);
    EXPECT_FALSE(s.m_Delta);
    EXPECT_EQ(s.m_Branches, 2);
    EXPECT_EQ(s.FractalAmplitude, 5);
    EXPECT_EQ(s.FractalFactor, 3);
    EXPECT_TRUE(s.AutoAmplitude);
    EXPECT_TRUE(s.Merge);
    EXPECT_EQ(s.FractalTension, static_cast<double>(0.8f));
    EXPECT_EQ(s.ShapeKind, 3);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_FALSE(s.FixedSize);
    EXPECT_EQ(s.FixedWidth, 100);
    EXPECT_EQ(s.DrawMode, 0);
    // The item takes the delta fields with the rest.
    CRiverToolSettings delta = s;
    delta.m_Delta = true;
    delta.m_Branches = 7;
    CRiverItem r;
    r.SetToolSettings(&delta);
    EXPECT_TRUE(r.toolSettings.m_Delta);
    EXPECT_EQ(r.toolSettings.m_Branches, 7);
}
