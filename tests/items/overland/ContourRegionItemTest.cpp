// The contour region: rings by the three spacings, when they are rebuilt, its records, and the
// drawing of bands and lines.
#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/ItemTestSupport.h"
#include "items/overland/ClosedAreaTestSupport.h"

using namespace Gdiplus;
using areatest::Alpha;
using areatest::Canvas;
using areatest::Near;
using areatest::Rgb;
using areatest::Slot;

namespace {

// Index 0 belongs to the outline ring and the outer band, index 1 to the ring and the band inside
// it. The four colours lie far apart, so a pixel within the small tolerances used below can match
// just one of them.
constexpr ARGB kShade0 = 0xFF2040C0, kShade1 = 0xFFC04020, kLine0 = 0xFF00FF00, kLine1 = 0xFFFF00FF;

// A circle of radius 100 about (150, 150) with plain looks: no outline, fill, texture or soft
// edges; lines 4 px wide; the given levels, spacing and contour type.
struct Hill {
    // The levels are passed on as they come, including negative or huge values, so that the ring
    // building has to deal with them. The constructor builds no rings; a test does that through
    // Build or by drawing or rendering the item.
    Hill(int levels, RegionContourSpacing spacing = REGION_CONTOUR_SPACING_EQUAL,
         EdgeType type = EDGE_TYPE_OUTLINE)
    {
        CContourRegionProperties& p = item.properties;
        p.m_outline.SetShow(false);
        p.m_fill.SetShow(false);
        p.m_texture.SetShow(false);
        p.m_softEdge.SetShow(false);
        CPropertySoftEdge none = p.GetContourSoftEdge();
        none.SetShow(false);
        p.SetContourSoftEdge(none);
        p.m_shoreEdge.SetLevel(levels);
        p.m_shoreEdge.SetType(type);
        CPropertyOutline line = p.m_shoreEdge.GetOutline();
        line.SetShow(true);
        line.SetSize(4);
        line.SetStyle(OUTLINE_STYLE_SOLID);
        p.m_shoreEdge.SetOutline(line);
        p.SetContourSpacing(spacing);
        p.SetContourOpacity(100);
        p.SetLineIsShadeColor(false);
        p.SetSelectedShadeColor(0, Color(kShade0));
        p.SetSelectedShadeColor(1, Color(kShade1));
        p.SetSelectedLineColor(0, Color(kLine0));
        p.SetSelectedLineColor(1, Color(kLine1));
        // The circle spans 50 to 250 on both axes. The pixel positions and bounds in the tests
        // below are worked out from this.
        item.SetPolygon(areatest::Circle(150, 150, 100));
    }
    // Half the width of ring k's bounds.
    double Radius(size_t k)
    {
        // Ring k must already exist, as the index is not checked. The circle has points at angle 0
        // and at half a turn, so the bounds of ring 0 are the full 200 wide and give a radius of
        // 100.
        return itemtest::Bounds(item.GetRings()[k]).Width / 2.0;
    }
    // Builds the rings without any drawing or bitmap, for tests of the geometry alone.
    void Build() { item.BuildCountours(Local().get(), 1.0, false); }
    std::unique_ptr<GraphicsPath> Local()
    {
        std::unique_ptr<GraphicsPath> copy(item.GetItemPath()->Clone());
        Matrix m;
        const RectF b = item.GetBounds(false);
        m.Translate(-b.X, -b.Y);
        copy->Transform(&m);
        return copy;
    }
    CContourRegionItem item;
};

} // namespace

TEST(ContourRings, SpacingFractionsAsStoredOffsetsOnACircle)
{
    struct Case {
        RegionContourSpacing spacing;
        double fractions[4];
    };
    // Five levels need four fractions, because ring 0 is the outline itself at offset 0. The outer
    // spacing crowds the rings towards the centre, the inner spacing towards the outline.
    const Case cases[] = {
        {REGION_CONTOUR_SPACING_OUTER, {0.387, 0.613, 0.774, 0.898}},
        {REGION_CONTOUR_SPACING_INNER, {0.091, 0.219, 0.398, 0.649}},
        {REGION_CONTOUR_SPACING_EQUAL, {0.2, 0.4, 0.6, 0.8}},
    };
    for (const Case& c : cases) {
        Hill hill(5, c.spacing);
        hill.Build();
        ASSERT_EQ(hill.item.GetRings().size(), 5u) << c.spacing;
        ASSERT_EQ(hill.item.GetRingOffsets().size(), 5u);
        EXPECT_EQ(hill.item.GetRingOffsets()[0], 0);
        EXPECT_NEAR(hill.Radius(0), 100.0, 0.5);
        for (size_t k = 1; k < 5; ++k) {
            // K = 4 A / L is the diameter; the ring lies half its offset inside.
            const int offset = hill.item.GetRingOffsets()[k];
            // For the circle K is 200. The first outer fraction gives 0.387 x 200 = 77.4, stored
            // as a whole number near 77, and so a ring of radius about 61.5.
            EXPECT_NEAR(offset, c.fractions[k - 1] * 200.0, 2.5) << c.spacing << " " << k;
            EXPECT_NEAR(hill.Radius(k), 100.0 - offset / 2.0, 1.5) << c.spacing << " " << k;
        }
    }
    // Two equal levels: one ring at half of K.
    Hill two(2);
    two.Build();
    ASSERT_EQ(two.item.GetRingOffsets().size(), 2u);
    EXPECT_NEAR(two.item.GetRingOffsets()[1], 100, 2);
    EXPECT_NEAR(two.Radius(1), 50.0, 1.5);
}

TEST(ContourRings, FewLevelsManyLevelsAndDegenerateOutlines)
{
    // Fewer than one level counts as one: the outline ring is still there, with nothing inside it.
    for (int levels : {-3, 0, 1}) {
        Hill hill(levels);
        hill.Build();
        EXPECT_EQ(hill.item.GetRings().size(), 1u) << levels;
    }
    // Levels from a file beyond the panel's ten are built as ten, for every spacing.
    for (RegionContourSpacing spacing :
         {REGION_CONTOUR_SPACING_OUTER, REGION_CONTOUR_SPACING_INNER, REGION_CONTOUR_SPACING_EQUAL}) {
        Hill hill(5000, spacing);
        hill.Build();
        EXPECT_EQ(hill.item.GetRings().size(), 10u) << spacing;
        // An offset of 200 equals K and would shrink the circle to its centre, so valid offsets
        // lie between 0 and that.
        for (int offset : hill.item.GetRingOffsets())
            EXPECT_TRUE(offset >= 0 && offset <= 200) << spacing << " " << offset;
    }
    // An empty outline (a path from a file) and one without area: ring 0 only.
    Hill empty(5);
    GraphicsPath nothing;
    // The rings come from the path passed in, not from the item's polygon, so the circle that Hill
    // sets up plays no part here. An empty path has no length for K = 4 A / L to divide by.
    empty.item.BuildCountours(&nothing, 1.0, false);
    EXPECT_EQ(empty.item.GetRings().size(), 1u);
    Hill flat(5);
    GraphicsPath line;
    // Out and back along the same line: the length is 200 and the area 0, so K is 0 and there is
    // no room for an inner ring.
    const PointF points[] = {PointF(0, 0), PointF(100, 0), PointF(0, 0)};
    line.AddPolygon(points, 3);
    flat.item.BuildCountours(&line, 1.0, false);
    EXPECT_EQ(flat.item.GetRings().size(), 1u);
    EXPECT_EQ(flat.item.GetRingOffsets(), std::vector<int>{0});
}

TEST(ContourRings, RebuiltOnlyWhenStaleOrReshaped)
{
    Hill hill(3);
    Slot slot;
    // The item gets the address of the slot's pointer and puts its rendered bitmap there. The slot
    // deletes the bitmap when the test ends.
    hill.item.AssignRenderBitmap(&slot.bitmap);
    hill.item.PreRenderItem(false, wxString(), RectF());
    EXPECT_EQ(hill.item.GetRingBuildCount(), 1);
    // Nothing has changed since the first rendering, so the rings are reused and the count stays
    // at 1.
    hill.item.PreRenderItem(false, wxString(), RectF());
    EXPECT_EQ(hill.item.GetRingBuildCount(), 1);

    // A copy carries valid rings and draws without rebuilding them.
    CContourRegionItem copy(hill.item);
    std::unique_ptr<CItem> clone(hill.item.Clone());
    Canvas canvas(300, 300);
    copy.Draw(&canvas.graphics, false, true, 1.0);
    clone->Draw(&canvas.graphics, false, true, 1.0);
    // A copy starts its own count at 0 although the source has already built once. Still 0 after
    // the drawing, it shows that the copied rings were used.
    EXPECT_EQ(copy.GetRingBuildCount(), 0);
    EXPECT_EQ(static_cast<CContourRegionItem*>(clone.get())->GetRingBuildCount(), 0);
    EXPECT_EQ(copy.GetRings().size(), 3u);

    // A move keeps them (they are in the item's own frame); a reshaped item rebuilds them.
    Matrix move;
    move.Translate(10, 0);
    hill.item.Transform(&move, true);
    EXPECT_EQ(hill.item.GetRingBuildCount(), 1);
    Matrix grow;
    grow.Scale(1.5f, 1.5f);
    // The count rises without a separate drawing call, so the transform itself leads to the
    // rebuild. The 200 wide circle becomes 300 wide.
    hill.item.Transform(&grow, true);
    EXPECT_EQ(hill.item.GetRingBuildCount(), 2);
    EXPECT_NEAR(itemtest::Bounds(hill.item.GetRings()[0]).Width, 300.0, 1.0);

    // A loaded item rebuilds them at its first drawing.
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        hill.item.Serialize(ar, 0, 27, false);
        ar.Close();
    }
    CContourRegionItem loaded;
    {
        CXMLArchive ar(buffer, false);
        loaded.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.IsOk());
    }
    // Rings are not part of the record, so none exist directly after loading. The three that
    // appear at the drawing come from the stored level count.
    EXPECT_TRUE(loaded.GetRings().empty());
    loaded.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(loaded.GetRingBuildCount(), 1);
    EXPECT_EQ(loaded.GetRings().size(), 3u);
}

TEST(ContourProperties, WhatEachChangeRebuildsRefreshesOrRerenders)
{
    Hill hill(3);
    Slot slot;
    hill.item.AssignRenderBitmap(&slot.bitmap);
    hill.item.PreRenderItem(false, wxString(), RectF());
    ASSERT_EQ(hill.item.GetRingBuildCount(), 1);

    CRegionProperties region;
    CBoundaryProperties boundary;
    // Properties of another kind are refused, and so are equal ones: false means that nothing was
    // taken over.
    EXPECT_FALSE(hill.item.SetProperties(&region));
    EXPECT_FALSE(hill.item.SetProperties(&boundary));
    CContourRegionProperties same = hill.item.properties;
    EXPECT_FALSE(hill.item.SetProperties(&same));

    // rebuilds expects one more ring build, refreshes expects the cached bounds to be dropped.
    // Levels and spacing move rings inside the outline and leave the bounds alone, while line
    // width and contour type also affect the margin.
    struct Case {
        const char* name;
        void (*change)(CContourRegionProperties&);
        bool rebuilds;
        bool refreshes;
    };
    const Case cases[] = {
        {"shade colour", [](CContourRegionProperties& p) { p.SetSelectedShadeColor(1, Color(0xFF112233)); }, false,
         false},
        {"line colour", [](CContourRegionProperties& p) { p.SetSelectedLineColor(0, Color(0xFF112233)); }, false,
         false},
        {"opacity", [](CContourRegionProperties& p) { p.SetContourOpacity(40); }, false, false},
        {"levels", [](CContourRegionProperties& p) { p.m_shoreEdge.SetLevel(4); }, true, false},
        {"spacing", [](CContourRegionProperties& p) { p.SetContourSpacing(REGION_CONTOUR_SPACING_INNER); }, true,
         false},
        {"line width",
         [](CContourRegionProperties& p) {
             CPropertyOutline line = p.m_shoreEdge.GetOutline();
             line.SetSize(9);
             p.m_shoreEdge.SetOutline(line);
         },
         true, true},
        {"contour type", [](CContourRegionProperties& p) { p.m_shoreEdge.SetType(EDGE_TYPE_SHADE); }, true, true},
    };
    for (const Case& c : cases) {
        // The changes add up, as each case starts from what the one before it left in the item. A
        // new case must differ from that state, or SetProperties returns false.
        CContourRegionProperties changed = hill.item.properties;
        c.change(changed);
        const int builds = hill.item.GetRingBuildCount();
        // Marker values that no real outline here would give: X stays 1 if the cache is left alone
        // and becomes -1 if it is dropped.
        hill.item.cachedBounds = RectF(1, 2, 3, 4);
        delete slot.bitmap;
        // With the slot emptied, a bitmap found afterwards can only come from a new rendering.
        // Clearing the pointer also prevents a second delete of the same bitmap.
        slot.bitmap = nullptr;
        EXPECT_TRUE(hill.item.SetProperties(&changed)) << c.name;
        EXPECT_NE(slot.bitmap, nullptr) << c.name;  // re-rendered
        EXPECT_EQ(hill.item.GetRingBuildCount(), builds + (c.rebuilds ? 1 : 0)) << c.name;
        EXPECT_EQ(hill.item.cachedBounds.X, c.refreshes ? -1.0f : 1.0f) << c.name;
    }

    // A name alone: taken without a re-render; locked: refused.
    CContourRegionProperties named = hill.item.properties;
    named.m_name.SetName("Hill");
    delete slot.bitmap;
    slot.bitmap = nullptr;
    EXPECT_TRUE(hill.item.SetProperties(&named));
    EXPECT_EQ(slot.bitmap, nullptr);
    hill.item.propertiesLocked = true;
    // The opacity is 40 after the cases above, so 10 is a real change. The refusal thus comes from
    // the lock and not from equal properties.
    named.SetContourOpacity(10);
    EXPECT_FALSE(hill.item.SetProperties(&named));
}

TEST(ContourBounds, TheLargestMargin)
{
    Hill hill(3);
    // The circle's left edge is at 50 and the line margin is 5, so the bounds start at 45.
    EXPECT_EQ(hill.item.GetBounds(false).X, std::trunc(50 - 5.0f));  // lines: width 4 + 1
    CContourRegionProperties p = hill.item.properties;
    CPropertySoftEdge soft = p.GetContourSoftEdge();
    soft.SetShow(true);
    soft.SetSpread(80);
    p.SetContourSoftEdge(soft);
    // The change goes through SetProperties because the bounds were already asked for and may be
    // cached. The soft edge reaches 80 / 4 = 20, giving 50 - 20 = 30. The margins are not added
    // up, or the line's 5 would make it 25.
    ASSERT_TRUE(hill.item.SetProperties(&p));
    EXPECT_EQ(hill.item.GetBounds(false).X, 30.0f);  // a quarter of the spread
    // Both wider margins have to go in the same step: shading has no line and the soft edge is
    // hidden, which leaves 50 - 1 = 49.
    p.m_shoreEdge.SetType(EDGE_TYPE_SHADE);
    soft.SetShow(false);
    p.SetContourSoftEdge(soft);
    ASSERT_TRUE(hill.item.SetProperties(&p));
    EXPECT_EQ(hill.item.GetBounds(false).X, 49.0f);  // 1 when nothing reaches further
}

TEST(ContourDrawing, BandsLinesAndBoth)
{
    struct Case {
        EdgeType type;
        bool bands, lines;
    };
    for (const Case& c : {Case{EDGE_TYPE_OUTLINE, false, true}, Case{EDGE_TYPE_SHADE, true, false},
                          Case{EDGE_TYPE_SHADELINE, true, true}}) {
        Hill hill(2, REGION_CONTOUR_SPACING_EQUAL, c.type);
        Canvas canvas(300, 300);
        hill.item.Draw(&canvas.graphics, false, false, 1.0);
        // Outer band (between the outline and the ring at radius 50) and inner band.
        if (c.bands) {
            // The point at 225 is 75 from the centre, midway between the radii 50 and 100. The
            // centre itself lies in the inner band.
            EXPECT_TRUE(Near(canvas.At(225, 150), kShade0, 4)) << c.type;
            EXPECT_TRUE(Near(canvas.At(150, 150), kShade1, 4)) << c.type;
        } else {
            EXPECT_EQ(Alpha(canvas.At(225, 150)), 0) << c.type;
            EXPECT_EQ(Alpha(canvas.At(150, 150)), 0) << c.type;
        }
        // Lines over the bands: the outline ring and the inner ring.
        EXPECT_EQ(Near(canvas.At(249, 150), kLine0, 8), c.lines) << c.type;
        EXPECT_EQ(Near(canvas.At(200, 150), kLine1, 8), c.lines) << c.type;
    }
}

TEST(ContourDrawing, OpacityZoomAndTheContourSoftEdge)
{
    // Contour opacity 50 halves the bands' alpha, applied once over all of them.
    Hill half(2, REGION_CONTOUR_SPACING_EQUAL, EDGE_TYPE_SHADE);
    // Setting the property directly is enough here, as nothing has been drawn or cached yet.
    half.item.properties.SetContourOpacity(50);
    Canvas canvas(300, 300);
    half.item.Draw(&canvas.graphics, false, false, 1.0);
    // Half of 255 is about 127 in both bands. If the inner band were blended at half strength over
    // an equally faint outer one, the centre would come out near 191.
    EXPECT_NEAR(Alpha(canvas.At(150, 150)), 127, 2);
    EXPECT_NEAR(Alpha(canvas.At(225, 150)), 127, 2);

    // Drawn directly at zoom 2, the rings keep their place relative to the outline.
    Hill zoomed(2);
    Canvas big(600, 600);
    zoomed.item.Draw(&big.graphics, false, false, 2.0);
    // At zoom 2 the centre is at 300, the inner ring reaches 300 + 100 = 400 and the outline 300 +
    // 200 = 500, so 498 is just inside its line.
    EXPECT_TRUE(Near(big.At(400, 300), kLine1, 8));
    EXPECT_TRUE(Near(big.At(498, 300), kLine0, 8));

    // Under the contour soft edge the outline ring has no line; the inner ring keeps its own.
    Hill soft(2);
    CPropertySoftEdge edge;
    edge.SetShow(true);
    edge.SetSpread(8);
    soft.item.properties.SetContourSoftEdge(edge);
    Canvas faded(300, 300);
    soft.item.Draw(&faded.graphics, false, false, 1.0);
    // The tolerance is wide because this check is negated: even a faded or blended trace of the
    // line colour would fail it.
    EXPECT_FALSE(Near(faded.At(249, 150), kLine0, 60));
    EXPECT_TRUE(Near(faded.At(200, 150), kLine1, 8));
}

TEST(ContourDrawing, NoFillWhileDrawnOrInAWireframeState)
{
    Hill hill(2, REGION_CONTOUR_SPACING_EQUAL, EDGE_TYPE_SHADE);
    Canvas drawing(300, 300);
    // The first flag marks an item that is still being drawn. The rings are then not even built,
    // which the count of 0 confirms.
    hill.item.Draw(&drawing.graphics, true, false, 1.0);
    EXPECT_EQ(Alpha(drawing.At(150, 150)), 0);
    EXPECT_EQ(hill.item.GetRingBuildCount(), 0);
    // Dragging reaches the same result through the item's state, with the drawing flag off. A
    // fresh canvas is used so that the centre pixel can only come from this call.
    hill.item.WriteAppData().m_bDragging = true;
    Canvas dragging(300, 300);
    hill.item.Draw(&dragging.graphics, false, false, 1.0);
    EXPECT_EQ(Alpha(dragging.At(150, 150)), 0);
}

TEST(ContourDrawing, LayersTooLargeForABitmapAreLeftOut)
{
    for (bool soft : {false, true}) {
        Hill hill(3, REGION_CONTOUR_SPACING_EQUAL, EDGE_TYPE_SHADELINE);
        CPropertySoftEdge edge;
        edge.SetShow(soft);
        edge.SetSpread(8);
        hill.item.properties.SetContourSoftEdge(edge);
        hill.item.properties.m_outline.SetShow(true);
        hill.item.properties.m_outline.SetColor(Color(0xFF0000FF));
        hill.item.properties.m_outline.SetSize(4);
        // The item is 40000 wide, so a layer covering all of it is too large for a bitmap. The
        // visible outline is switched on above to leave something to check.
        hill.item.SetRect(RectF(20, 20, 40000, 100));
        Canvas canvas(200, 200);
        hill.item.Draw(&canvas.graphics, false, false, 1.0);
        // The point lies on the top edge of the rectangle. The outline must still appear when the
        // ring layers are left out, with the contour soft edge and without it.
        EXPECT_TRUE(Near(canvas.At(100, 20), 0xFF0000FF, 8)) << soft;
    }
}
