// Drawing a cave alone: fill, strokes along the outline and the outline itself, the editing and
// creation looks, the relative placement of its own bitmap, and its SVG element by show flags.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/dungeon/AreaDrawTestSupport.h"
#include "items/dungeon/AreaSvgRecording.h"

using namespace Gdiplus;
using namespace areadraw_test;
using items_test::Alpha;
using items_test::Near;

namespace {

// A finished square cave 100 x 100 at (40, 40): fill shown, outline 4 wide, strokes hidden.
struct SquareCave {
    SquareCave()
    {
        PlainFloor(cave.properties);
        cave.properties.m_outline.SetShow(true);
        cave.properties.m_outline.SetSize(4);
        cave.properties.m_outline.SetColor(Color(kEdge));
        cave.properties.m_outline.SetOpacity(100);
        GraphicsPath outline;
        AddPolygon(outline, {{40, 40}, {140, 40}, {140, 140}, {40, 140}});
        cave.SetBothItemPaths(&outline, &outline);
        cave.renderBitmap = &cell;
    }
    ~SquareCave() { delete cell; }
    void ShowStrokes()
    {
        cave.properties.m_innerStroke.Set(true, 8, 100, Color(255, 0, 0, 0));
        cave.properties.m_outerStroke.Set(true, 8, 100, Color(255, 0, 0, 0));
    }
    CCaveItem cave;
    Bitmap* cell = nullptr;
};

int PaintedPixels(items_test::Canvas& c, int w, int h)
{
    int painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            painted += Alpha(c.At(x, y)) > 0;
    return painted;
}

} // namespace

TEST(AreaDrawCave, FillStrokesAndOutline)
{
    SquareCave s;
    auto plain = DrawOn(s.cave, 180, 180);
    EXPECT_TRUE(Near(plain->At(90, 90), kFloor));
    EXPECT_TRUE(Near(plain->At(90, 40), kEdge));
    EXPECT_TRUE(Near(plain->At(90, 47), kFloor));
    EXPECT_EQ(Alpha(plain->At(90, 33)), 0);

    s.ShowStrokes();
    auto stroked = DrawOn(s.cave, 180, 180);
    EXPECT_TRUE(Near(stroked->At(90, 90), kFloor));  // far from the edge
    EXPECT_FALSE(Near(stroked->At(90, 45), kFloor, 20)) << Hex(stroked->At(90, 45));  // inner stroke
    EXPECT_GT(Alpha(stroked->At(90, 35)), 40);       // outer stroke
    EXPECT_TRUE(Near(stroked->At(90, 40), kEdge));   // the outline over both

    // Nothing shown draws nothing.
    s.cave.properties.m_fill.SetShow(false);
    s.cave.properties.m_outline.SetShow(false);
    s.cave.properties.m_innerStroke.SetShow(false);
    s.cave.properties.m_outerStroke.SetShow(false);
    EXPECT_EQ(PaintedPixels(*DrawOn(s.cave, 180, 180), 180, 180), 0);
}

TEST(AreaDrawCave, EditingShowsTheOutlineOnly)
{
    for (bool outline : {true, false}) {
        SquareCave s;
        s.ShowStrokes();
        s.cave.properties.m_outline.SetShow(outline);
        s.cave.properties.m_outline.SetOpacity(50);
        s.cave.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
        s.cave.selected = true;
        auto c = DrawOn(s.cave, 360, 360, false, false, 2.0);
        EXPECT_EQ(Alpha(c->At(180, 180)), 0) << outline;
        EXPECT_EQ(Alpha(c->At(180, 70)), 0) << outline;  // no outer stroke
        // The drag pen: 2 x scale, the stored colour without its opacity, else black.
        EXPECT_TRUE(Near(c->At(180, 80), outline ? kEdge : 0xFF000000)) << outline << " " << Hex(c->At(180, 80));
        EXPECT_EQ(Alpha(c->At(180, 83)), 0) << outline;
    }
}

TEST(AreaDrawCave, RelativeDrawingPutsTheBoundsCornerAtTheOrigin)
{
    SquareCave s;
    s.ShowStrokes();
    const RectF b = s.cave.GetBounds(false);
    ASSERT_GT(b.X, 0.0f);
    const int w = static_cast<int>(b.Width), h = static_cast<int>(b.Height);
    auto placed = DrawOn(s.cave, 200, 200);
    auto own = DrawOn(s.cave, w, h, false, true);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += !Near(own->At(x, y), placed->At(x + int(b.X), y + int(b.Y)), 2);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(PaintedPixels(*own, w, h), w * h / 2);
}

TEST(AreaDrawCave, WhileCreatedTheOutlineThePointerSegmentAndTheStart)
{
    CCaveItem cave;
    PlainFloor(cave.properties);
    cave.properties.m_outline.SetShow(false);
    cave.properties.m_innerStroke.SetShow(true);
    CToolSettings line = cave.toolSettings;
    line.PenType = PEN_LINE;
    cave.SetToolSettings(&line);
    cave.AddPoint(PointF(40, 40));
    cave.AddPoint(PointF(140, 40));
    cave.SetPreviewPoint(PointF(140, 140));
    auto c = DrawOn(cave, 180, 180, true);
    EXPECT_TRUE(Near(c->At(90, 40), 0xFF000000));   // the outline, black while hidden
    EXPECT_TRUE(Near(c->At(140, 90), 0xFF000000));  // the segment to the pointer
    EXPECT_EQ(Alpha(c->At(100, 60)), 0);            // no fill, no stroke
    EXPECT_GT(Alpha(c->At(40, 40)), 0);             // the start marks
    EXPECT_NEAR(cave.previewBounds.GetBottom(), 140.0f, 0.01f);

    // Relative: no pointer segment, and the preview bounds are left alone.
    cave.previewBounds = RectF(1, 2, 3, 4);
    const RectF b = cave.GetBounds(false);
    auto own = DrawOn(cave, 200, 200, true, true);
    EXPECT_EQ(Alpha(own->At(int(140 - b.X), int(90 - b.Y))), 0);
    EXPECT_TRUE(Near(own->At(int(90 - b.X), int(40 - b.Y)), 0xFF000000));
    EXPECT_EQ(cave.previewBounds.X, 1.0f);

    // Without a fractal array the pointer adds nothing.
    cave.fractalSets.clear();
    cave.fractalSetIndex = -1;
    EXPECT_EQ(Alpha(DrawOn(cave, 180, 180, true)->At(140, 90)), 0);
}

TEST(AreaDrawCave, SvgElementByShowFlags)
{
    struct Row {
        bool fill;
        bool outline;
        const char* fillAttribute;  // "" when the element is only stroked
        bool stroked;
    };
    const Row rows[] = {{true, true, "fill", true}, {false, true, "", true}, {true, false, "fill", false},
                        {false, false, "", true}};
    for (const Row& row : rows) {
        SquareCave s;
        s.ShowStrokes();
        s.cave.properties.m_fill.SetShow(row.fill);
        s.cave.properties.m_outline.SetShow(row.outline);
        SvgGraphics svg(400, 400);
        s.cave.Draw(&svg, 2.0);
        const auto elements = svgrec::Elements(svg.Body());
        ASSERT_EQ(elements.size(), 1u) << row.fill << row.outline;
        const svgrec::Element& e = elements[0];
        EXPECT_EQ(e.at("fill"), row.fill ? SvgGraphics::SetColor(Color(kFloor)) : "none") << row.fill << row.outline;
        if (row.stroked) {
            EXPECT_EQ(e.at("stroke"), SvgGraphics::SetColor(Color(kEdge)));
            EXPECT_FLOAT_EQ(std::stof(e.at("stroke-width")), 8.0f);
            EXPECT_EQ(e.at("stroke-linejoin"), "round");
        } else {
            EXPECT_EQ(e.at("stroke"), "none");
        }
    }
}
